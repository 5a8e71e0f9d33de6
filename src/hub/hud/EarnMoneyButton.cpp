/*
 * Drives the rent button's countdown, its pressable state and its rent bubble. PreInit has to run
 * first: it finds the button, takes the save record and opens the gate that Update checks. After
 * that Update compares the next rent time with the clock and opens the bubble through
 * UpdateEarnMoneyText once rent is due. A press is just passed on through onPressed.
 */
#include "hub/hud/EarnMoneyButton.h"

#include <cstdio>

#include "base/WallClock.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/anim/Animator.h"
#include "foundation/save/GameDataManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "playerdata/UserData.h"

namespace Velk::UI {

void EarnMoneyButton::PreInit() {
    // The guard keeps a second PreInit from adding a second listener, which would run onPressed
    // twice for one press. The listener reads onPressed at the press, so it may be set later.
    if (!button_) {
        button_ = GetComponent<Runtime::Button>();
        if (button_) {
            button_->onClick.AddListener([this] {
                if (onPressed) {
                    onPressed();
                }
            });
        }
    }
    user_ = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    isButtonEnable_ = true;
    if (bubbleObject) {
        bubbleObject->SetActive(false);
    }
    if (x2EffectAnimator && x2EffectAnimator->gameObject().activeInHierarchy()) {
        x2EffectAnimator->Play("Reset");
    }
    isPreInit_ = true;
}

void EarnMoneyButton::UpdateEarnMoneyText() {
    if (user_ == nullptr || !bubbleObject) {
        return;
    }
    const Data::Money rent = Zanpo::Util::VelkGameUtil::AddAllBuildingMoney(user_->haveBuildingIndexList, 1);
    if (rent.IsZero()) {
        bubbleObject->SetActive(false);
        return;
    }
    bubbleObject->SetActive(true);
    if (earnMoneyText) {
        earnMoneyText->SetText(rent.GetShortenMoney(true, false));
    }
}

std::string EarnMoneyButton::GetLeftTimeForButton(std::int64_t milliseconds) {
    // Part seconds are dropped and negative times count as 0: 3725999 ms gives 3725 s and
    // "01:02:05". In the last second before rent is due the text is already "00:00".
    const std::int64_t total = milliseconds > 0 ? milliseconds / 1000 : 0;
    const long long hours = total / 3600;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    char text[48];
    if (hours <= 0) {
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    }
    return text;
}

void EarnMoneyButton::Update() {
    if (!isPreInit_ || !isButtonEnable_ || user_ == nullptr) {
        return;
    }
    // Positive while the next rent time is still ahead, zero or negative once it is reached.
    const std::int64_t left =
        user_->nextCanEarnMoneyTime.MillisecondsSince(DEZoveDaz::Util::WallClock::LocalNow());
    // Due from the moment the next rent time is reached, as the screen's fee tags and rent press count it.
    const bool due = left <= 0;
    if (button_) {
        button_->SetInteractable(due);
    }
    if (timeLeftText) {
        timeLeftText->SetEnabled(!due);
    }
    if (earnMoneyTextImage) {
        earnMoneyTextImage->SetEnabled(due);
    }
    if (!due) {
        if (bubbleObject) {
            bubbleObject->SetActive(false);
        }
        if (timeLeftText) {
            timeLeftText->SetText(GetLeftTimeForButton(left));
        }
    } else if (bubbleObject && !bubbleObject->activeSelf()) {
        // The amount is worked out when the bubble opens, not while it stays open. With zero rent
        // the bubble stays hidden, so this runs again every frame while rent is due.
        UpdateEarnMoneyText();
    }
    if (x2EffectGroup && x2EffectGroup->alpha() > 0.0f && x2EffectAnimator &&
        x2EffectAnimator->gameObject().activeInHierarchy()) {
        x2EffectAnimator->Play("Reset");
    }
}

}  // namespace Velk::UI
