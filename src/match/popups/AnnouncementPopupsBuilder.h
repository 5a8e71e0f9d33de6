#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/AnnouncementPopups.h"

// The layouts of the announcement and waiting popups (MatchPopupsBuilder.h): the shaken cards, the four
// cards of a month, the first-turn bonuses, the opponent's turn and the wait for the next opponent.
namespace Zanpo::UI::Popup {

ShookCardPopup& BuildShookCardPopup(Runtime::World& world, Runtime::Transform& popupRoot);
ChongTongPopup& BuildChongTongPopup(Runtime::World& world, Runtime::Transform& popupRoot);
FirstPpukPopup& BuildFirstPpukPopup(Runtime::World& world, Runtime::Transform& popupRoot);
FirstDdadakPopup& BuildFirstDdadakPopup(Runtime::World& world, Runtime::Transform& popupRoot);
OtherWaitingPopup& BuildOtherWaitingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AiComeWaitingPopup& BuildAiComeWaitingPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
