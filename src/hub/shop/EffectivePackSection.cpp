/*
 * Fills the shop's money grid and grants what is pressed in it. RefreshScrollView takes the
 * tables, builds one model per pack on offer and hands the count to the grid; a cell's Init then
 * dresses itself from its model. A press travels back through the model's action to
 * OnPressedEfpCell, which checks it and calls GrantMoneyPack. That static call changes the save
 * record, and the next GetCellModels reads the same record to decide which packs to list. The cell
 * needs its PreInit before Init to have sprites.
 */
#include "hub/shop/EffectivePackSection.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "base/WallClock.h"
#include "engine/ui/Layout.h"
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
using Velk::Sdb::MoneyType;
namespace Kit = ShopViewKit;

namespace {

// The room for a price label, in the label's unscaled units; FitPrice shrinks a wider text to it.
constexpr float kPriceWidth = 350.0f;

// The index decides, not the table's gemAmount: moving a pack in the table can turn it from free
// to sold or back.
bool IsGemPriced(int efpIndex) {
    return efpIndex >= EfpGridAdapter::kFirstGemPricedPack && efpIndex <= EfpGridAdapter::kLastGemPricedPack;
}

// Axis 0 is the horizontal one. The result depends on the text now set, so set the text before
// measuring.
float PreferredWidth(const Runtime::Text* text) {
    if (text == nullptr) {
        return 0.0f;
    }
    return Runtime::LayoutUtility::GetPreferredSize(*text->gameObject().rectTransform(), 0);
}

// The price label scaled to fit its room, between half and full size.
void FitPrice(Runtime::Text* text, const std::string& price) {
    if (text == nullptr) {
        return;
    }
    text->SetText(price);
    const float width = PreferredWidth(text);
    // A 500 wide price gets 350 / 500 = 0.7. A 200 wide one would get 1.75 and is held at 1; a 900
    // wide one stops at 0.5 and still takes 450. An empty text, with width 0, skips the division
    // and keeps full size.
    const float scale = width > 0.0f ? std::clamp(kPriceWidth / width, 0.5f, 1.0f) : 1.0f;
    text->transform().SetLocalScale({scale, scale, 1.0f});
}

void SetX(Runtime::Text* text, float x) {
    if (text == nullptr) {
        return;
    }
    Runtime::RectTransform& rt = *text->gameObject().rectTransform();
    rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
}

}  // namespace

// ---- the cell -----------------------------------------------------------------------------------------

void EfpCell::PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources) {
    // The resources may be null: the cell still counts as prepared, and Init then fills the texts
    // and leaves the sprites as they are.
    _resources = std::move(resources);
    _isPrepared = true;
}

void EfpCell::Init(const EfpCellModel& model) {
    _efpCellModel = model;
    const Velk::Sdb::EfpInfo& info = model.efpInfo;
    const MoneyType type = info.moneyType;
    // An unknown kind leaves before any object is switched, so the cell keeps its former look
    // although the new model is already stored.
    if (type != MoneyType::Money && type != MoneyType::BonusMoney && type != MoneyType::DailyMoney) {
        Log::Error("EfpCell: the money pack " + std::to_string(model.efpIndex) + " has the unknown kind " +
                   std::to_string(static_cast<int>(type)));
        return;
    }
    // A cell can be filled again with a pack of another kind, so the objects of all kinds are
    // hidden first. Showing comes second so that an object listed under two kinds ends up visible.
    for (auto& [kind, objects] : efpObjectDic) {
        for (const Runtime::Ref<Runtime::GameObject>& object : objects) {
            if (Runtime::GameObject* o = object.Get()) {
                o->SetActive(false);
            }
        }
    }
    if (auto it = efpObjectDic.find(type); it != efpObjectDic.end()) {
        for (const Runtime::Ref<Runtime::GameObject>& object : it->second) {
            if (Runtime::GameObject* o = object.Get()) {
                o->SetActive(true);
            }
        }
    }
    if (_resources) {
        Kit::SetSprite(efpBgImage.Get(), _resources->GetEfpSpriteDictionary(type));
    }
    switch (type) {
        case MoneyType::Money:
            if (_resources) {
                Kit::SetSprite(efp_Money_IconImage.Get(),
                               _resources->GetMoneyIconSprite(info.moneySpriteIndex), true);
            }
            Kit::SetText(efp_Money_MoneyText.Get(), info.showMoneyAmount);
            FitPrice(efp_Money_PriceText.Get(), model.efpPrice);
            break;
        case MoneyType::BonusMoney:
            Kit::SetText(efp_Bonus_MoneyText.Get(), info.showMoneyAmount);
            Kit::SetText(efp_Bonus_BonusMoneyText.Get(), "+ 보너스 " + info.showBonusAmount + "!");
            if (_resources) {
                Kit::SetSprite(efp_Bonus_BonusIcon.Get(),
                               _resources->GetBonusMoneyIconSprite(info.moneySpriteIndex), true);
                Kit::SetSprite(efp_Bonus_MainIcon.Get(),
                               _resources->GetMoneyIconSprite(info.moneySpriteIndex), true);
            }
            FitPrice(efp_Bonus_PriceText.Get(), model.efpPrice);
            break;
        case MoneyType::DailyMoney: {
            if (_resources) {
                Kit::SetSprite(efp_Daily_IconImage.Get(),
                               _resources->GetDailyMoneySprite(info.moneySpriteIndex));
            }
            const std::string days = std::to_string(info.dailyMaxDays);
            Kit::SetText(efp_Daily_PeriodText.Get(), days + "일");
            Kit::SetText(efp_Daily_MoneyText.Get(), info.showMoneyAmount);
            Kit::SetText(efp_Daily_xPeriodText.Get(), " x " + days + "일");
            // Sprite 0 has its own look: the period text sits 10 units higher than on the other
            // sprites and is white instead of dark pink.
            const bool firstLook = info.moneySpriteIndex == 0;
            Kit::SetAnchoredY(efp_Daily_PeriodText.Get(), firstLook ? -35.0f : -45.0f);
            Kit::SetTextColor(
                efp_Daily_PeriodText.Get(),
                firstLook ? Runtime::Color::White() : Runtime::Color{119 / 255.0f, 0.0f, 60 / 255.0f, 1.0f});
            // Centres the amount and the " x N일" text as one line, taking x as each text's left
            // edge. With widths 120 and 80, x is -100: the amount starts at -100, the second text
            // at 20, and the pair ends at 100. Both texts must be set before this, since their
            // widths are measured here.
            const float w1 = PreferredWidth(efp_Daily_MoneyText.Get());
            const float w2 = PreferredWidth(efp_Daily_xPeriodText.Get());
            const float x = -(w1 + w2) / 2.0f;
            SetX(efp_Daily_MoneyText.Get(), x);
            SetX(efp_Daily_xPeriodText.Get(), x + w1);
            break;
        }
    }
    if (_resources) {
        // Pink stands for the daily kind alone, as unknown kinds have returned above.
        const ButtonColor colour = type == MoneyType::Money        ? ButtonColor::Orange
                                   : type == MoneyType::BonusMoney ? ButtonColor::Yellow
                                                                   : ButtonColor::Pink;
        Kit::SetSprite(buyButtonBg.Get(), _resources->GetButtonSprite(colour));
    }
    if (Runtime::Button* button = buyButton.Get()) {
        button->SetInteractable(true);
    }
}

// Passes the pack's index in the table, not its place in the grid; the two differ as soon as an
// earlier pack is left out.
void EfpCell::OnPressedBuyButton() {
    if (_efpCellModel.onPressedAction) {
        _efpCellModel.onPressedAction(_efpCellModel.efpIndex);
    }
}

// ---- the grid -----------------------------------------------------------------------------------------

void EfpGridAdapter::PreInit() {
    // The list stays empty until RefreshScrollView runs; here the cells are just bound to this
    // adapter.
    Data.clear();
    _setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::BindCells<EfpCell>(*g, *this);
    }
}

std::vector<EfpCellModel> EfpGridAdapter::GetCellModels() const {
    std::vector<EfpCellModel> models;
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!_setting || !user) {
        return models;
    }
    const std::vector<Velk::Sdb::EfpInfo>& packs = _setting->efpInfos;
    // The loops below read the table up to kLastGemPricedPack without a bounds test, so
    // kMinMoneyPacks must be at least 8.
    if (static_cast<int>(packs.size()) < Velk::Sdb::VelkSetting::kMinMoneyPacks) {
        Log::Error("EffectivePackSection: the table holds " + std::to_string(packs.size()) +
                   " money packs, fewer than " + std::to_string(Velk::Sdb::VelkSetting::kMinMoneyPacks) +
                   "; no pack is shown");
        return models;
    }
    const Runtime::Ref<EfpGridAdapter> self(const_cast<EfpGridAdapter*>(this));
    auto add = [&](int index, std::string price) {
        EfpCellModel m;
        m.efpInfo = packs[static_cast<std::size_t>(index)];
        m.efpIndex = index;
        m.efpPrice = std::move(price);
        // The action keeps a Ref and tests it at the press, so it does nothing once the Ref yields
        // no adapter.
        m.onPressedAction = [self](int efpIndex) {
            if (EfpGridAdapter* adapter = self.Get()) {
                adapter->OnPressedEfpCell(efpIndex);
            }
        };
        models.push_back(std::move(m));
    };
    for (int index = 0; index < kFirstGemPricedPack; ++index) {
        // A pack is hidden while the record holds a subscription entry with its index. The entry's
        // presence counts; its end time is not compared here.
        const bool running =
            std::any_of(user->moneySubscribeDataList.begin(), user->moneySubscribeDataList.end(),
                        [index](const Data::MoneySubscribeData& sub) { return sub.moneyIndex == index; });
        if (!running) {
            add(index, "받기");
        }
    }
    for (int index = kFirstGemPricedPack; index <= kLastGemPricedPack; ++index) {
        const int price = packs[static_cast<std::size_t>(index)].gemAmount;
        // GrantMoneyPack refuses a price below 1 too, because it can be called without going
        // through this list.
        if (price < 1) {
            Log::Error("EffectivePackSection: the money pack " + std::to_string(index) +
                       " is sold for gems but its price is " + std::to_string(price) + "; it is not shown");
            continue;
        }
        add(index, std::to_string(price));
    }
    return models;
}

void EfpGridAdapter::RefreshScrollView() {
    PackGrid::Tables tables = PackGrid::Take("EffectivePackSection", "money pack");
    _setting = std::move(tables.setting);
    _resources = std::move(tables.resources);
    // GetCellModels reads _setting, and Rebind takes the count from Data, so the order is tables,
    // models, grid.
    Data = GetCellModels();
    PackGrid::Rebind(grid.Get(), static_cast<int>(Data.size()));
}

void EfpGridAdapter::OnPressedEfpCell(int efpCellIndex) {
    if (!ShopPopup::TakesPress(*this, "the money pack " + std::to_string(efpCellIndex))) {
        return;
    }
    // The press must match the models last built, so a pack that was left out, such as one with a
    // running subscription, cannot be granted from here.
    const bool listed = std::any_of(Data.begin(), Data.end(), [efpCellIndex](const EfpCellModel& m) {
        return m.efpIndex == efpCellIndex;
    });
    if (!listed) {
        Log::Error("EffectivePackSection: the money pack " + std::to_string(efpCellIndex) +
                   " is not in the grid; nothing is granted");
        return;
    }
    // Granting a daily pack adds an entry that takes it off the list, hence the rebuild. Gem packs
    // are listed by price alone, so buying one leaves the list unchanged.
    if (GrantMoneyPack(efpCellIndex, topMoneyBar) == GrantResult::Granted && !IsGemPriced(efpCellIndex)) {
        RefreshScrollView();
    }
}

// Every check comes before the first change to the record, so a result other than Granted leaves
// money and gems untouched. Each call for a daily pack adds a subscription entry without looking
// for an earlier one; callers must keep a running pack out, as the grid does by not listing it.
EfpGridAdapter::GrantResult EfpGridAdapter::GrantMoneyPack(int efpIndex,
                                                           Velk::UI::MoneyBarDisplay* moneyBar) {
    const auto setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!setting || !user || !user->gameMoney) {
        Log::Error("EffectivePackSection: no hub settings or no save record; the money pack " +
                   std::to_string(efpIndex) + " is not granted");
        return GrantResult::Refused;
    }
    if (efpIndex < 0 || efpIndex >= static_cast<int>(setting->efpInfos.size())) {
        Log::Error("EffectivePackSection: no money pack " + std::to_string(efpIndex) + " in the table");
        return GrantResult::Refused;
    }
    const Velk::Sdb::EfpInfo& info = setting->efpInfos[static_cast<std::size_t>(efpIndex)];
    // Adds up in a local amount, so the table's entry is not the one changed. The daily amount is
    // included, which pays a daily pack's first share at once.
    Data::Money money = Zanpo::Util::VelkGameUtil::CopyMoney(info.moneyAmount);
    money.AddMoney(info.bonusMoneyAmount);
    money.AddMoney(info.dailyMoneyAmount);
    if (IsGemPriced(efpIndex)) {
        if (info.gemAmount < 1) {
            Log::Error("EffectivePackSection: the money pack " + std::to_string(efpIndex) +
                       " has no gem price (" + std::to_string(info.gemAmount) + "); it is not sold");
            return GrantResult::Refused;
        }
        // An exact match is enough: 50 gems buy a pack priced 50 and leave 0, while 49 open the
        // gem tab.
        if (user->diamond.val < info.gemAmount) {
            ShopPopup::ShowOn(ShopSectionType::Gems);
            return GrantResult::NotEnoughGems;
        }
        user->diamond.val -= info.gemAmount;
        user->gameMoney->AddMoney(money);
        if (moneyBar != nullptr) {
            moneyBar->UpdateGem(user->diamond.val, true);
            moneyBar->UpdateMoney(*user->gameMoney, {0.0f, 0.0f}, true, true);
        }
        GameDataManager2::SaveData<Data::UserData>(true);
        ShopRewards::Coin(money);
        return GrantResult::Granted;
    }
    user->gameMoney->AddMoney(money);
    const bool daily = info.moneyType == MoneyType::DailyMoney;
    if (daily) {
        // The clock is read once so that both times start from the same moment; with dailyMaxDays
        // 30 the end is exactly 30 days after the check time. The entry must be in the list before
        // the save below.
        const DEZoveDaz::Util::DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
        Data::MoneySubscribeData sub;
        sub.subName = info.efpName;
        sub.moneyIndex = efpIndex;
        sub.moneySpriteIdx = info.moneySpriteIndex;
        sub.dailyMoney = Zanpo::Util::VelkGameUtil::CopyMoney(info.dailyMoneyAmount);
        sub.checkDailyMoneyTime = now;
        sub.endDailyMoneyTime = now.AddDays(info.dailyMaxDays);
        user->moneySubscribeDataList.push_back(sub);
    }
    if (moneyBar != nullptr) {
        moneyBar->UpdateMoney(*user->gameMoney, {0.0f, 0.0f}, true, true);
    }
    GameDataManager2::SaveData<Data::UserData>(true);
    if (daily) {
        // The filler refers to this local copy, so it has to run before the function returns.
        const Velk::Sdb::EfpInfo shown = info;
        ShopRewards::Item([&shown](ItemRewardFiller& f) {
            f.UpdateData(RewardItemData{shown.efpName, ""}, shown);
        });
    } else {
        ShopRewards::Coin(money);
    }
    return GrantResult::Granted;
}

void EfpGridAdapter::Update() {
    if (Runtime::RecyclingGridScrollView* g = grid.Get()) {
        ListGrid::StopFlingOnTouch(*g);
    }
}

}  // namespace Velk::Popup
