/*
 * Fills the items tab from the settings table and the save, and handles purchases of lightning
 * boosts. UpdateCells is the single place that decides which cells are visible, what state they
 * are in and where they stand; Show, a bought boost and a completed insurance all lead back to it.
 * Each cell keeps a copy of its model and passes presses to the section through the callback
 * inside it. The press handlers read the save again, because the model may be older than the save.
 * PreInit must come before Show so that the lightning cells know their bubble.
 */
#include "hub/shop/ItemSection.h"

#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/Transform.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/ShopRewards.h"
#include "hub/shop/ShopViewKit.h"
#include "playerdata/UserData.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Velk::Sdb::ButtonColor;
namespace Kit = ShopViewKit;

namespace {

// Moves the cell along the row and keeps the height it was built with.
void PlaceAtX(Runtime::Component& cell, float x) {
    if (Runtime::RectTransform* rt = cell.gameObject().rectTransform()) {
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
    }
}

bool InsuranceRuns(const Data::UserData& user) {
    // The comparison is strict, so insurance ending exactly now no longer runs. It uses local
    // time, as the end time is compared with the same clock here.
    return user.insuranceData.endInsuranceTime > DEZoveDaz::Util::WallClock::LocalNow();
}

}  // namespace

// ---- lightning cell -----------------------------------------------------------------------------------

void LightningCell::PreInit() {
    if (Runtime::Text* count = matchCountText.Get()) {
        // The bubble is found as the parent of the match count text, so the text must stay a
        // direct child of it. Without this call bubbleObj is empty and SetLightningText leaves the
        // bubble as it is.
        if (Runtime::Transform* parent = count->transform().Parent()) {
            bubbleObj = &parent->gameObject();
        }
    }
}

void LightningCell::Init(const LightningCellModel& model) {
    _curModel = model;
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    SetLightningText();
}

void LightningCell::SetLightningText() {
    // Only Using changes the look. A CantBuy cell is drawn like one for sale, price included.
    const bool inUse = _curModel.lockType == LightningCellLockType::Using;
    Kit::SetText(lightningScaleText.Get(),
                 "획득 번개 x" + std::to_string(_curModel.info.lightningScale) + "배");
    Kit::SetText(limitGameCountText.Get(), std::to_string(_curModel.info.limitGameCount) + "판");
    Kit::SetText(gemCostText.Get(), std::to_string(_curModel.info.gemCost));
    if (_resources) {
        Kit::SetSprite(buttonBg.Get(),
                       _resources->GetButtonSprite(inUse ? ButtonColor::Beige : ButtonColor::Orange));
        Kit::SetSprite(cellBg.Get(), _resources->GetShopCellSprite(inUse));
    }
    if (Runtime::Text* cost = gemCostText.Get()) {
        // The cost sits on its own plate with the gem icon: the plate goes with it.
        cost->transform().Parent()->gameObject().SetActive(!inUse);
    }
    Kit::SetActive(usingText.Get(), inUse);
    const auto user = GameDataManager2::GetData<Data::UserData>();
    // Tests the save as well as the model, because the counts below are read straight from
    // lightningBoostData and would have no value to read without a boost.
    const bool showBubble = inUse && user && user->lightningBoostData.has_value();
    if (Runtime::GameObject* bubble = bubbleObj.Get()) {
        bubble->SetActive(showBubble);
    }
    if (showBubble) {
        const Data::LightningBoostData& boost = *user->lightningBoostData;
        // With 3 of 10 matches played the coloured part reads "3/10판".
        Kit::SetText(matchCountText.Get(), "<color=#fcbb00>" + std::to_string(boost.curMatchCount) + "/" +
                                               std::to_string(boost.maxMatchCount) + "판</color>사용");
    }
    if (Runtime::Button* button = cellButton.Get()) {
        // A CantBuy cell stays pressable on purpose of the flow: its press reaches
        // OnPressedLightningButton, which answers with the toast.
        button->SetInteractable(!inUse);
    }
}

void LightningCell::OnPressedBuyButton() {
    if (_curModel.onPressedAction) {
        _curModel.onPressedAction(_curModel);
    }
}

// ---- insurance cell -----------------------------------------------------------------------------------

void InsuranceCell::PreInit() {}

void InsuranceCell::Init(const InsuranceModel& model) {
    _curModel = model;
    _resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    const std::string days = std::to_string(model.endDateCount);
    // The same day count goes into both texts; 30 days give "30일권" in each.
    Kit::SetText(topText.Get(), "올인 보험 " + days + "일권");
    Kit::SetText(periodText.Get(), days + "일권");
    if (_resources) {
        Kit::SetSprite(buttonBg.Get(), _resources->GetButtonSprite(ButtonColor::Yellow));
    }
    if (Runtime::Button* button = buyButton.Get()) {
        button->SetInteractable(true);
    }
}

void InsuranceCell::OnPressedBuyButton() {
    if (_curModel.onPressedAction) {
        _curModel.onPressedAction();
    }
}

// ---- the items tab ------------------------------------------------------------------------------------

void ItemSection::PreInit() {
    for (const Runtime::Ref<LightningCell>& cell : cellArr) {
        if (LightningCell* c = cell.Get()) {
            c->PreInit();
        }
    }
    if (PopupToast* t = toast.Get()) {
        t->PreInit();
    }
    if (InsuranceCell* insurance = insuranceCell.Get()) {
        insurance->PreInit();
    }
}

void ItemSection::Show() {
    if (PopupToast* t = toast.Get()) {
        // A zero-length hide clears a toast left over from the previous visit before the cells are
        // shown.
        t->Hide(0.0f);
    }
    UpdateCells();
}

void ItemSection::UpdateCells() {
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!_setting || !user) {
        Log::Error(
            std::string("ItemSection: ") +
            (!_setting ? "the hub settings table (VelkSetting) is not loaded" : "no save record is held") +
            "; no item can be shown or bought");
        // With no table or no save the whole row is hidden, so no cell with old data can be
        // pressed.
        Kit::SetActive(insuranceCell.Get(), false);
        for (const Runtime::Ref<LightningCell>& cell : cellArr) {
            Kit::SetActive(cell.Get(), false);
        }
        return;
    }
    // x moves on only for cells that are shown. With insurance on offer it stands at -700 and the
    // boosts at -230, 240 and 710; while insurance runs the boosts close the gap and start at
    // -700.
    float x = kFirstCellX;
    if (InsuranceCell* insurance = insuranceCell.Get()) {
        if (InsuranceRuns(*user)) {
            insurance->gameObject().SetActive(false);
        } else {
            insurance->gameObject().SetActive(true);
            PlaceAtX(*insurance, x);
            InsuranceModel model;
            model.endDateCount = _setting->insuranceMaxDate;
            // The callback is stored in the cell, so it holds a Ref and does nothing when the
            // section no longer exists.
            const Runtime::Ref<ItemSection> self(this);
            model.onPressedAction = [self] {
                if (ItemSection* section = self.Get()) {
                    section->OnPressedInsuranceButton();
                }
            };
            insurance->Init(model);
            x += cellDistance;
        }
    }
    const int boosts = static_cast<int>(_setting->lightningInfos.size());
    if (boosts > static_cast<int>(cellArr.size())) {
        Log::Warning("ItemSection: the table has " + std::to_string(boosts) + " boosts and the tab " +
                     std::to_string(cellArr.size()) + " cells; the others are not shown");
    }
    const Runtime::Ref<ItemSection> self(this);
    for (std::size_t i = 0; i < cellArr.size(); ++i) {
        LightningCell* cell = cellArr[i].Get();
        if (cell == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        // Cells beyond the table are hidden and take no place in the row, as the loop continues
        // before x moves.
        if (index >= boosts) {
            cell->gameObject().SetActive(false);
            continue;
        }
        cell->gameObject().SetActive(true);
        LightningCellModel model;
        if (!user->lightningBoostData.has_value()) {
            model.lockType = LightningCellLockType::None;
        } else {
            // One boost runs at a time. If the save holds boost 1, cell 1 becomes Using and cells
            // 0 and 2 become CantBuy; with no boost they are all None.
            model.lockType = user->lightningBoostData->boostIndex == index ? LightningCellLockType::Using
                                                                           : LightningCellLockType::CantBuy;
        }
        model.info = _setting->GetLightningInfo(index);
        model.cellIndex = index;
        model.onPressedAction = [self](const LightningCellModel& pressed) {
            if (ItemSection* section = self.Get()) {
                section->OnPressedLightningButton(pressed);
            }
        };
        cell->Init(model);
        PlaceAtX(*cell, x);
        x += cellDistance;
    }
}

void ItemSection::OnPressedLightningButton(const LightningCellModel& model) {
    if (!ShopPopup::TakesPress(*this, "the boost " + std::to_string(model.cellIndex))) {
        return;
    }
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || !_setting) {
        Log::Error("ItemSection: no save record or no hub settings; the boost is not bought");
        return;
    }
    // The index comes from a model built earlier, while _setting may have been replaced since, so
    // it is checked before it is used on the table.
    if (model.cellIndex < 0 || model.cellIndex >= static_cast<int>(_setting->lightningInfos.size())) {
        Log::Error("ItemSection: no boost " + std::to_string(model.cellIndex) + " in the table; ignored");
        return;
    }
    // The state is read from the save at the press, not from the cell's model.
    if (user->lightningBoostData.has_value()) {
        // Pressing the boost that already runs does nothing; the toast is for a different one.
        if (user->lightningBoostData->boostIndex != model.cellIndex) {
            if (PopupToast* t = toast.Get()) {
                t->Show();
            }
        }
        return;
    }
    const Velk::Sdb::LightningInfo& info = _setting->GetLightningInfo(model.cellIndex);
    // An exact balance is enough: 50 gems buy a boost costing 50 and leave 0. When short, nothing
    // has been changed yet, so leaving here needs no undo.
    if (user->diamond.val < info.gemCost) {
        ShopPopup::ShowOn(ShopSectionType::Gems);
        return;
    }
    user->diamond.val -= info.gemCost;
    Data::LightningBoostData boost;
    boost.boostIndex = model.cellIndex;
    boost.curMatchCount = 0;
    // The limit and the multiplier are copied into the save, so the running boost carries its own
    // terms along with its index.
    boost.maxMatchCount = info.limitGameCount;
    boost.lightningScale = info.lightningScale;
    user->lightningBoostData = boost;
    if (MoneyBar != nullptr) {
        MoneyBar->UpdateGem(user->diamond.val, true);
    }
    // Saved before the reward popup opens, so the payment and the boost are stored together
    // whatever happens to the popup.
    GameDataManager2::SaveData<Data::UserData>(true);
    // A copy is needed for the popup: it must show the boost as in use, and the passed model is
    // const. The filler captures it by reference, so it has to run before this method returns.
    LightningCellModel bought = model;
    bought.info = info;
    bought.lockType = LightningCellLockType::Using;
    ShopRewards::Item([&bought](ItemRewardFiller& f) {
        f.UpdateData(RewardItemData{kBoostTitle, ""}, bought);
    });
    // Kept last because it runs Init on the cells again, which overwrites the model that this
    // method received by reference from the pressed cell.
    UpdateCells();
}

void ItemSection::OnPressedInsuranceButton() {
    if (!ShopPopup::TakesPress(*this, "the insurance cell")) {
        return;
    }
    ZIDer::Popup::PopupManager2* manager = ZIDer::Popup::PopupManager2::Instance();
    manager->ShowPopup(ShopRewards::kInsuranceDetailPopup, 0.0f);
    // The cast gives null both when no such popup is found and when it is of another type; both
    // end in the error below.
    auto* detail =
        dynamic_cast<InsuranceDetailCompletion*>(manager->Find(ShopRewards::kInsuranceDetailPopup));
    if (detail == nullptr) {
        Log::Error(std::string("ItemSection: \"") + ShopRewards::kInsuranceDetailPopup +
                   "\" is not registered; the insurance cannot be taken here");
        return;
    }
    const Runtime::Ref<ItemSection> self(this);
    // Nothing is bought here. Completion in the popup leads back to UpdateCells, which then hides
    // the insurance cell if the save shows it running and moves the boosts left.
    detail->SetOnComplete([self] {
        if (ItemSection* section = self.Get()) {
            section->UpdateCells();
        }
    });
}

}  // namespace Velk::Popup
