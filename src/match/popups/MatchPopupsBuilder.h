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
    Engine::Ref<AskGoAndStopPopup> askGoAndStop;
    Engine::Ref<AskKookjinPopup> askKookjin;
    Engine::Ref<AskShakingPopup> askShaking;
    Engine::Ref<ChoiceCardPopup> choiceCard;
    Engine::Ref<ShookCardPopup> shookCard;
    Engine::Ref<ChongTongPopup> chongTong;
    Engine::Ref<FirstPpukPopup> firstPpuk;
    Engine::Ref<FirstDdadakPopup> firstDdadak;
    Engine::Ref<OtherWaitingPopup> otherWaiting;
    Engine::Ref<AiComeWaitingPopup> aiComeWaiting;
    Engine::Ref<SelectFirstPlayerPopup> selectFirstPlayer;
    Engine::Ref<GameResultPopup> gameResult;
};

// Every popup of the match, in one go. The result popup's controller is set by the caller
// (gameResult->inGameController).
MatchPopups BuildMatchPopups(Engine::World& world, Engine::Transform& popupRoot);

AskGoAndStopPopup& BuildAskGoAndStopPopup(Engine::World& world, Engine::Transform& popupRoot);
AskKookjinPopup& BuildAskKookjinPopup(Engine::World& world, Engine::Transform& popupRoot);
AskShakingPopup& BuildAskShakingPopup(Engine::World& world, Engine::Transform& popupRoot);
ChoiceCardPopup& BuildChoiceCardPopup(Engine::World& world, Engine::Transform& popupRoot);
ShookCardPopup& BuildShookCardPopup(Engine::World& world, Engine::Transform& popupRoot);
ChongTongPopup& BuildChongTongPopup(Engine::World& world, Engine::Transform& popupRoot);
FirstPpukPopup& BuildFirstPpukPopup(Engine::World& world, Engine::Transform& popupRoot);
FirstDdadakPopup& BuildFirstDdadakPopup(Engine::World& world, Engine::Transform& popupRoot);
OtherWaitingPopup& BuildOtherWaitingPopup(Engine::World& world, Engine::Transform& popupRoot);
AiComeWaitingPopup& BuildAiComeWaitingPopup(Engine::World& world, Engine::Transform& popupRoot);
SelectFirstPlayerPopup& BuildSelectFirstPlayerPopup(Engine::World& world, Engine::Transform& popupRoot);
GameResultPopup& BuildGameResultPopup(Engine::World& world, Engine::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
