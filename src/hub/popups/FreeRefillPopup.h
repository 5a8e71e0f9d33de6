#pragma once

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/popups/RewardKit.h"
#include "records/Money.h"

namespace Velk::Popup {

// A free amount of money (VelkSetting.freeRefillMoney) for a player at zero money, at most
// VelkSetting.freeRefillMaxCount times a calendar day. The claim button takes it once per showing: the
// money and the day's count are recorded and saved with the cloud copy, the bar shows the money and
// RewardCoinPopup shows the amount (already credited). The back key closes it without paying.
//
// The claim checks the day's count and the zero money itself, so a second queued showing never pays past
// the limit. The count belongs to the calendar date of the latest refill: a later date starts it again,
// and while the clock stands behind the latest refill (turned back) refills count on that refill's date,
// so no date ever pays more than the limit.
class FreeRefillPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> descText;
    Runtime::Ref<Runtime::Text> buttonText;
    MoneyBarRef moneyBar;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedClaimButton();
    void OnPressedBackKey() override;

private:
    void Close();

    Data::Money _freeRefillMoney;
    int _freeRefillMaxCount = 0;
    bool _isSelected = false;
};

}  // namespace Velk::Popup
