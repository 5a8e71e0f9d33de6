#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/ui/AnimatorPopup.h"
#include "foundation/ui/PopupBase.h"
#include "records/Money.h"

// The announcements of a game: popups that ask nothing, ignore the back key and hide themselves after a
// fixed or animated time (scaled game time). The match driver shows one, fills it and waits while it
// shows. Each hides itself by its class name through PopupManager2.
namespace Zanpo::UI::Popup {

// An announcement whose look is its animator's in-state: once shown it hides itself after one frame and
// the length of the animator's current state. It counts as shown as soon as the in-state starts, so
// the driver's wait sees it in the list of showing popups while it plays.
class TimedAnimatorPopup : public DEZoveDaz::UI::AnimatorPopup {
public:
    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override {}

protected:
    virtual const char* ShowSound() const { return "Noti_Ask_Popup"; }

private:
    Runtime::Routine ShowingWait();
    Runtime::RoutineHandle _showingRoutine;
};

// The cards a seat has just shaken.
class ShookCardPopup : public TimedAnimatorPopup {
public:
    // Set in the scene: at most three images, one per shaken card.
    std::vector<Runtime::Ref<Runtime::Image>> cardSlots;

    // Image i shows sprite i (GameUtil::GetHwatooSprite of the engine's shaking_cards).
    void UpdateData(const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites);

protected:
    const char* ShowSound() const override { return "CardEvent_Shook"; }
};

// The first-turn bonus with its amount: "<amount with 냥>!".
class FirstBonusPopup : public TimedAnimatorPopup {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> moneyText;

    void UpdateData(const Data::Money& money);
};

// A ppuk on the first turn.
class FirstPpukPopup : public FirstBonusPopup {};
// A ddadak on the first turn.
class FirstDdadakPopup : public FirstBonusPopup {};

// Four cards of one month found at the deal; hides itself 2 s after it has shown.
class ChongTongPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene: at most four images.
    std::vector<Runtime::Ref<Runtime::Image>> cardSlots;
    Runtime::Ref<Runtime::Text> descText;

    // The four-of-a-month cards (table, user's hand, opponent's hand; four per month found); only the
    // first images' worth show. otherChongTong: the opponent's hand holds four.
    void UpdateData(const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites, bool otherChongTong);

    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override {}

private:
    Runtime::Routine ShowingWait();
    Runtime::RoutineHandle _showingRoutine;
};

// The opponent is deciding: covers the moment the computer's answer is held back. Hides itself 0.1 s
// after it has shown while auto-play runs, else after a random time in randomDecideRange.
class OtherWaitingPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> descText;
    Runtime::Vector2 randomDecideRange{0.6f, 1.2f};  // seconds (min, max)

    void UpdateData(const std::string& updateText, bool isAutoPlay);

    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override {}

private:
    Runtime::Routine ShowingWait();
    bool _isAutoPlay = false;
    Runtime::RoutineHandle _showingRoutine;
};

// Shown and hidden by the match controller while a new opponent sits down; nothing of its own.
class AiComeWaitingPopup : public DEZoveDaz::UI::PopupBase {
public:
    void OnPressedBackKey() override {}
};

}  // namespace Zanpo::UI::Popup
