// The card table of the real scene drawn by the engine (software renderer, Nanum fonts) at half the design
// size, in a seeded visit played by presses, compared with golden PNGs: the deal with the hint marks of the
// user's first turn, a two-card choice, the go/stop question and a result. With ZANPO_TABLE_PICTURES=1 the
// same moments are also written at 1920 x 1080 to build/<preset>/table-pictures/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "TableVisit.h"
#include "base/EngineRandom.h"
#include "engine/Time.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "support/GoldenImage.h"

namespace {

using MatchFlowTest::Player;
using MatchFlowTest::TableVisit;
using MatchFlowTest::VisitOptions;

struct DrawnVisit {
    DEZoveDaz::Util::SeededRandomSource random{2024};
    DEZoveDaz::Util::ScopedRandomSource useRandom{random};
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    std::unique_ptr<TableVisit> v;

    explicit DrawnVisit(Runtime::Vector2 screen) {
        VisitOptions options;
        options.screen = screen;
        options.beforeBuild = [this](Runtime::World& w) -> std::shared_ptr<void> {
            auto made = std::make_shared<Runtime::Sdl::OffscreenView>(w);
            view = made.get();
            return made;
        };
        v = std::make_unique<TableVisit>(options);
    }
};

// Plays the seeded visit by presses and captures each moment the first time it comes (continuing after
// every result), until all four are taken or the time runs out.
std::map<std::string, Runtime::Sdl::PixelImage> CaptureMoments(DrawnVisit& d) {
    std::map<std::string, Runtime::Sdl::PixelImage> shots;
    TableVisit& v = *d.v;
    Player person(v, 17);
    auto take = [&](const std::string& name, double settleSeconds) {
        if (shots.count(name) != 0)
            return false;
        v.h.StepSeconds(settleSeconds);
        shots.emplace(name, d.view->Capture());
        return true;
    };
    const double until = Runtime::Time::TimeSinceStart() + 3600.0;
    while (shots.size() < 4 && Runtime::Time::TimeSinceStart() < until) {
        if (v.Board().canCardTouch && person.turnsChecked == 1 && take("deal_hint_marks", 0.3))
            continue;
        if (v.Ready("ChoiceCardPopup") && take("choice_card", 0.3))
            continue;
        if (v.Ready("AskGoAndStopPopup") && take("go_stop", 0.5))
            continue;
        if (v.Ready("GameResultPopup")) {
            take("result", 1.6);
            v.h.Tap("PopupCanvas/PopupRoot/GameResultPopup/Popup/Content/ContinueButton");
            continue;
        }
        person.Step();
    }
    return shots;
}

TEST(TablePictures, TheDealAChoiceTheGoStopQuestionAndAResult) {
    DrawnVisit d({960, 540});
    const auto shots = CaptureMoments(d);
    for (const char* name : {"deal_hint_marks", "choice_card", "go_stop", "result"}) {
        const auto it = shots.find(name);
        ASSERT_NE(it, shots.end()) << name << " did not come in the seeded visit";
        EXPECT_TRUE(ZanpoTest::MatchesGoldenImage(std::string("tests/match/flow/golden/") + name + ".png",
                                                  it->second))
            << name;
    }
}

TEST(TablePictures, TheSameMomentsAtTheDesignSizeWhenAsked) {
    const char* asked = std::getenv("ZANPO_TABLE_PICTURES");
    if (asked == nullptr || std::string(asked) != "1")
        GTEST_SKIP() << "set ZANPO_TABLE_PICTURES=1 to write the pictures";
    const std::filesystem::path folder = std::filesystem::path(ZANPO_BINARY_DIR) / "table-pictures";
    std::filesystem::create_directories(folder);
    DrawnVisit d({1920, 1080});
    for (const auto& [name, image] : CaptureMoments(d))
        EXPECT_TRUE(image.SavePng((folder / (name + ".png")).string())) << name;
}

}  // namespace
