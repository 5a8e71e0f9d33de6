#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/ui/PopupBase.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/PlayerAgent.h"
#include "table/PlayerCardManager.h"
#include "table/board/BoardSeams.h"
#include "table/board/HwatooBoard.h"

namespace BoardTest {

using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Client::HwatooBoard;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;

// The driver's side: the seats' agents that the mini scores read, and the last landing point.
struct FakeTurnManager : Zanpo::Ingame::Client::ITurnManager {
    std::array<Zanpo::Ingame::Engine::PlayerAgent, 2> agents{Zanpo::Ingame::Engine::PlayerAgent(0),
                                                             Zanpo::Ingame::Engine::PlayerAgent(1)};
    const Zanpo::Ingame::Engine::PlayerAgent* external[2] = {nullptr, nullptr};
    const Zanpo::Ingame::Engine::PlayerAgent& GetPlayerAgent(int playerIndex) const override {
        const auto i = static_cast<std::size_t>(playerIndex);
        return external[i] != nullptr ? *external[i] : agents.at(i);
    }
};

struct FakeMissions : Zanpo::Ingame::Client::IBoardMissionController {
    Zanpo::Ingame::MissionType type = Zanpo::Ingame::MissionType::None;
    std::vector<ZanpoCard> missionCards;
    bool IsMissionCard(const ZanpoCard& card) const override;
    Zanpo::Ingame::MissionType GetCurMissionType() const override { return type; }
};

// One line of the table's event log: a sound played, a banner shown, an effect played, with its time.
struct Event {
    double time;
    std::string text;
};

struct FixtureOptions {
    double frameSeconds = 1.0 / 1024.0;
    // Real sprite loaders are installed by a drawing view; without one, sprites know only their size.
    bool sizeOnlySprites = true;
    Runtime::Vector2 screen{1920.0f, 1080.0f};
    // Runs before the table is built (a drawing view installs its sprite loaders there).
    std::function<void(Runtime::World&)> beforeSetUp;
    // Builds the table's objects under the table object and gives the board; none: TableBoardScene::Build.
    std::function<HwatooBoard&(Runtime::GameObject& table)> buildTable;
    // Runs on the built board right before its PreInit (a hint-mark factory is set there).
    std::function<void(HwatooBoard&)> beforePreInit;
};

// Frames of 1/64 s: for tests that need no fine timing.
inline FixtureOptions CoarseFrames() {
    FixtureOptions o;
    o.frameSeconds = 1.0 / 64.0;
    return o;
}

// A headless world of 1920 x 1080 with the table built on its canvas, the board set up (PreInit) over a
// card set, two pile models, the fake driver and missions, the sound manager on the card game's sounds
// and the effect manager on the table's effects. Records every sound, banner and effect with its time.
class BoardFixture {
public:
    explicit BoardFixture(FixtureOptions options = {});
    ~BoardFixture();

    Runtime::Harness h;
    Runtime::World& w;
    Runtime::GameObject* canvas = nullptr;
    Runtime::GameObject* table = nullptr;
    Runtime::GameObject* effectRoot = nullptr;
    HwatooBoard* board = nullptr;
    Zanpo::Ingame::Engine::AllCardGenerateManager cards;
    std::vector<Zanpo::Ingame::Client::PlayerCardManager> piles{2};
    FakeTurnManager flow;
    FakeMissions missions;
    std::vector<Event> events;

    // Builds the table and runs PreInit (called by the constructor).
    void SetUp();
    double Now() const;
    // Starts the routine on the board and steps until it ends; the seconds it took.
    double Run(Runtime::Routine routine, int maxFrames = 20000);
    void StepSeconds(double seconds) { h.StepSeconds(seconds); }
    // Events whose text starts with the prefix, since the given time.
    std::vector<Event> EventsStartingWith(const std::string& prefix, double since = 0.0) const;
    // The first time of an event with exactly that text at or after `since`; -1 when none.
    double TimeOf(const std::string& text, double since = 0.0) const;
    int Count(const std::string& text) const;

    // A view of the board's deck given a card and laid on a centre slot at once (as the deal leaves it).
    Hwatoo& PutOnFloor(const ZanpoCard& card, int slot);
    // A view given a card and put at the end of a seat's hand, laid out at once.
    Hwatoo& PutInHand(int seat, const ZanpoCard& card);
    // A view given a card and put on a seat's captured piles.
    Hwatoo& PutInPile(int seat, const ZanpoCard& card);

    // The card of the set by identity (its status as the set says).
    ZanpoCard Card(std::uint8_t number, PaeType type, std::uint8_t position) const;

private:
    std::function<HwatooBoard&(Runtime::GameObject&)> buildTable_;
    std::function<void(HwatooBoard&)> beforePreInit_;
    std::unique_ptr<Runtime::PreferenceStore> store_;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore_;
    int sink_ = -1;
};

// The shake question as the board sees it; records what the board hands it and answers nothing by itself.
class ShakeQuestion : public DEZoveDaz::UI::PopupBase, public Zanpo::Ingame::Client::IAskShakingPopup {
public:
    void UpdateData(const ZanpoCard& zanpoCard, int cardSlot,
                    const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) override;
    ZanpoCard card;
    int slot = -1;
    int spriteCount = 0;
    int calls = 0;
};

// Builds the question on a popup root of its own under the fixture's canvas, named "AskShakingPopup", and
// starts the popup manager on that root.
ShakeQuestion& RegisterShakeQuestion(BoardFixture& f);

// World position of a view, as (x, y).
Runtime::Vector2 Pos(const Hwatoo& view);

}  // namespace BoardTest
