#pragma once

#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/hud/TopMoneyBar.h"
#include "playerdata/UserData.h"

namespace Velk::Popup {

// The developer's test panel, "GameSettingPopup": the save's win/lose record and currencies in two
// texts, and buttons that change them and the hub's timers directly in the save. Every button refreshes
// the texts and the currency bar and saves with the cloud copy.
class GameSettingPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "GameSettingPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> winLoseText;
    Runtime::Ref<Runtime::Text> userMoneyText;
    Runtime::Ref<Velk::UI::TopMoneyBar> topMoneyBar;  // the hub's; may stay empty

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void OnPressedBackKey() override;

    void OnPressedWinButton();
    void OnPressedLoseButton();
    void OnPressedResetWinLoseButton();
    void OnPressedAddMoney100();
    void OnPressedAddMoney1000();
    void OnPressedSubMoney100();
    void OnPressedSubMoney1000();
    void OnPressedResetMoney();
    void OnPressedAddLightning100();
    void OnPressedAddLightning1000();
    void OnPressedResetLighting();
    void OnPressedResetLightingBoost();
    void OnPressedResetEarnMoney();
    void OnPressedResetEarnX2();
    void OnPressedResetBan();
    void OnPressedResetMaxMoney();
    void OnPressedResetFreeRefillData();
    void OnPressedResetCoinEventData();

    void UpdateAllText();
    std::string ToString() const override { return kName; }

private:
    // Runs the change on the held record, then UpdateAllText.
    template <class F>
    void Change(F&& change);
    std::shared_ptr<Data::UserData> _userData;
};

}  // namespace Velk::Popup
