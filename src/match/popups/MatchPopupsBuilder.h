#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/AnnouncementPopups.h"
#include "match/popups/AskGoAndStopPopup.h"
#include "match/popups/AskKookjinPopup.h"
#include "match/popups/AskShakingPopup.h"
#include "match/popups/ChoiceCardPopup.h"
#include "match/popups/GameResultPopup.h"
#include "match/popups/SelectFirstPlayerPopup.h"

// The layouts of the match's popups, built in code as the card-game scene has them: each builder makes
// one popup under a popup root (a stretched object under the popup canvas, 1920 x 1080 design) and
// binds its buttons. The popup queue registers them when the scene root starts it
// (PopupManager2::PreInit). Sprites come from the world's resources (assets/Sprites/UI,
// assets/Sprites/MatchPopups, the card faces), animator controllers from assets/Animations/Match; the
// first-player draw takes the card view template "Prefabs/Table/Hwatoo" (registered here when missing).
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

AskGoAndStopPopup& BuildAskGoAndStopPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AskKookjinPopup& BuildAskKookjinPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AskShakingPopup& BuildAskShakingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
ChoiceCardPopup& BuildChoiceCardPopup(Runtime::World& world, Runtime::Transform& popupRoot);
ShookCardPopup& BuildShookCardPopup(Runtime::World& world, Runtime::Transform& popupRoot);
ChongTongPopup& BuildChongTongPopup(Runtime::World& world, Runtime::Transform& popupRoot);
FirstPpukPopup& BuildFirstPpukPopup(Runtime::World& world, Runtime::Transform& popupRoot);
FirstDdadakPopup& BuildFirstDdadakPopup(Runtime::World& world, Runtime::Transform& popupRoot);
OtherWaitingPopup& BuildOtherWaitingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AiComeWaitingPopup& BuildAiComeWaitingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
SelectFirstPlayerPopup& BuildSelectFirstPlayerPopup(Runtime::World& world, Runtime::Transform& popupRoot);
GameResultPopup& BuildGameResultPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
