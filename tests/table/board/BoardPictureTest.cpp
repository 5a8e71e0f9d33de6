// The table drawn by the engine while a seeded game is played through the board: the table right after the
// deal and the moment of a bomb as PNG goldens (960 x 540, the design at half size), the table after the
// first capture and the first take-away as scene-tree goldens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BoardGameDriver.h"
#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "engine/sdl/OffscreenView.h"
#include "gostop/engine/GameLoop.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"

namespace {

using namespace BoardTest;

// Finds the first game from `from` on whose seats' policies play a bomb, replaying the driver's seeding.
int FirstSeedWithABomb(int from) {
    struct Watch : Zanpo::Ingame::IGameObserver {
        bool bomb = false;
        void OnStep(const Zanpo::Ingame::Engine::ZanpoEngine& engine, const Zanpo::Ingame::GameStep& step,
                    const Zanpo::Ingame::GameOutcome*) override {
            bomb = bomb || (step.type == Zanpo::Ingame::GameStepType::Play &&
                            engine.card_event_type == Zanpo::Ingame::Network::CardEventType::BOMB);
        }
    };
    for (int seed = from; seed < from + 400; ++seed) {
        DEZoveDaz::Util::Random::RandomUtil::InitRandoms(seed, Zanpo::Ingame::kAllTestRandomTypes, 1000);
        DEZoveDaz::Util::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
        Zanpo::Ingame::RandomPolicy a(static_cast<std::uint64_t>(seed) * 2);
        Zanpo::Ingame::RandomPolicy b(static_cast<std::uint64_t>(seed) * 2 + 1);
        Zanpo::Ingame::Engine::ZanpoEngine engine;
        std::array<Zanpo::Ingame::Network::Player, 2> players{
            Zanpo::Ingame::Network::Player(0, Zanpo::Ingame::Network::PlayerType::HUMAN),
            Zanpo::Ingame::Network::Player(1, Zanpo::Ingame::Network::PlayerType::AI)};
        Watch watch;
        Zanpo::Ingame::GameLoop loop(engine, players, {&a, &b}, {}, &watch);
        loop.PlayGame(seed % 2, Zanpo::Sdb::GameDifficultyType::Normal, false);
        if (watch.bomb) {
            return seed;
        }
    }
    return -1;
}

struct DrawnGame {
    std::unique_ptr<Runtime::Sdl::OffscreenView> view;
    std::unique_ptr<BoardFixture> f;
    explicit DrawnGame(Runtime::Vector2 screen) {
        FixtureOptions o;
        o.frameSeconds = 1.0 / 64.0;
        o.sizeOnlySprites = false;
        o.screen = screen;
        o.beforeSetUp = [this](Runtime::World& w) {
            view = std::make_unique<Runtime::Sdl::OffscreenView>(w);
        };
        f = std::make_unique<BoardFixture>(o);
    }
};

TEST(BoardPicture, ASeededGameWithABombDrawnAtItsKeyMoments) {
    const int seed = FirstSeedWithABomb(1);
    ASSERT_GT(seed, 0);
    DrawnGame g({960.0f, 540.0f});
    BoardGameDriver driver(*g.f);
    driver.onMoment = [&](const std::string& moment) {
        if (moment == "deal" || moment == "bomb") {
            EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/table/board/golden/table_" + moment + ".png",
                                                      g.view->Capture()))
                << moment;
        } else {
            g.f->h.StepSeconds(0.3);
            EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/table/board/golden/table_" + moment + ".txt",
                                                     g.f->h.Dump("Canvas/Table/ShakeObject")))
                << moment;
        }
    };
    driver.Play(seed, seed % 2);
    EXPECT_TRUE(driver.mismatches.empty());
}

// The same game at the full design size, written to build/<preset>/board-frames/ for looking at by hand:
//     zanpo_table_board_picture_tests --gtest_also_run_disabled_tests --gtest_filter=*FullSize*
TEST(BoardPicture, DISABLED_FullSizeFrames) {
    const int seed = FirstSeedWithABomb(1);
    DrawnGame g({1920.0f, 1080.0f});
    BoardGameDriver driver(*g.f);
    const std::string dir = std::string(ZANPO_BINARY_DIR) + "/board-frames";
    std::system(("mkdir -p " + dir).c_str());
    driver.onMoment = [&](const std::string& moment) { g.view->SavePng(dir + "/" + moment + ".png"); };
    driver.Play(seed, seed % 2);
    g.view->SavePng(dir + "/end.png");
}

}  // namespace
