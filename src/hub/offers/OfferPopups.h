#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/AnimatorPopup.h"
#include "foundation/ui/PopupBase.h"
#include "records/Money.h"

namespace Velk::Popup {

namespace Offers {

// The close confirmation of an offer popup: a panel asking whether to leave the offer, with OK (which
// runs `onOk`) and cancel (which hides the panel).
class ReCheckSection : public Runtime::Component {
public:
    std::function<void()> onOk;

    void Show();
    void Hide();
    bool IsShowing() const;
    void OnPressedOkButton();
    void OnPressedCancelButton() { Hide(); }
    std::string ToString() const override { return "ReCheckSection"; }
};

}  // namespace Offers

// One pack of the out-of-money offers.
struct OutOfMoneyPack {
    Data::Money money;
    int gems = 0;
};

// The preference that remembers that the angel offer has been granted once.
inline constexpr const char* kAngelGrantedKey = "AngelEventGranted";
bool IsAngelEventGranted();

// The hub's out-of-money check, run at a show of the hub once the first-run tutorial was seen: at zero
// money, once per time the money reaches zero (isShowedRebirthPopup), the angel offer until it was
// granted, afterwards the rebirth offer, is appended to the waiting list; the flag is saved.
void CheckAndShowAngelOrRebirthPopup();

// "AngelEventPopup": two money-and-gem packs, closed only after a confirmation. Each show grants at most
// one pack; a second press of any pack button is ignored.
class AngelEventPopup : public DEZoveDaz::UI::AnimatorPopup {
public:
    static constexpr const char* kName = "AngelEventPopup";
    static const OutOfMoneyPack kPromo01;
    static const OutOfMoneyPack kPromo02;

    // Set in the scene.
    Runtime::Ref<Runtime::Button> promo01Button;
    Runtime::Ref<Runtime::Button> promo02Button;
    Runtime::Ref<Offers::ReCheckSection> reCheckSection;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedBackKey() override;
    void OnPressedPromo01BuyButton();
    void OnPressedPromo02BuyButton();
    std::string ToString() const override { return kName; }

private:
    void Grant(const OutOfMoneyPack& pack);
    bool _isGranted = false;
};

// "RebirthEventPopup": two cases of two packs that alternate from one offer to the next.
class RebirthEventPopup : public DEZoveDaz::UI::AnimatorPopup {
public:
    static constexpr const char* kName = "RebirthEventPopup";
    static const OutOfMoneyPack kCase01Promo01;
    static const OutOfMoneyPack kCase01Promo02;
    static const OutOfMoneyPack kCase02Promo01;
    static const OutOfMoneyPack kCase02Promo02;

    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::GameObject>> caseGroups;
    std::vector<Runtime::Ref<Runtime::Button>> case01PromoButtons;
    std::vector<Runtime::Ref<Runtime::Button>> case02PromoButtons;
    Runtime::Ref<Offers::ReCheckSection> reCheckSection;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedBackKey() override { OnPressedCloseButton(); }
    // Chooses the case on show ("In_Case_1" or "In_Case_2") and stores the next one.
    void UpdateData(int caseIndex);
    void OnPressedCase01Promo01BuyButton();
    void OnPressedCase01Promo02BuyButton();
    void OnPressedCase02Promo01BuyButton();
    void OnPressedCase02Promo02BuyButton();
    void OnPressedCloseButton();
    int CurCaseIndex() const { return _curCaseIdx; }
    std::string ToString() const override { return kName; }

private:
    void Grant(int caseIndex, const OutOfMoneyPack& pack);
    int _curCaseIdx = 0;
    bool _isGranted = false;
};

// "InsuranceDetailPopup": the all-in insurance and its payout table; the buy button grants it once per
// show.
class InsuranceDetailPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "InsuranceDetailPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::GameObject> tablePopup;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override;
    void UpdateData(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }
    void OnPressedDetailButton();
    void OnPressedInsuranceBuyButton();
    std::string ToString() const override { return kName; }

private:
    std::function<void()> _onComplete;
    bool _isGranted = false;
};

// "기간: yyyy년 MM월 dd일 까지" of the insurance's end.
std::string InsurancePeriodText(const DEZoveDaz::Util::DateTime& end);
// One line per stake grade of the rules table: its name and the insurance's payout ("" without the table).
std::string InsurancePayoutTableText();

// "InsuranceInfoPopup": the running insurance's end date and the payout table.
class InsuranceInfoPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "InsuranceInfoPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> periodText;
    Runtime::Ref<Runtime::GameObject> tablePopup;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override;
    void OnPressedDetailButton();
    std::string ToString() const override { return kName; }
};

// "RemoveAdsPopup": switches interstitials and banners off for good.
class RemoveAdsPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "RemoveAdsPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Image> buyButtonBg;
    Runtime::Ref<Runtime::Button> buyButton;
    // Set by the hub: the ads are gone (the hub screen hides its remove-ads button).
    std::function<void()> onAdsRemoved;

    void ShowWill() override;
    void OnPressedBackKey() override;
    void OnPressedRemoveAdsButton();
    std::string ToString() const override { return kName; }
};

}  // namespace Velk::Popup
