// The Go banner, the alert of a set one card short and the coong / jjak mark, shown by key through an
// info-text pool as the table shows them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "foundation/ui/InfoTextPool.h"
#include "support/LogCapture.h"
#include "table/mission/TableBanners.h"
#include "table/mission/WidgetTestSupport.h"

namespace {

using DEZoveDaz::UI::InfoTextPool;
using Zanpo::Ingame::Client::AlertDeckInfoTextShowData;
using Zanpo::Ingame::Client::CoongJjakInfoTextShowData;
using Zanpo::Ingame::Client::CoongType;
using Zanpo::Ingame::Client::GoInfoTextShowData;
using Zanpo::Ingame::Effect::AlertDeckInfoText;
using Zanpo::Ingame::Effect::CoongJjakInfoText;
using Zanpo::Ingame::Effect::GoInfoText;
using Zanpo::Ingame::Engine::CardStatus;

// A disabled image reads as "none" even if it still holds a sprite, so the checks see what is
// visible and not what is assigned.
std::string SpriteName(const Runtime::Image& image) {
    return image.enabled() && image.sprite() ? image.sprite()->name() : std::string("none");
}

// A pool set up as the table uses it, over the silent scene. The pool is created in the world of
// s, so s has to be declared first.
struct BannerFixture {
    WidgetTest::WidgetScene s;
    InfoTextPool& pool = s.w.CreateUiObject("InfoTextPool", &s.scene.table).AddComponent<InfoTextPool>();

    BannerFixture() {
        pool.textPoolRoot = s.scene.table.AsRect();
        Zanpo::Ingame::Effect::AddTemplates(pool);
        pool.PreInit();
    }
    // Gives the banner shown last under the key, from the back of the pool's list of banners in
    // use. One must be showing, and T must be the component type of that key's template.
    template <class T>
    T& Shown(const std::string& key) {
        return *dynamic_cast<T*>(pool.PoolOf(key)->PopList.back().Get());
    }
};

TEST(TableBanners, TheGoBannerShowsTheCountSpeaksForTheSeatAndSparksFromTheThirdGo) {
    struct Case {
        bool isUser;
        int goCount;
        const char* voice;
        const char* count;
        const char* word;
        bool sparks;
    };
    // The rows stand on both sides of each switch: no sparks at 2 but sparks at 3, the plain word
    // at 3 but the big one at 5. The voice prefix changes with the seat, Child for the user and
    // Man for the other.
    const Case cases[] = {
        {false, 3, "Man_Go_3", "go_count_3", "go_text", true},
        {true, 2, "Child_Go_2", "go_count_2", "go_text", false},
        {true, 5, "Child_Go_5", "go_count_5", "go_text_big", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        // A new fixture for each row starts with an empty list of played sounds, so the voice
        // counts do not add up across rows.
        BannerFixture f;
        const float total = f.pool.ShowInfoText("Go", GoInfoTextShowData(c.goCount, c.isUser, {960, 600}));
        EXPECT_GT(total, 1.0f);
        GoInfoText& go = f.Shown<GoInfoText>("Go");
        EXPECT_EQ(go.curGoCount, c.goCount);
        EXPECT_EQ(SpriteName(*go.goCountImages.front()), c.count);
        EXPECT_EQ(SpriteName(*go.goTextImages.front()), c.word);
        f.s.StepSeconds(0.45);
        // The voice is delayed: silent at 0.45 s, played exactly once by 0.55 s.
        EXPECT_EQ(f.s.CountSound(c.voice), 0);
        f.s.StepSeconds(0.1);
        EXPECT_EQ(f.s.CountSound(c.voice), 1);
        EXPECT_EQ(go.go3ParticleSystems.front()->IsAlive(), c.sparks);
        // Back to its pool after its time.
        f.s.StepSeconds(total);
        // About 0.55 s had gone before the last step, so stepping the whole duration again runs
        // well past the end of the banner.
        EXPECT_EQ(f.pool.GetInfoTextCount("Go"), 0);
    }
}

// Count pictures run from 1 to 9, so 10 has none: the count image shows nothing and one line is
// logged, while the word still appears in its big form.
TEST(TableBanners, AGoCountBeyondThePicturesShowsNoCountPicture) {
    BannerFixture f;
    ZanpoTest::LogCapture log;
    f.pool.ShowInfoText("Go", GoInfoTextShowData(10, true, {0, 0}));
    GoInfoText& go = f.Shown<GoInfoText>("Go");
    EXPECT_EQ(SpriteName(*go.goCountImages.front()), "none");
    EXPECT_EQ(SpriteName(*go.goTextImages.front()), "go_text_big");
    EXPECT_EQ(log.Count("Out of Index, goCount:10"), 1);
}

// The second alert is raised while the first is still up, and Shown then reads the newer one. It
// must show no picture rather than one left from another set.
TEST(TableBanners, TheAlertShowsThePictureOfItsSetAndASetWithoutOneShowsNone) {
    BannerFixture f;
    f.pool.ShowInfoText("ALERT_DECK", AlertDeckInfoTextShowData(CardStatus::HONG_DAN, {400, 300}));
    EXPECT_EQ(SpriteName(*f.Shown<AlertDeckInfoText>("ALERT_DECK").alertDeckImage), "alert_hongdan");
    // The point given in the data is used as the world position directly, with z at 0.
    EXPECT_EQ(f.Shown<AlertDeckInfoText>("ALERT_DECK").transform().Position(), Runtime::Vector3(400, 300, 0));
    f.pool.ShowInfoText("ALERT_DECK", AlertDeckInfoTextShowData(CardStatus::TWO_PEE, {0, 0}));
    EXPECT_EQ(SpriteName(*f.Shown<AlertDeckInfoText>("ALERT_DECK").alertDeckImage), "none");
}

TEST(TableBanners, TheCoongJjakMarkShowsItsKind) {
    BannerFixture f;
    f.pool.ShowInfoText("COONGJJAK", CoongJjakInfoTextShowData(CoongType::Coong, {0, 0}));
    EXPECT_EQ(SpriteName(*f.Shown<CoongJjakInfoText>("COONGJJAK").coongJjakImage), "coong_mark");
    f.pool.ShowInfoText("COONGJJAK", CoongJjakInfoTextShowData(CoongType::Jjak, {0, 0}));
    EXPECT_EQ(SpriteName(*f.Shown<CoongJjakInfoText>("COONGJJAK").coongJjakImage), "jjak_mark");
    // No frame is stepped between the two calls, so both marks are still in use: the second did
    // not replace the first.
    EXPECT_EQ(f.pool.GetInfoTextCount("COONGJJAK"), 2);
}

}  // namespace
