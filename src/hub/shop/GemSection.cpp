/*
 * Turns the gem pack table and the player's save into the cells of the gem grid, and grants a pack
 * when its cell is pressed. RefreshScrollView takes fresh tables, builds Data through
 * GetCellModels and rebinds the grid to the new count. A press runs from the cell's button through
 * the callback in its model to OnPressedGemCell, which credits, saves and refreshes again. A pack
 * is known throughout by its position in the table's gemInfos, not by its place in the grid, so
 * Data and _setting have to come from the same refresh.
 */
#include "hub/shop/GemSection.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/lists/ListGrid.h"
#include "hub/shop/PackGrid.h"
#include "hub/shop/ShopPopup.h"
#include "hub/shop/ShopRewards.h"
#include "hub/shop/ShopViewKit.h"
#include "playerdata/UserData.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Velk::Sdb::ButtonColor;
using Velk::Sdb::GemType;
namespace Kit = ShopViewKit;

// ---- the cell -----------------------------------------------------------------------------------------

void GemCell::PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources) {
    _resources = std::move(resources);
    // Set even when the resources are null; Init then fills in the texts and tags and leaves the
    // sprites alone.
    _isPrepared = true;
}

void GemCell::Init(const GemCellModel& model) {
    _gemCellModel = model;
    const Velk::Sdb::GemInfo& info = model.gemInfo;
    const GemType type = info.gemType;
    if (_resources) {
        Kit::SetSprite(gemBgImage.Get(), _resources->GetGemBgSprite(type));
        if (Runtime::Image* shadow = gemShadowImage.Get()) {
            shadow->SetColor(Kit::ToColor(_resources->GetGemShadowColor(type)));
        }
        const Velk::Sdb::GemSpriteInfo& icon = _resources->GetGemSpriteInfo(info.gemSpriteIndex);
        Kit::SetSprite(gemIconImage.Get(), icon.gemSprite, true);
        // Each icon brings its own height from the resources, so a new icon needs its anchor set
        // there, not here.
        Kit::SetAnchoredY(gemIconImage.Get(), static_cast<float>(icon.iconAnchorY));
        Kit::SetSprite(
            buyButtonBg.Get(),
            _resources->GetButtonSprite(type == GemType::DailyGem ? ButtonColor::Pink : ButtonColor::Orange));
    }
    if (Runtime::Text* amount = gemAmountText.Get()) {
        amount->SetText(std::to_string(info.gemAmount) + "개");
        amount->SetColor(Runtime::Color::White());
        // A plain pack has no tag and keeps its amount at -70; the tagged kinds lift it by 20 to
        // clear the tag line below.
        Kit::SetAnchoredY(amount, type == GemType::Gem ? -70.0f : -50.0f);
    }
    if (Runtime::GameObject* tag = bonusGemTag.Get()) {
        tag->SetActive(type == GemType::BonusGem);
    }
    // From here on a kind that is neither Gem nor BonusGem is worded and coloured as a daily pack.
    const bool tagged = type != GemType::Gem;
    Kit::SetActive(bonusTagBg.Get(), tagged);
    if (tagged) {
        const bool bonus = type == GemType::BonusGem;
        Kit::SetText(bonusTagText.Get(), bonus ? "+ 보너스 " + std::to_string(info.bonusGemAmount) + "개"
                                               : "+ 매일 " + std::to_string(info.dailyGemAmount) + "개");
        if (Runtime::Image* bg = bonusTagBg.Get()) {
            bg->SetColor(Zanpo::Util::VelkGameUtil::ToColor(bonus ? "#7C3200" : "#890089"));
        }
    }
    if (Runtime::GameObject* special = specialTag.Get()) {
        special->SetActive(type == GemType::DailyGem);
    }
    for (std::size_t i = 0; i < buyButtonObjects.size(); ++i) {
        if (Runtime::GameObject* layout = buyButtonObjects[i].Get()) {
            // Shows one layout by comparing two conditions. For a daily pack slot 1 gives true ==
            // true and is shown, slot 0 gives false == true and is hidden; for the other kinds the
            // results swap.
            layout->SetActive((i == 1) == (type == GemType::DailyGem));
        }
    }
    if (Runtime::Button* button = buyButton.Get()) {
        button->SetInteractable(true);
    }
}

void GemCell::OnPressedBuyButton() {
    if (_gemCellModel.onPressedAction) {
        _gemCellModel.onPressedAction(_gemCellModel.gemIndex);
    }
}

// ---- the grid -----------------------------------------------------------------------------------------

namespace {

// The order of the plain packs after the daily ones.
constexpr int kPlainOrder[] = {2, 3, 7, 0, 1};

}  // namespace

void GemGridAdapter::PreInit() {
    Data.clear();
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::BindCells<GemCell>(*g, *this);
    }
}

std::vector<GemCellModel> GemGridAdapter::GetCellModels() const {
    std::vector<GemCellModel> models;
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!_setting || !user) {
        return models;
    }
    const std::vector<Velk::Sdb::GemInfo>& gems = _setting->gemInfos;
    // kPlainOrder indexes the table with no bounds check of its own and reaches index 7, so this
    // minimum must not fall below 8.
    if (static_cast<int>(gems.size()) < Velk::Sdb::VelkSetting::kMinGemPacks) {
        Log::Error("GemSection: the table holds " + std::to_string(gems.size()) + " gem packs, fewer than " +
                   std::to_string(Velk::Sdb::VelkSetting::kMinGemPacks) + "; no pack is shown");
        return models;
    }
    // The callbacks outlive this call, so they hold a Ref and do nothing once the adapter is gone.
    // The const_cast is needed because a press changes the adapter although building the list does
    // not.
    const Runtime::Ref<GemGridAdapter> self(const_cast<GemGridAdapter*>(this));
    auto add = [&](int index) {
        GemCellModel m;
        m.gemInfo = gems[static_cast<std::size_t>(index)];
        m.gemIndex = index;
        m.onPressedAction = [self](int gemIndex) {
            if (GemGridAdapter* adapter = self.Get()) {
                adapter->OnPressedGemCell(gemIndex);
            }
        };
        models.push_back(std::move(m));
    };
    for (std::size_t i = 0; i < gems.size(); ++i) {
        if (gems[i].gemType != GemType::DailyGem) {
            continue;
        }
        const int index = static_cast<int>(i);
        // An entry in the save counts as a running subscription whatever its end time says; the
        // pack returns to the grid when the entry is removed.
        const bool running =
            std::any_of(user->gemSubscribeDataList.begin(), user->gemSubscribeDataList.end(),
                        [index](const Data::GemSubscribeData& sub) { return sub.gemIndex == index; });
        if (!running) {
            add(index);
        }
    }
    for (const int index : kPlainOrder) {
        // A daily pack named in kPlainOrder was already handled by the loop above; without this
        // test it would be listed twice, or appear while running.
        if (gems[static_cast<std::size_t>(index)].gemType != GemType::DailyGem) {
            add(index);
        }
    }
    return models;
}

void GemGridAdapter::RefreshScrollView() {
    PackGrid::Tables tables = PackGrid::Take("GemSection", "gem pack");
    // Replaced before GetCellModels runs, because that method reads _setting.
    _setting = std::move(tables.setting);
    _resources = std::move(tables.resources);
    Data = GetCellModels();
    PackGrid::Rebind(grid.Get(), static_cast<int>(Data.size()));
}

void GemGridAdapter::OnPressedGemCell(int gemCellIndex) {
    if (!ShopPopup::TakesPress(*this, "the gem pack " + std::to_string(gemCellIndex))) {
        return;
    }
    const auto user = GameDataManager2::GetData<Data::UserData>();
    // Checking against Data, not just the table, refuses a daily pack that is already running, and
    // it also guarantees that the index is valid for gemInfos below.
    const bool listed = std::any_of(Data.begin(), Data.end(), [gemCellIndex](const GemCellModel& m) {
        return m.gemIndex == gemCellIndex;
    });
    if (!user || !_setting || !listed) {
        Log::Error("GemSection: the gem pack " + std::to_string(gemCellIndex) +
                   " is not offered (no tables, no save, or not in the grid); nothing is granted");
        return;
    }
    const Velk::Sdb::GemInfo& info = _setting->gemInfos[static_cast<std::size_t>(gemCellIndex)];
    // The three amounts are added for every kind. A pack with 100 gems, 20 bonus and 0 daily
    // credits 120; a daily pack gets its first daily portion right here.
    const int gems = info.gemAmount + info.bonusGemAmount + info.dailyGemAmount;
    user->diamond.val += gems;
    if (info.gemType == GemType::DailyGem) {
        const DEZoveDaz::Util::DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
        Data::GemSubscribeData sub;
        sub.gemIndex = gemCellIndex;
        sub.dailyGem = info.dailyGemAmount;
        sub.endDailyGemTime = now.AddDays(info.dailyMaxDays);
        // The check time starts at the purchase, matching the first portion that was just
        // credited.
        sub.checkDailyGemTime = now;
        user->gemSubscribeDataList.push_back(sub);
    }
    if (topMoneyBar != nullptr) {
        topMoneyBar->UpdateGem(user->diamond.val, true);
    }
    GameDataManager2::SaveData<Data::UserData>(true);
    ShopRewards::Gem(gems, gemCellIndex);
    // Comes last: it drops a newly subscribed pack from the grid and replaces _setting, which info
    // still points into.
    RefreshScrollView();
}

void GemGridAdapter::Update() {
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::StopFlingOnTouch(*g);
    }
}

}  // namespace Velk::Popup
