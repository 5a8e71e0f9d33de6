// The shop through its real tabs, cells and buttons: a purchase of each kind of pack, a double press, a
// shortfall of gems, and tables that lost a price.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HubPopupTestSupport.h"
#include "ShopTestSupport.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/shop/EffectivePackSection.h"
#include "hub/shop/GemSection.h"
#include "hub/shop/ItemSection.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Util::DateTime;
using ShopTest::ShopScene;
using Velk::Popup::EffectivePackSection;
using Velk::Popup::EfpCell;
using Velk::Popup::GemCell;
using Velk::Popup::GemSection;
using Velk::Popup::ItemSection;
using Velk::Popup::ShopSectionType;

// Fetches the live section behind a tab. T has to be the component that sits on that tab's object,
// because the result of GetComponent is dereferenced unchecked; at() throws for a tab that is not
// in the dictionary.
template <class T>
T& Section(ShopScene& s, ShopSectionType type) {
    return *s.popups.shop->shopSectionDictionary.at(type).sectionObj->GetComponent<T>();
}

// Reduces the cell models to their pack numbers in display order, so one comparison covers which
// packs are listed and how they are sorted. The overload below does the same for money packs.
std::vector<int> Listed(const std::vector<Velk::Popup::GemCellModel>& models) {
    std::vector<int> out;
    for (const auto& m : models)
        out.push_back(m.gemIndex);
    return out;
}
std::vector<int> Listed(const std::vector<Velk::Popup::EfpCellModel>& models) {
    std::vector<int> out;
    for (const auto& m : models)
        out.push_back(m.efpIndex);
    return out;
}

// Each row gets a fresh scene, buys through a real tap, and is then checked in four places: the
// note of the reward popup, the stored save, the last call to the currency bar, and the popup left
// in front.
TEST(Shop, APurchaseOfEachKindOfPackIsCreditedSavedAndShown) {
    const DateTime now(2024, 6, 1, 10, 0, 0);
    struct Case {
        const char* what;
        ShopSectionType tab;
        int pack;  // the pack's index, or the boost's for the items tab
        int gemsBefore;
        int gemsAfter;
        // Counted in units of 10,000 and including the starting 30: the 1000만 pack ends at 1030,
        // the 2억4000만 pack at 24000 + 30 = 24030.
        std::int64_t moneyAfterMan;  // a new save holds 30만
        const char* reward;
        const char* bar;  // the bar's last call
    } cases[] = {
        // clang-format off
        {"gem pack",           ShopSectionType::Gems,          0, 0,   10,  30,     "gem 10 of pack 0",                    "gem 10 punch"},
        {"bonus gem pack",     ShopSectionType::Gems,          2, 5,   75,  30,     "gem 70 of pack 2",                    "gem 75 punch"},
        {"daily gem pack",     ShopSectionType::Gems,          4, 0,   40,  30,     "gem 40 of pack 4",                    "gem 40 punch"},
        {"money pack",         ShopSectionType::EffectivePack, 2, 0,   0,   1030,   "coin 1000만냥",                        "money 1030만냥 punch coins"},
        {"bonus money pack",   ShopSectionType::EffectivePack, 4, 0,   0,   24030,  "coin 2억4000만냥",                    "money 2억4030만냥 punch coins"},
        {"daily money pack",   ShopSectionType::EffectivePack, 0, 0,   0,   13030,  "item 골드 플러스 pack 3000만",             "money 1억3030만냥 punch coins"},
        {"gem-priced pack",    ShopSectionType::EffectivePack, 6, 50,  0,   30030,  "coin 3억냥",                           "money 3억30만냥 punch coins"},
        {"lightning boost",    ShopSectionType::Items,         0, 30,  0,   30,     "item 번개 부스터 획득 boost x2",         "gem 0 punch"},
        // clang-format on
    };
    for (const Case& c : cases) {
        ShopScene s;
        s.user->diamond.val = c.gemsBefore;
        ASSERT_TRUE(s.OpenShop(c.tab)) << c.what;
        bool tapped = false;
        // The two pack tabs recycle their cells in a scrolling grid, so the cell is looked up by
        // pack number. The items tab has a fixed array, where the boost's index is the position.
        if (c.tab == ShopSectionType::Gems) {
            tapped = s.TapPack<GemCell>(*Section<GemSection>(s, c.tab).gemGridAdapter->grid, c.pack);
        } else if (c.tab == ShopSectionType::EffectivePack) {
            tapped =
                s.TapPack<EfpCell>(*Section<EffectivePackSection>(s, c.tab).efpGridAdapter->grid, c.pack);
        } else {
            tapped = s.TapObject(
                Section<ItemSection>(s, c.tab).cellArr[static_cast<std::size_t>(c.pack)]->cellButton.Get());
        }
        ASSERT_TRUE(tapped) << c.what;
        // Called for its waiting: it steps until the popup queue is idle, so the reward popup has
        // been filled and shown before the notes are read.
        s.Front();
        ASSERT_EQ(s.rewards, std::vector<std::string>{c.reward}) << c.what;
        EXPECT_NE(s.Front(), "ShopPopup") << c.what;  // the reward popup is in front
        // Read back from the preference store, not from s.user, so a purchase credited only in
        // memory would fail the checks below.
        const Data::UserData saved = s.Saved();
        EXPECT_EQ(saved.diamond.val, c.gemsAfter) << c.what;
        EXPECT_EQ(*saved.gameMoney, ShopTest::Man(c.moneyAfterMan)) << c.what;
        ASSERT_FALSE(s.bar.calls.empty()) << c.what;
        // Only the last call counts. The gem-priced pack takes 50 gems to 0 and pays out 3억, and
        // its last call is the money one; the boost spends 30 gems, so its last call is "gem 0
        // punch".
        EXPECT_EQ(s.bar.calls.back(), c.bar) << c.what;
        s.CloseFront();
        EXPECT_EQ(s.Front(), "ShopPopup") << c.what;
        if (std::string(c.what) == "daily gem pack") {
            // The 40 gems are credited at once, and the subscription is stored beside them: 10 a
            // day, last checked at the moment of purchase, ending 30 days later, on 2024-07-01 at
            // 10:00.
            ASSERT_EQ(saved.gemSubscribeDataList.size(), 1u);
            EXPECT_EQ(saved.gemSubscribeDataList[0].gemIndex, 4);
            EXPECT_EQ(saved.gemSubscribeDataList[0].dailyGem, 10);
            EXPECT_EQ(saved.gemSubscribeDataList[0].checkDailyGemTime, now);
            EXPECT_EQ(saved.gemSubscribeDataList[0].endDailyGemTime, now.AddDays(30));
            // The grid is already rebuilt when the reward popup closes: pack 4 is gone while its
            // subscription runs, and the seven others remain in their display order.
            EXPECT_EQ(Listed(Section<GemSection>(s, c.tab).gemGridAdapter->Data),
                      (std::vector<int>{5, 6, 2, 3, 7, 0, 1}));
        }
        if (std::string(c.what) == "daily money pack") {
            ASSERT_EQ(saved.moneySubscribeDataList.size(), 1u);
            EXPECT_EQ(saved.moneySubscribeDataList[0].subName, "골드 플러스");
            // The daily amount is separate from the immediate credit: the balance rose by 13000만,
            // from 30만 to 13030만, while the subscription records 3000만 a day.
            EXPECT_EQ(saved.moneySubscribeDataList[0].dailyMoney, ShopTest::Man(3000));
            EXPECT_EQ(saved.moneySubscribeDataList[0].endDailyMoneyTime, now.AddDays(30));
            // The subscribed pack 0 is left out, and the others keep their order.
            EXPECT_EQ(Listed(Section<EffectivePackSection>(s, c.tab).efpGridAdapter->Data),
                      (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        }
        if (std::string(c.what) == "lightning boost") {
            ASSERT_TRUE(saved.lightningBoostData.has_value());
            // The boost starts with none of its 10 matches used. Its cell then changes to the
            // running state: button off, bubble on, 0/10 in the text. The next boost cannot be
            // bought meanwhile.
            EXPECT_EQ(saved.lightningBoostData->boostIndex, 0);
            EXPECT_EQ(saved.lightningBoostData->lightningScale, 2);
            EXPECT_EQ(saved.lightningBoostData->maxMatchCount, 10);
            EXPECT_EQ(saved.lightningBoostData->curMatchCount, 0);
            const auto& cells = Section<ItemSection>(s, c.tab).cellArr;
            EXPECT_EQ(cells[0]->Model().lockType, Velk::Popup::LightningCellLockType::Using);
            EXPECT_FALSE(cells[0]->cellButton->interactable());
            EXPECT_EQ(cells[0]->matchCountText->text(), "<color=#fcbb00>0/10판</color>사용");
            EXPECT_TRUE(cells[0]->BubbleObject()->activeSelf());
            EXPECT_EQ(cells[1]->Model().lockType, Velk::Popup::LightningCellLockType::CantBuy);
        }
    }
}

// The first press sends a reward popup on its way, and the shop must refuse the second until that
// popup has come and gone. Run on both pack tabs, since each has its own cells and grant path.
TEST(Shop, TwoQuickPressesOnAGrantGrantOnce) {
    for (const ShopSectionType tab : {ShopSectionType::Gems, ShopSectionType::EffectivePack}) {
        ShopScene s;
        ZanpoTest::LogCapture log;
        ASSERT_TRUE(s.OpenShop(tab));
        // Looks the grid up again on each call, because the same tap is repeated after the first
        // grant.
        auto tap = [&] {
            return tab == ShopSectionType::Gems
                       ? s.TapPack<GemCell>(*Section<GemSection>(s, tab).gemGridAdapter->grid, 1)
                       : s.TapPack<EfpCell>(*Section<EffectivePackSection>(s, tab).efpGridAdapter->grid, 3);
        };
        s.doubleTap = true;  // two presses in one frame, before the reward popup shows
        ASSERT_TRUE(tap());
        s.doubleTap = false;
        s.Front();
        EXPECT_EQ(s.rewards.size(), 1u) << s.rewards.front();
        const Data::UserData saved = s.Saved();
        // One grant gives 30 gems from gem pack 1, or 5000만 from money pack 3 on top of the
        // starting 30만, which makes 5030. A second grant would show as 60 or 10030.
        EXPECT_EQ(saved.diamond.val, tab == ShopSectionType::Gems ? 30 : 0);
        EXPECT_EQ(*saved.gameMoney, ShopTest::Man(tab == ShopSectionType::Gems ? 30 : 5030));
        // Exactly one line: the second press did reach the shop and was turned away, rather than
        // being lost before it got there.
        EXPECT_EQ(log.Count("is ignored: the popup is not in front or a popup is on its way", false), 1)
            << log.Joined();
        // Once the reward popup is closed, the shop takes a press again: a pack can be taken again.
        s.CloseFront();
        ASSERT_TRUE(tap());
        s.Front();
        EXPECT_EQ(s.rewards.size(), 2u);
    }
}

// One gem too few must neither sell nor open a reward popup. The shop stays in front and moves to
// the gem tab, and the count remains 199.
TEST(Shop, ShortOfGemsTheShopTurnsToItsGemTabAndAnotherBoostShowsTheToast) {
    ShopScene s;
    s.user->diamond.val = 199;  // pack 7 costs 200
    ASSERT_TRUE(s.OpenShop(ShopSectionType::EffectivePack));
    ASSERT_TRUE(s.TapPack<EfpCell>(
        *Section<EffectivePackSection>(s, ShopSectionType::EffectivePack).efpGridAdapter->grid, 7));
    EXPECT_EQ(s.Front(), "ShopPopup");
    // The switch is checked from several sides: the selected section, the active flags of both
    // section objects, and the title colour, of which the red channel is compared.
    EXPECT_EQ(s.popups.shop->CurSection(), ShopSectionType::Gems);
    EXPECT_TRUE(s.popups.shop->shopSectionDictionary.at(ShopSectionType::Gems).sectionObj->activeSelf());
    EXPECT_FALSE(
        s.popups.shop->shopSectionDictionary.at(ShopSectionType::EffectivePack).sectionObj->activeSelf());
    EXPECT_EQ(s.popups.shop->shopSectionDictionary.at(ShopSectionType::Gems).sectionTitle->color().r,
              s.popups.shop->enableSectionTitleColor.r);
    EXPECT_EQ(s.user->diamond.val, 199);
    EXPECT_TRUE(s.rewards.empty());
}

TEST(Shop, ARunningBoostOrInsuranceChangesTheItemsTab) {
    {
        // A running boost: its cell is in use, another one shows the toast and spends nothing; with an
        // insurance running the first boost sits where the insurance cell sat.
        ShopScene b;
        b.user->diamond.val = 500;
        // Boost 1 has used 4 of its 10 matches, and the insurance ends on 20 June, after the
        // scene's clock of 1 June, so both are running when the tab opens.
        b.user->lightningBoostData = Data::LightningBoostData{1, 3, 4, 10};
        b.user->insuranceData.endInsuranceTime = DateTime(2024, 6, 20, 0, 0, 0);
        ASSERT_TRUE(b.OpenShop(ShopSectionType::Items));
        ItemSection& items = Section<ItemSection>(b, ShopSectionType::Items);
        EXPECT_FALSE(items.insuranceCell->gameObject().activeSelf());
        // -700 is the insurance cell's own place in the fresh scene below, where the first boost
        // sits at -230. With the insurance cell hidden, the first boost moves into the gap.
        EXPECT_FLOAT_EQ(items.cellArr[0]->gameObject().rectTransform()->AnchoredPosition().x, -700.0f);
        EXPECT_EQ(items.cellArr[1]->matchCountText->text(), "<color=#fcbb00>4/10판</color>사용");
        // Boost 2 is pressed while boost 1 runs. The 500 gems must stay, boost 1 must remain the
        // stored one, and no reward popup may be filled.
        ASSERT_TRUE(b.TapObject(items.cellArr[2]->cellButton.Get()));
        b.h.Step();
        EXPECT_TRUE(items.toast->IsShowing());
        EXPECT_EQ(b.user->diamond.val, 500);
        EXPECT_EQ(b.user->lightningBoostData->boostIndex, 1);
        EXPECT_TRUE(b.rewards.empty());
    }
    // The block above has ended, so the two scenes are never alive together; each installs its own
    // save store, wall clock and tables.
    ShopScene n;
    ASSERT_TRUE(n.OpenShop(ShopSectionType::Items));
    ItemSection& fresh = Section<ItemSection>(n, ShopSectionType::Items);
    EXPECT_FLOAT_EQ(fresh.insuranceCell->gameObject().rectTransform()->AnchoredPosition().x, -700.0f);
    EXPECT_FLOAT_EQ(fresh.cellArr[0]->gameObject().rectTransform()->AnchoredPosition().x, -230.0f);
    EXPECT_EQ(fresh.insuranceCell->topText->text(), "올인 보험 30일권");
}

// A copy of the shipped hub and common tables with the gem price of money pack 6 taken out (null) or set.
void WriteTables(const std::filesystem::path& root, const nlohmann::json* price) {
    HubPopupTest::WriteTableCopy(root, [price](const std::string& file, nlohmann::json& j) {
        if (file != "Sdb/Common/VelkSetting.json") {
            return;
        }
        // Both names are references into j, so the edit lands in the document that the table copy
        // writes. A plain copy would change nothing.
        nlohmann::json& pack = j["efpInfos"][6];
        // An entry may hold its fields directly or inside a "value" object; the edit goes to
        // whichever level carries them.
        nlohmann::json& fields = pack.contains("value") ? pack["value"] : pack;
        if (price == nullptr) {
            fields.erase("gemAmount");
        } else {
            fields["gemAmount"] = *price;
        }
    });
}

// A bad price in one pack rejects the whole settings table. The shop must still open on all three
// tabs, list nothing for sale, and leave the save as it was.
TEST(Shop, APackWhosePriceIsMissingOrNegativeIsLoggedAndNothingIsSold) {
    const nlohmann::json negative = -50;
    // The null pointer asks WriteTables to remove the price. The cast gives both elements the same
    // type, which the braced list needs for its type to be deduced.
    for (const nlohmann::json* price : {static_cast<const nlohmann::json*>(nullptr), &negative}) {
        ZanpoTest::LogCapture log;
        ZanpoTest::TempFolder folder;
        WriteTables(folder.Path(), price);
        ShopScene s;
        s.user->diamond.val = 100;
        // Writes the record with its 100 gems first, so there is a stored text to compare with at
        // the end.
        DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
        const std::string savedBefore = Runtime::Preferences::Store().GetString("UserData");
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(folder.Path());
        // The scene began with good tables. After this failed load they are no longer in use
        // either, as the empty lists below show.
        EXPECT_THROW(DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"}),
                     DEZoveDaz::NewSdb::SdbLoadError);
        EXPECT_GE(log.Count("gemAmount", false), 1) << log.Joined();
        for (const ShopSectionType tab :
             {ShopSectionType::EffectivePack, ShopSectionType::Gems, ShopSectionType::Items}) {
            ASSERT_TRUE(s.OpenShop(tab));
        }
        EXPECT_TRUE(
            Section<EffectivePackSection>(s, ShopSectionType::EffectivePack).efpGridAdapter->Data.empty());
        EXPECT_TRUE(Section<GemSection>(s, ShopSectionType::Gems).gemGridAdapter->Data.empty());
        // Logged once in the whole run, although the shop is opened three times.
        EXPECT_EQ(
            log.Count(
                "EffectivePackSection: the hub settings table (VelkSetting) is not loaded; no money pack "
                "can be shown or granted"),
            1)
            << log.Joined();
        EXPECT_FALSE(Section<ItemSection>(s, ShopSectionType::Items).cellArr[0]->gameObject().activeSelf());
        EXPECT_EQ(Runtime::Preferences::Store().GetString("UserData"), savedBefore);
        // The asset root is static and outlasts the loop pass, while the temporary folder does
        // not, so it is pointed back at the source assets.
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(std::filesystem::path(ZANPO_SOURCE_DIR) / "assets");
    }
}

}  // namespace
