#pragma once

#include "records/GameResultType.h"

namespace Zanpo::UI::Popup {

// What the result popup reads from and tells the match controller: the controller's test mode and exit
// request, and how the user goes on after the result. The match controller implements it (it is a
// component, so the popup keeps it as an Runtime::Ref).
class IGameResultController {
public:
    virtual ~IGameResultController() = default;

    // Test mode: the popup continues by itself and an app resume does not leave the table.
    virtual bool IsTestMode() const = 0;
    // The user asked to leave after this game.
    virtual bool WillExitGame() const = 0;

    virtual void SetIsPlaying(bool isPlaying) = 0;
    virtual void SetCurGameResultType(Zanpo::Ingame::Engine::GameResultType resultType) = 0;
    virtual void SetIsContinue(bool isContinue) = 0;
    virtual void SetWillOutBot(bool willOutBot) = 0;
};

}  // namespace Zanpo::UI::Popup
