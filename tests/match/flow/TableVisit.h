#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "gostop/engine/ZanpoEngine.h"
#include "match/flow/InGameController.h"
#include "match/flow/TurnManager.h"
#include "records/Money.h"
#include "table/board/HwatooBoard.h"

namespace MatchFlowTest {

struct VisitOptions {
    // A file-backed save (a restart keeps it); empty: an in-memory store.
    std::string saveFile;
    // Runs before the scene is built (a drawing view installs its sprite loaders there).
    std::function<std::shared_ptr<void>(Runtime::World&)> beforeBuild;
    Runtime::Vector2 screen{1920.0f, 1080.0f};
    double frameSeconds = 1.0 / 64.0;
};

// The card-game scene "ZanpoScene" as the program runs it, headless on the virtual clock and an injected
// wall clock: the real scene root, screens, table, match controller, turn manager and popups. The save
// store is in memory or a file; the interstitial gate is replaced by a list of its calls. Sprites know only
// their size unless beforeBuild installs the drawing layer's loaders.
class TableVisit {
public:
    explicit TableVisit(VisitOptions options = {});
    ~TableVisit();

    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    DEZoveDaz::Util::ManualWallClock wallClock;
    DEZoveDaz::Util::ScopedWallClock scopedClock;
    Runtime::Harness h;
    std::shared_ptr<void> attachment;
    std::vector<bool> gateCalls;

    Zanpo::Ingame::TurnManager& Flow();
    Zanpo::Ingame::InGameController& Controller();
    Zanpo::Ingame::Client::HwatooBoard& Board();
    const Zanpo::Ingame::Engine::ZanpoEngine& Engine() { return Flow().GameEngine(); }

    bool Showing(const std::string& popupName) const;
    // The popup is on top of the queue and its show transition is over.
    bool Ready(const std::string& popupName) const;
    Data::Money SavedMoney() const;
    int SavedMatches() const;
};

// Plays the user's side as a person does, by pressing card views and popup buttons only: a random card of
// the hand at each turn, the first-player card, a random one of two cards, yes to a shake, no to the
// kookjin, and go or stop at random. At the start of each of the user's turns the board is compared with
// the rules engine.
class Player {
public:
    Player(TableVisit& visit, std::uint32_t seed) : v_(visit), rng_(seed) {}

    // Steps one frame, pressing what a person would press in it.
    void Step();
    // Plays until `done` holds, checked before every frame (false when maxSeconds of game time pass first).
    bool PlayUntil(const std::function<bool()>& done, double maxSeconds);
    // Plays until the result popup is ready.
    bool PlayToResult(double maxSeconds);
    // Plays until the user's card is awaited (the first-player draw and the deal done).
    bool PlayToUsersTurn(double maxSeconds);

    int cardsPressed = 0;
    int turnsChecked = 0;
    int choicesAnswered = 0;
    int goStopAnswered = 0;
    std::vector<std::string> mismatches;

private:
    bool PressPopups();
    bool PressHandCard();
    int Pick(int count) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(count)); }

    TableVisit& v_;
    std::mt19937 rng_;
    bool touchSeen_ = false;
};

}  // namespace MatchFlowTest
