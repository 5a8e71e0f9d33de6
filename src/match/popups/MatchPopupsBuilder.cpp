/*
 * Builds the whole set of match popups under one root by calling the group builders in turn.
 */
#include "match/popups/MatchPopupsBuilder.h"

namespace Zanpo::UI::Popup {

using Runtime::Transform;
using Runtime::World;

// Every call runs all the builders again, and nothing here looks for popups already under the
// root. The struct only refers to the popups, so callers can reach them by type.
MatchPopups BuildMatchPopups(World& w, Transform& popupRoot) {
    MatchPopups p;
    p.askGoAndStop = &BuildAskGoAndStopPopup(w, popupRoot);
    p.askKookjin = &BuildAskKookjinPopup(w, popupRoot);
    p.askShaking = &BuildAskShakingPopup(w, popupRoot);
    p.choiceCard = &BuildChoiceCardPopup(w, popupRoot);
    p.shookCard = &BuildShookCardPopup(w, popupRoot);
    p.chongTong = &BuildChongTongPopup(w, popupRoot);
    p.firstPpuk = &BuildFirstPpukPopup(w, popupRoot);
    p.firstDdadak = &BuildFirstDdadakPopup(w, popupRoot);
    p.otherWaiting = &BuildOtherWaitingPopup(w, popupRoot);
    p.aiComeWaiting = &BuildAiComeWaitingPopup(w, popupRoot);
    p.selectFirstPlayer = &BuildSelectFirstPlayerPopup(w, popupRoot);
    p.gameResult = &BuildGameResultPopup(w, popupRoot);
    return p;
}

}  // namespace Zanpo::UI::Popup
