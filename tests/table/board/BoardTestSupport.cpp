/*
 * Puts a whole table in a headless world and gives board tests a way to place cards, run routines
 * and read what the board announced. The constructor resets shared game state, hooks the log and
 * then builds canvas, table, managers and board in that order. From then on matching log lines
 * become timestamped events, which the query methods search by text and time. The card placing
 * methods draw their views from the board's own deck stack, so each call leaves the deck one view
 * shorter.
 */
#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/Time.h"
#include "foundation/effect/EffectManager.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "records/ZanpoGlobalValue.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/board/TableBoardScene.h"
#include "table/effects/TableEffects.h"

namespace BoardTest {

namespace {

// Runs in the constructor's initialiser list, since the harness needs its settings before the
// constructor body starts. The hooks and the sprite choice are handled later, in that body.
Runtime::HarnessOptions Options(const FixtureOptions& o) {
    Runtime::HarnessOptions options;
    options.assetRoot = TableTest::AssetRoot();
    options.frameSeconds = o.frameSeconds;
    options.screenSize = o.screen;
    return options;
}

// The prefix stays in the stored text, so a query has to include it: "Sound: Text_PeeBak", not
// "Text_PeeBak".
bool Recorded(std::string_view line) {
    return line.starts_with("Sound: ") || line.starts_with("Info text: ") || line.starts_with("Effect: ");
}

}  // namespace

// Compares by IsSame, so a test lists mission cards by value. An empty list makes no card a
// mission card.
bool FakeMissions::IsMissionCard(const ZanpoCard& card) const {
    for (const ZanpoCard& c : missionCards) {
        if (c.IsSame(card)) {
            return true;
        }
    }
    return false;
}

// The world reference is bound from the harness, which works because h is declared before w in the
// class.
BoardFixture::BoardFixture(FixtureOptions options) : h(Options(options)), w(h.world()) {
    store_ = Runtime::PreferenceStore::OpenInMemory();
    scopedStore_ = std::make_unique<Runtime::ScopedPreferenceStore>(*store_);
    if (options.sizeOnlySprites) {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    // Hooked up before SetUp, so lines logged while the table is being built are recorded too. The
    // returned id is what the destructor needs to unhook it.
    sink_ = DEZoveDaz::Util::Log::AddSink([this](DEZoveDaz::Util::LogLevel, std::string_view line) {
        if (Recorded(line)) {
            events.push_back({Now(), std::string(line)});
        }
    });
    // These values are static and outlive a fixture; without the reset, one test's selected card
    // or settings would carry over into the next.
    Zanpo::Util::GameUtil::CurSelectedCard.Clear();
    Zanpo::ZanpoGlobalValue::isShowAiCards = false;
    Zanpo::ZanpoGlobalValue::autoPutCardCount = 0;
    if (options.beforeSetUp) {
        options.beforeSetUp(w);
    }
    buildTable_ = std::move(options.buildTable);
    beforePreInit_ = std::move(options.beforePreInit);
    SetUp();
}

// The sink captured this fixture, so it goes first: members are destroyed after this body, and a
// line logged during that time must not reach the events list.
BoardFixture::~BoardFixture() {
    DEZoveDaz::Util::Log::RemoveSink(sink_);
    Zanpo::Util::GameUtil::CurSelectedCard.Clear();
}

void BoardFixture::SetUp() {
    TableTest::RegisterZanpoResources();
    Zanpo::Ingame::Client::CardSpriteManager::PreInit();
    canvas = &w.CreateUiObject("Canvas");
    canvas->AddComponent<Runtime::Canvas>();
    canvas->AddComponent<Runtime::CanvasScaler>();
    table = &w.CreateUiObject("Table", &canvas->transform());
    table->rectTransform()->StretchToParent();
    effectRoot = &w.CreateUiObject("EffectRoot", &canvas->transform());
    effectRoot->rectTransform()->StretchToParent();
    h.Step();  // the canvas takes its size

    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(false, true, true, "Sounds/SFX/Zanpo", "Sounds/BGM",
                                                        "Main", 1.0f, 1.0f);
    {
        // The scope closes right after the build, before the effect manager and the board run
        // their PreInit.
        Runtime::World::BuildScope scope(w);
        board = buildTable_ ? &buildTable_(*table) : &Zanpo::Ingame::Client::TableBoardScene::Build(*table);
    }
    DEZoveDaz::Effect::EffectManager::Instance()->PreInit(
        &effectRoot->transform(), nullptr, std::string(Zanpo::Ingame::Client::TableEffects::kEffectFolder));
    if (beforePreInit_) {
        beforePreInit_(*board);
    }
    // The board receives pointers to the fixture's own driver and missions, so a test can change
    // either one after construction.
    board->PreInit(cards, piles, &flow, &missions);
    h.Step();
}

double BoardFixture::Now() const {
    return Runtime::Time::TimeSinceStart();
}

// The frame limit bounds simulated time: 20000 frames of 1/1024 s are about 19.5 s. Reaching it
// records a test failure but still returns the elapsed time. The closing extra step is not part of
// the returned seconds.
double BoardFixture::Run(Runtime::Routine routine, int maxFrames) {
    const double start = Now();
    Runtime::RoutineHandle handle = board->StartRoutine(std::move(routine));
    for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) {
        h.Step();
    }
    EXPECT_FALSE(handle.IsRunning()) << "the routine did not end";
    const double seconds = Now() - start;
    // One frame more, so that what the routine's last frame logged lies before the next step's start.
    h.Step();
    return seconds;
}

std::vector<Event> BoardFixture::EventsStartingWith(const std::string& prefix, double since) const {
    std::vector<Event> out;
    for (const Event& e : events) {
        if (e.time >= since && e.text.starts_with(prefix)) {
            out.push_back(e);
        }
    }
    return out;
}

double BoardFixture::TimeOf(const std::string& text, double since) const {
    for (const Event& e : events) {
        // Log lines may carry details in brackets after the text. Requiring " (" accepts those but
        // rejects a longer name that merely begins the same way.
        if (e.time >= since && (e.text == text || e.text.starts_with(text + " ("))) {
            return e.time;
        }
    }
    return -1.0;
}

// Has no start time and so includes events from setup and earlier steps; to count what one action
// caused, compare the values before and after it.
int BoardFixture::Count(const std::string& text) const {
    int n = 0;
    for (const Event& e : events) {
        if (e.text == text || e.text.starts_with(text + " (")) {
            ++n;
        }
    }
    return n;
}

// Falls back to a card built from the three values when the set holds no match, so the caller gets
// a usable card either way.
ZanpoCard BoardFixture::Card(std::uint8_t number, PaeType type, std::uint8_t position) const {
    if (const ZanpoCard* c = cards.FindCardOrNull(number, type, position)) {
        return *c;
    }
    return ZanpoCard(number, type, position);
}

// Needs a view left in the deck and a valid slot index. The view is moved first and then added to
// the slot's model, which takes its number from its first card.
Hwatoo& BoardFixture::PutOnFloor(const ZanpoCard& card, int slot) {
    Hwatoo* view = board->deckCardsStack.back().Get();
    board->deckCardsStack.pop_back();
    view->UpdateCard(card, Zanpo::Util::GameUtil::GetHwatooSprite(card), false, false, false);
    const Runtime::Vector3 at = board->GetUiSlotPosition(slot);
    view->SizingAndMoveCard(0.7f, board->floorRoot.Get(), at, 0.0f);
    board->floorUiSlots[static_cast<std::size_t>(slot)].AddCard(*view);
    return *view;
}

Hwatoo& BoardFixture::PutInHand(int seat, const ZanpoCard& card) {
    Hwatoo* view = board->deckCardsStack.back().Get();
    board->deckCardsStack.pop_back();
    view->UpdateCard(card, Zanpo::Util::GameUtil::GetHwatooSprite(card), true, seat == 1, false);
    board->playerHandCardList[static_cast<std::size_t>(seat)].Add(*view);
    // Lays out the hand again after the add, so the new view gets its place. Nothing is sorted
    // here, which keeps the card at the end.
    board->RefreshPlayerHandSlots(seat, 0.0f);
    return *view;
}

// Updates both sides: the pile model that was handed to PreInit, and the view's place under the
// seat's root, at the position for the card's type.
Hwatoo& BoardFixture::PutInPile(int seat, const ZanpoCard& card) {
    Hwatoo* view = board->deckCardsStack.back().Get();
    board->deckCardsStack.pop_back();
    view->UpdateCard(card, Zanpo::Util::GameUtil::GetHwatooSprite(card), false, false, false);
    piles[static_cast<std::size_t>(seat)].Add(*view);
    view->SizingAndMoveCard(seat == 0 ? 0.55f : 0.45f, board->PositionOf(seat)->HwatooRootTrs(),
                            board->GetPlayerLastFloorPosition(seat, card.paeType), 0.0f);
    return *view;
}

// Keeps the latest call's values and just the number of sprites; calls tells a test whether the
// question was asked more than once.
void ShakeQuestion::UpdateData(const ZanpoCard& zanpoCard, int cardSlot,
                               const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) {
    card = zanpoCard;
    slot = cardSlot;
    spriteCount = static_cast<int>(sprites.size());
    ++calls;
}

ShakeQuestion& RegisterShakeQuestion(BoardFixture& f) {
    Runtime::GameObject& root = f.w.CreateUiObject("PopupRoot", &f.canvas->transform());
    root.rectTransform()->StretchToParent();
    auto& popup = DEZoveDaz::UI::BuildPopup<ShakeQuestion>(f.w, root.transform());
    popup.gameObject().SetName("AskShakingPopup");
    // The popup is built and named before the manager starts on its root, and one frame passes
    // before the caller gets it.
    ZIDer::Popup::PopupManager2::Instance()->PreInit({root.rectTransform()}, {});
    f.h.Step();
    return popup;
}

Runtime::Vector2 Pos(const Hwatoo& view) {
    const Runtime::Vector3 p = view.transform().Position();
    return {p.x, p.y};
}

}  // namespace BoardTest
