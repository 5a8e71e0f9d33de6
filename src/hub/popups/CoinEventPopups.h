#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/popups/RewardKit.h"
#include "hub/popups/WatchAdOffer.h"
#include "records/BettingInfo.h"
#include "records/Money.h"

// The two watch-an-ad coin offers that VelkGameUtil::CheckAndShowCoinEventPopup shows or queues by name,
// in the hub and in the card-game scene (there without a bar). Each reads the stake grade of the
// player's money when it shows; its ad button plays the rewarded video of "CoinEvent" (one at a time),
// and only a rewarded end of that placement pays: the money is credited and saved with the cloud copy,
// the bar (if any) shows it, and RewardCoinPopup shows the amount without crediting it again. The back
// key closes the offer without paying.
namespace Velk::Popup {

// Raises the player's money by the grade's percent (coinEventPercent up to 9999): the increase is taken
// from the money at the rewarded end, at the percent of the grade of the showing.
class CoinEventPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> titleText;
    Runtime::Ref<Runtime::Text> percentText;
    Runtime::Ref<Runtime::Text> prevText;
    Runtime::Ref<Runtime::Text> nextText;
    Runtime::Ref<Runtime::Text> tagText;
    MoneyBarRef topMoneyBar;  // none in the card-game scene

    void ShowWill() override;
    void OnPressedShowAdButton();
    void OnPressedBackKey() override;

private:
    std::shared_ptr<Zanpo::Sdb::BettingInfo> _curBettingInfo;
    WatchAdOffer _video;
    bool _isSelected = false;  // closed, or paid, in this showing
};

// A flat amount: the grade's coinEventPercent read as money (above 9999: 25000 pays 2만5000냥).
class CoinEventClaimPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> titleText;
    Runtime::Ref<Runtime::Text> tagText;
    Runtime::Ref<Runtime::Text> prevText;
    Runtime::Ref<Runtime::Text> nextText;
    MoneyBarRef topMoneyBar;

    void ShowWill() override;
    void OnPressedShowAdButton();
    void OnPressedBackKey() override;

    // ---- read access for tests
    const Data::Money& AddMoney() const { return _addMoney; }

private:
    Data::Money _addMoney;
    WatchAdOffer _video;
    bool _isSelected = false;
};

}  // namespace Velk::Popup
