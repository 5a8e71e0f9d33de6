// The three reward popups on the virtual clock: when OK is taken, what crediting on and off changes,
// and the one-amount and several-amounts layouts of the coin popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HubPopupsTestSupport.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Velk::Popup::RewardCoinPopup;
using Velk::Popup::RewardGemPopup;
using Velk::Popup::RewardItemPopup;
using ZIDer::Popup::PopupManager2;

// Each popup gets OK pressed 0.3 s after it is shown. The coin popup must drop that press and
// still show two seconds later, while the gem and item popups must have closed by then.
TEST(RewardPopups, OnlyTheCoinPopupWaitsForItsClipBeforeItTakesOk) {
    struct Case {
        const char* popup;
        // A callback, since the popup may be shown only once the loop has built its scene, and
        // UpdateData takes different arguments for each popup. The shared base pointer is enough
        // to press the back key.
        std::function<DEZoveDaz::UI::PopupBase*()> show;
        bool waitsForClip;
    };
    const Case cases[] = {
        {"RewardCoinPopup",
         [] {
             auto* p = PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0.0f);
             p->UpdateData(Won(100 * kMan), false);
             return p;
         },
         true},
        {"RewardGemPopup",
         [] {
             auto* p = PopupManager2::Instance()->ShowPopup<RewardGemPopup>(0.0f);
             p->UpdateData(10, 0, false);
             return p;
         },
         false},
        {"RewardItemPopup",
         [] {
             auto* p = PopupManager2::Instance()->ShowPopup<RewardItemPopup>(0.0f);
             p->UpdateData({"보험", "올인 보험"}, 0);
             return p;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        HubScene s;
        DEZoveDaz::UI::PopupBase* popup = c.show();
        s.h.StepSeconds(0.3);       // the in-clip still runs
        popup->OnPressedBackKey();  // OK
        // Long enough for a popup that took the press to leave the showing list. A popup that
        // merely postponed the press would be gone too, so still showing means it was dropped.
        s.h.StepSeconds(2.0);
        EXPECT_EQ(s.Showing(c.popup), c.waitsForClip);
        // The same press after the clip must be taken, which proves that the popup waits and is
        // not stuck.
        if (c.waitsForClip) {
            popup->OnPressedBackKey();
            EXPECT_TRUE(s.StepUntilQuiet());
        }
    }
}

// The balance starts at 7, so 30 gems give 37 when credited and leave 7 when not. The count on the
// popup reads 30 in both runs.
TEST(RewardPopups, TheGemPopupCreditsOnlyWhenAskedAndAlwaysShowsTheCount) {
    for (const bool addThisTime : {false, true}) {
        SCOPED_TRACE(addThisTime);
        HubScene s;
        s.user->diamond.val = 7;
        // The third argument decides the credit. The balance and the save count are read straight
        // after this call, with no step between, so crediting must happen inside UpdateData and
        // not when the popup closes.
        PopupManager2::Instance()->ShowPopup<RewardGemPopup>(0.0f)->UpdateData(30, 2, addThisTime);
        const int gems = addThisTime ? 37 : 7;
        EXPECT_EQ(s.user->diamond.val, gems);
        EXPECT_EQ(s.cloudSaves, addThisTime ? 1 : 0);
        ASSERT_TRUE(s.StepUntilShowing("RewardGemPopup"));
        EXPECT_EQ(s.popups.rewardGem->gemText->text(), "30개");
        // The bar is refreshed exactly once in both runs and receives the balance, not the reward:
        // "gem 37 punch" or "gem 7 punch".
        EXPECT_EQ(s.bar->calls, std::vector<std::string>{"gem " + std::to_string(gems) + " punch"});
        ASSERT_TRUE(s.SettleRewards());
        // Read again after the popup is gone, so a second credit on closing would show as 67.
        EXPECT_EQ(s.user->diamond.val, gems);
    }
}

// One amount plays the clip "In" and leaves the slots empty. Three amounts play "In_Ten", fill a
// slot each and show their sum: 100만 + 300만 + 1억 = 1억400만.
TEST(RewardPopups, TheCoinPopupShowsOneAmountOrSeveralWithTheirTotal) {
    struct Case {
        const char* name;
        std::vector<Money> amounts;
        const char* clip;
        const char* title;
        const char* total;
        std::vector<std::string> slots;  // the first three slot texts
    };
    const Case cases[] = {
        {"one", {Won(300 * kMan)}, "In", "축하합니다!", "300만냥", {"", "", ""}},
        {"three",
         {Won(100 * kMan), Won(300 * kMan), Won(1 * HubPopupsTest::kEok)},
         "In_Ten",
         "전체 획득 머니",
         "1억400만냥",
         {"100만냥", "300만냥", "1억냥"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        const Money before = *s.user->gameMoney;
        // The popup object already exists in the scene before it is shown, so this reference can
        // be taken first and read once the popup is up.
        RewardCoinPopup& coin = *s.popups.rewardCoin;
        // The overload for a list takes no credit flag, unlike the one for a single amount in the
        // first test.
        PopupManager2::Instance()->ShowPopup<RewardCoinPopup>(0.0f)->UpdateData(c.amounts);
        ASSERT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
        EXPECT_EQ(coin.animationIn, c.clip);
        EXPECT_EQ(coin.congTitleText->text(), c.title);
        EXPECT_EQ(coin.coinText->text(), c.total);
        for (std::size_t k = 0; k < c.slots.size(); ++k)
            EXPECT_EQ(coin.coinTexts.at(k)->text(), c.slots[k]) << k;
        // The capsule sound belongs to the layout with several amounts: it must play once there
        // and not at all for a single amount.
        const auto sounds = s.PlayedSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Capsule_x10_Opening"),
                  c.amounts.size() > 1 ? 1 : 0);
        // The money is compared after the popup has been dismissed, so a credit made as late as
        // the OK press would be caught too.
        ASSERT_TRUE(s.SettleRewards());
        EXPECT_EQ(*s.user->gameMoney, before) << "a list of amounts is never credited";
        EXPECT_EQ(s.cloudSaves, 0);
    }
}

// UpdateData has an overload for a boost row, a pack row and a plain icon index. With a row the
// line comes from the row, as scale 3 gives "획득 번개 x3". With an index it is the second string
// passed in.
TEST(RewardPopups, TheItemPopupShowsTheLineAndTheIconOfEachKind) {
    using Resources = Velk::Sdb::VelkGameResources;
    struct Case {
        const char* name;
        std::function<void(RewardItemPopup&)> fill;
        const char* line;
        // Takes the resource table as an argument, because the cases are written before the scene
        // that the table is looked up under.
        std::function<std::string(const Resources&)> icon;  // "" when none shows
    };
    // The case callbacks capture both rows by reference, so the rows must live until the loop
    // ends.
    Velk::Sdb::LightningInfo boost;
    boost.lightningScale = 3;
    Velk::Sdb::EfpInfo pack;
    pack.moneySpriteIndex = 1;
    pack.showMoneyAmount = "매일 3000만냥";
    const Case cases[] = {
        {"a lightning boost",
         [&](RewardItemPopup& p) {
             p.UpdateData({"번개 부스터", ""}, boost);
         },
         "획득 번개 x3", [](const Resources& r) { return r.GetLightningBoostSprites(3); }},
        {"a money pack",
         [&](RewardItemPopup& p) {
             p.UpdateData({"골드 플러스", ""}, pack);
         },
         "매일 3000만냥", [](const Resources& r) { return r.GetDailyGetMoneySprite(1); }},
        {"the insurance",
         [](RewardItemPopup& p) {
             p.UpdateData({"올인 보험", "보험 가입 완료"}, 0);
         },
         "보험 가입 완료", [](const Resources& r) { return r.GetRewardItemIconSprite(0); }},
        {"an item the table lacks",
         [](RewardItemPopup& p) {
             p.UpdateData({"?", "없는 아이템"}, 99);
         },
         "없는 아이템", [](const Resources&) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubScene s;
        // Must exist before the popup is filled, or the message about the missing icon could be
        // logged before anything listens.
        ZanpoTest::LogCapture log;
        const Money money = *s.user->gameMoney;
        c.fill(*PopupManager2::Instance()->ShowPopup<RewardItemPopup>(0.0f));
        ASSERT_TRUE(s.StepUntilShowing("RewardItemPopup"));
        const RewardItemPopup& item = *s.popups.rewardItem;
        EXPECT_EQ(item.boostText->text(), c.line);
        const std::string path = c.icon(*DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Resources>());
        // "a/b/c" gives "c". Without a slash rfind returns npos, npos + 1 wraps to 0 and the whole
        // text is kept, so an empty path stays empty.
        const std::string icon = path.substr(path.rfind('/') + 1);  // a sprite is named by its file
        const Runtime::Image& image = *item.boostIconImage;
        // A disabled image and an image without a sprite both count as no icon, which matches the
        // empty path of the last case.
        EXPECT_EQ(image.enabled() && image.sprite() ? image.sprite()->name() : "", icon);
        // The message must appear once for index 99 and not at all for the kinds that have an
        // icon.
        EXPECT_EQ(log.Count("no icon for item 99", false), icon.empty() ? 1 : 0) << log.Joined();
        EXPECT_EQ(*s.user->gameMoney, money);
        EXPECT_EQ(s.cloudSaves, 0) << "an item reward changes nothing in the record";
    }
}

}  // namespace
