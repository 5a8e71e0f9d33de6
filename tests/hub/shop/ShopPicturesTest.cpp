// The shop on its three filled tabs and the offer carousel, drawn by the engine (software renderer, Nanum
// fonts) over a plain hub-green background, compared with golden PNGs at 960 x 540.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HubPopupTestSupport.h"
#include "ShopTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "records/ZanpoGlobalValue.h"
#include "support/GoldenImage.h"

namespace {

using ShopTest::ShopScene;
using Velk::Popup::ShopSectionType;

// The member order matters. The initializer of s passes the address of view to be filled, so view
// must come first; declared later, its own nullptr would overwrite the pointer. The fonts come
// before the scene and are released after it.
struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    ShopScene s{{960, 540}, HubPopupTest::DrawOverGreen(&view)};
};

TEST(ShopPictures, TheShopOnEachFilledTab) {
    struct Case {
        ShopSectionType tab;
        const char* golden;
    } cases[] = {{ShopSectionType::EffectivePack, "shop_money_packs"},
                 {ShopSectionType::Gems, "shop_gem_packs"},
                 {ShopSectionType::Items, "shop_items"}};
    for (const Case& c : cases) {
        Drawn d;
        // A fixed record keeps the pictures repeatable: 120 gems, and boost 1 running at 4 of 10
        // matches, which the items tab draws.
        d.s.user->diamond.val = 120;
        d.s.user->lightningBoostData = Data::LightningBoostData{1, 3, 4, 10};
        ASSERT_TRUE(d.s.OpenShop(c.tab));
        // This is time on the virtual clock, so each run captures the same moment after opening.
        d.s.h.StepSeconds(0.5);
        EXPECT_TRUE(ZanpoTest::MatchesGoldenImage(std::string("tests/hub/shop/golden/") + c.golden + ".png",
                                                  d.view->Capture()))
            << c.golden;
    }
}

TEST(ShopPictures, TheCarouselOnItsSecondPage) {
    Drawn d;
    // Counted from 0, so 1 is the second page; it is set before the popup shows.
    d.s.user->curShowIndex.val = 1;
    ASSERT_TRUE(d.s.ShowAndWait(Velk::Popup::StartEventPopup::kName));
    d.s.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/shop/golden/carousel.png", d.view->Capture()));
}

TEST(ShopPictures, TheCarouselOnTheInvitationPage) {
    const Zanpo::LoginType previous = Zanpo::ZanpoGlobalValue::loginType;
    // Set before Drawn builds the carousel. The inner block destroys the scene before the old
    // login type returns.
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Federation;
    {
        Drawn d;
        d.s.user->userName.val = "잔포왕";
        d.s.popups.startEvent->UpdateByEventData();
        d.s.popups.startEvent->SetForceLastIndex();
        ASSERT_TRUE(d.s.ShowAndWait(Velk::Popup::StartEventPopup::kName));
        d.s.h.StepSeconds(0.5);
        EXPECT_TRUE(
            ZanpoTest::MatchesGoldenImage("tests/hub/shop/golden/carousel_invite.png", d.view->Capture()));
    }
    Zanpo::ZanpoGlobalValue::loginType = previous;
}

}  // namespace
