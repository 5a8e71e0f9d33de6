#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/AskGoAndStopPopup.h"
#include "match/popups/AskKookjinPopup.h"
#include "match/popups/AskShakingPopup.h"
#include "match/popups/ChoiceCardPopup.h"

// The layouts of the four decision popups (MatchPopupsBuilder.h): go or stop, the kookjin card, the shake
// and the choice of two cards. Each scales up to show and down to hide.
namespace Zanpo::UI::Popup {

AskGoAndStopPopup& BuildAskGoAndStopPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AskKookjinPopup& BuildAskKookjinPopup(Runtime::World& world, Runtime::Transform& popupRoot);
AskShakingPopup& BuildAskShakingPopup(Runtime::World& world, Runtime::Transform& popupRoot);
ChoiceCardPopup& BuildChoiceCardPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
