#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/AnnouncementPopupsBuilder.h"
#include "match/popups/DecisionPopupsBuilder.h"
#include "match/popups/GameResultPopupBuilder.h"
#include "match/popups/SelectFirstPlayerPopupBuilder.h"

// The layouts of the match's popups, built in code as the card-game scene has them: each builder makes
// one popup under a popup root (a stretched object under the popup canvas, 1920 x 1080 design) and
// binds its buttons. The popup queue registers them when the scene root starts it
// (PopupManager2::PreInit). Sprites come from the world's resources (assets/Sprites/UI,
// assets/Sprites/MatchPopups, the card faces), animator controllers from assets/Animations/Match; the
// first-player draw takes the card view template "Prefabs/Table/Hwatoo" (registered there when missing).
// The builders of each group are declared in DecisionPopupsBuilder.h, AnnouncementPopupsBuilder.h,
// SelectFirstPlayerPopupBuilder.h and GameResultPopupBuilder.h; the pieces they share are in
// MatchPopupParts.h.
namespace Zanpo::UI::Popup {

struct MatchPopups {
    Runtime::Ref<AskGoAndStopPopup> askGoAndStop;
    Runtime::Ref<AskKookjinPopup> askKookjin;
    Runtime::Ref<AskShakingPopup> askShaking;
    Runtime::Ref<ChoiceCardPopup> choiceCard;
    Runtime::Ref<ShookCardPopup> shookCard;
    Runtime::Ref<ChongTongPopup> chongTong;
    Runtime::Ref<FirstPpukPopup> firstPpuk;
    Runtime::Ref<FirstDdadakPopup> firstDdadak;
    Runtime::Ref<OtherWaitingPopup> otherWaiting;
    Runtime::Ref<AiComeWaitingPopup> aiComeWaiting;
    Runtime::Ref<SelectFirstPlayerPopup> selectFirstPlayer;
    Runtime::Ref<GameResultPopup> gameResult;
};

// Every popup of the match, in one go. The result popup's controller is set by the caller
// (gameResult->inGameController).
MatchPopups BuildMatchPopups(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
