// The hub popups drawn by the engine (software renderer, Nanum fonts) over the district's grass. One is
// compared with a golden PNG at 960 x 540 (the 1920 x 1080 design at half size): ten gold capsules opened,
// their amounts and total in the coin popup. With ZANPO_POPUP_PICTURES=1 every popup is also written at
// 1920 x 1080 to build/<preset>/hub-popup-pictures/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "HubPopupsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/ui/PopupManager2.h"
#include "support/GoldenImage.h"

namespace {

using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Velk::Popup::DailyGiftData;
using Velk::Popup::GiftMoneyType;
using ZIDer::Popup::PopupManager2;

// Colour channels run from 0 to 1, so each byte value is divided by 255; 148 becomes about 0.58.
constexpr Runtime::Color kGrass{96 / 255.0f, 148 / 255.0f, 76 / 255.0f, 1.0f};

// The member order matters. Fonts and the random source must be in place before the scene is
// built, and `view` must come before `s`: the scene's constructor runs the callback that sets
// `view`, and a later initializer would put it back to null.
struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    // A fixed seed makes the capsule draws the same on each run; without it the amounts in the
    // golden picture would change.
    DEZoveDaz::Util::SeededRandomSource random{11};
    DEZoveDaz::Util::ScopedRandomSource useRandom{random};
    Runtime::Sdl::OffscreenView* view = nullptr;
    HubScene s;

    explicit Drawn(Runtime::Vector2 screen)
        : s(screen, [this](Runtime::World& w) -> std::shared_ptr<void> {
              auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
              view = v.get();
              // Created before the popup root is built, with a canvas of its own to hold the grass
              // behind the popups.
              Runtime::GameObject& ground = w.CreateUiObject("Ground");
              ground.AddComponent<Runtime::Canvas>();
              ground.AddComponent<Runtime::CanvasScaler>();
              ground.AddComponent<Runtime::Image>().SetColor(kGrass);
              // The scene keeps this pointer as its attachment and releases it before the world
              // goes, so the raw `view` is valid for as long as the scene lives.
              return v;
          }) {}
};

struct Picture {
    const char* name;
    std::function<void(HubScene&)> show;
};

void Show(HubScene& s, const char* popup, double seconds) {
    PopupManager2::Instance()->ShowPopup(popup, 0.0f);
    s.StepUntilShowing(popup);
    // Being listed as showing is only the start, so the extra seconds let the popup's animation
    // move on to the moment wanted.
    s.h.StepSeconds(seconds);
}

// Each entry brings its popup to a fixed amount of game time after it is listed, so the same frame
// is drawn on each run however fast the machine is.
const Picture kPictures[] = {
    {"capsule_ten_gold",
     [](HubScene& s) {
         // Gems must be there first, since opening capsules is paid from this balance.
         s.user->diamond.val = 1000;
         s.popups.gachaSection->OnPressedGoldCapsule(10);
         s.StepUntilShowing("RewardCoinPopup");
         s.h.StepSeconds(2.0);
     }},
    {"capsule_opening",
     [](HubScene& s) {
         s.user->diamond.val = 1000;
         s.popups.gachaSection->OnPressedVipCapsule(10);
         s.StepUntilShowing("OpenCapsulePopup");
         // Stops 0.75 s after the capsule popup is listed, while the entry above goes on until the
         // coin popup.
         s.h.StepSeconds(0.75);
     }},
    {"reward_coin",
     [](HubScene& s) {
         PopupManager2::Instance()->ShowPopup<Velk::Popup::RewardCoinPopup>(0)->UpdateData(
             Won(3 * HubPopupsTest::kEok), true);
         s.StepUntilShowing("RewardCoinPopup");
         s.h.StepSeconds(1.0);
     }},
    {"reward_gem",
     [](HubScene& s) {
         PopupManager2::Instance()->ShowPopup<Velk::Popup::RewardGemPopup>(0)->UpdateData(120, 3, true);
         s.StepUntilShowing("RewardGemPopup");
         s.h.StepSeconds(1.0);
     }},
    {"reward_item_boost",
     [](HubScene& s) {
         PopupManager2::Instance()->ShowPopup<Velk::Popup::RewardItemPopup>(0)->UpdateData(
             {"번개 부스터", ""}, s.Setting().GetLightningInfo(1));
         s.StepUntilShowing("RewardItemPopup");
         s.h.StepSeconds(1.0);
     }},
    {"capsule_event", [](HubScene& s) { Show(s, "CapsuleEventPopup", 0.6); }},
    {"daily_gift_money",
     [](HubScene& s) {
         Data::MoneySubscribeData sub;
         sub.subName = "골드 플러스";
         sub.dailyMoney = Won(3000 * kMan);
         sub.endDailyMoneyTime = s.clock.Now().AddDays(30);
         // Shown directly instead of through the waiting queue, as the picture needs only this one
         // popup.
         PopupManager2::Instance()->ShowPopup<Velk::Popup::DailyGiftPopup>(0)->UpdateData(
             DailyGiftData{GiftMoneyType::Gold, sub.subName, sub.endDailyMoneyTime}, sub.dailyMoney, 0, sub);
         s.StepUntilShowing("DailyGiftPopup");
         s.h.StepSeconds(0.5);
     }},
    {"daily_gift_gems",
     [](HubScene& s) {
         Data::GemSubscribeData sub;
         sub.dailyGem = 20;
         sub.endDailyGemTime = s.clock.Now().AddDays(30);
         PopupManager2::Instance()->ShowPopup<Velk::Popup::DailyGiftPopup>(0)->UpdateData(
             DailyGiftData{GiftMoneyType::Diamond, "VIP 패키지", sub.endDailyGemTime}, 20, 0, sub);
         s.StepUntilShowing("DailyGiftPopup");
         s.h.StepSeconds(0.5);
     }},
    {"free_refill", [](HubScene& s) { Show(s, "FreeRefillPopup", 0.5); }},
    {"coin_event",
     [](HubScene& s) {
         *s.user->gameMoney = Won(200 * kMan);
         Show(s, "CoinEventPopup", 0.5);
     }},
    {"coin_event_claim", [](HubScene& s) { Show(s, "CoinEventClaimPopup", 0.5); }},
    {"earn_money_event",
     [](HubScene& s) {
         // Gives the player five buildings, so that the offer has rent to show.
         s.user->haveBuildingIndexList = {0, 1, 2, 3, 4};
         Show(s, "EarnMoneyEventPopup", 0.8);
     }},
    {"success_earn_money",
     [](HubScene& s) {
         PopupManager2::Instance()->ShowPopup<Velk::Popup::SuccessEarnMoneyPopup>(0)->UpdateData(3);
         s.StepUntilShowing("SuccessEarnMoneyPopup");
         s.h.StepSeconds(0.5);
     }},
    {"capsule_section",
     [](HubScene& s) {
         // The capsule section is not opened through PopupManager2, so it is switched on, prepared
         // and shown by hand, in that order.
         s.popups.gachaSection->gameObject().SetActive(true);
         s.popups.gachaSection->PreInit();
         s.popups.gachaSection->Show();
         s.h.StepSeconds(0.5);
     }},
};

// An unknown name throws, which fails the test at once instead of drawing a wrong picture. The
// comparison is by content because `name` is a std::string.
const Picture& Find(const std::string& name) {
    for (const Picture& p : kPictures) {
        if (name == p.name)
            return p;
    }
    throw std::out_of_range(name);
}

TEST(HubPopupPictures, EveryPopupAtTheDesignSizeWhenAsked) {
    const char* asked = std::getenv("ZANPO_POPUP_PICTURES");
    // The null check has to come first, because building a std::string from a null pointer is
    // undefined. Any value other than exactly 1 skips the test too.
    if (asked == nullptr || std::string(asked) != "1")
        GTEST_SKIP() << "set ZANPO_POPUP_PICTURES=1 to write the pictures";
    const std::filesystem::path folder = std::filesystem::path(ZANPO_BINARY_DIR) / "hub-popup-pictures";
    std::filesystem::create_directories(folder);
    for (const Picture& p : kPictures) {
        // A new scene for each picture restarts the random source at the same seed and gives a new
        // save record, so a picture does not depend on those drawn before it.
        Drawn d({1920, 1080});
        p.show(d.s);
        // EXPECT lets the loop go on, so one failed write does not stop the remaining pictures.
        EXPECT_TRUE(d.view->SavePng((folder / (std::string(p.name) + ".png")).string())) << p.name;
    }
}

TEST(HubPopupPictures, TenGoldCapsulesOpened) {
    Drawn d({960, 540});
    // Uses the same table entry as the full-size pictures, so a change to its gems, count or
    // waiting time also changes what the golden file is compared with.
    Find("capsule_ten_gold").show(d.s);
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/hub/popups/golden/capsule_ten_gold.png", d.view->Capture()));
}

}  // namespace
