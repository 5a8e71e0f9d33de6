/*
 * Builds the real card-game scene around a replaced save store, wall clock and interstitial gate,
 * then drives it through screen presses. The constructor clears process-wide state, prepares save
 * and static data, and loads the scene; the destructor clears that state again, so visits in one
 * process do not leak into each other. A player step offers the frame first to the popups, then to
 * the hand, and advances it if neither was pressed. The PlayTo methods repeat such steps until a
 * condition holds.
 */
#include "TableVisit.h"

#include <algorithm>
#include <map>

#include "BoardGameDriver.h"
#include "TableTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "match/popups/GameResultPopup.h"
#include "match/popups/InterstitialGate.h"
#include "match/popups/SelectFirstPlayerPopup.h"
#include "match/scene/ZanpoScene.h"
#include "match/scene/ZanpoSceneBuilder.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace MatchFlowTest {

using DEZoveDaz::Data::GameDataManager2;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using ZIDer::Popup::PopupManager2;

namespace {

Runtime::HarnessOptions Options(const VisitOptions& o) {
    Runtime::HarnessOptions options;
    options.assetRoot = TableTest::AssetRoot();
    options.frameSeconds = o.frameSeconds;
    options.screenSize = o.screen;
    return options;
}

// These are statics that outlive a visit, so they are reset at both ends of it. The time scale is
// included because a visit can end during fast catch-up, and the next one would otherwise start
// sped up.
void ResetProcessValues() {
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
    Zanpo::ZanpoGlobalValue::autoPutCardCount = 0;
    Zanpo::ZanpoGlobalValue::isSelectedAiDifficulty = false;
    Zanpo::ZanpoGlobalValue::curTestAiDifficulty = Zanpo::Ingame::AIDifficulty::Easy;
    Zanpo::Util::GameUtil::CurSelectedCard.Clear();
    Zanpo::Util::GameUtil::CurChoiceCardData.Clear();
    Zanpo::Util::GameUtil::CurGoAndStopData.Clear();
    Zanpo::Util::GameUtil::CurKookjinData.Clear();
    Runtime::Time::SetTimeScale(1.0f);
}

}  // namespace

// The members are initialised in declaration order, so the store and the clock are in place before
// the harness exists. Destruction runs backwards: the attachment goes before the world it was made
// for.
TableVisit::TableVisit(VisitOptions options)
    : store(options.saveFile.empty() ? Runtime::PreferenceStore::OpenInMemory()
                                     : Runtime::PreferenceStore::OpenFile(options.saveFile)),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      scopedClock(wallClock),
      h(Options(options)) {
    ResetProcessValues();
    GameDataManager2::ResetForTesting();
    // The hook replaces the size-only sprite loader instead of adding to it. What it returns is
    // kept for the whole visit.
    if (options.beforeBuild)
        attachment = options.beforeBuild(h.world());
    else
        TableTest::RegisterSvgSizeLoader(h.world().Resources());
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
    // What the stake list does in the program: the save loaded and the grade of the user's money chosen.
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
    Zanpo::ZanpoScene::RegisterTableTypes();
    // The static tables must be loaded before the next line, which takes the game setting from
    // them to choose the stake.
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common"});
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    int index = 0;
    Zanpo::ZanpoGlobalValue::curBettingInfo =
        setting->GetBettingInfoByYourMoney(*GameDataManager2::GetData<Data::UserData>()->gameMoney, index);
    // The callback captures this visit, so the destructor has to clear the gate before the visit
    // is gone.
    Zanpo::UI::Popup::InterstitialGate::SetGate(
        [this](bool afterGoVelkScene) { gateCalls.push_back(afterGoVelkScene); });
    Zanpo::RegisterZanpoScene(h.world());
    h.LoadScene(Zanpo::SceneNames::ZanpoScene);
    h.Step(2);
}

TableVisit::~TableVisit() {
    Zanpo::UI::Popup::InterstitialGate::SetGate({});
    ResetProcessValues();
    GameDataManager2::ResetForTesting();
}

// Looked up anew at each call; the scene must be loaded, since the result is dereferenced at once.
Zanpo::Ingame::TurnManager& TableVisit::Flow() {
    return *h.world().FindObjectOfType<Zanpo::Ingame::TurnManager>();
}
Zanpo::Ingame::InGameController& TableVisit::Controller() {
    return *h.world().FindObjectOfType<Zanpo::Ingame::InGameController>();
}
Zanpo::Ingame::Client::HwatooBoard& TableVisit::Board() {
    return *h.world().FindObjectOfType<Zanpo::Ingame::Client::HwatooBoard>();
}

bool TableVisit::Showing(const std::string& popupName) const {
    const auto& list = PopupManager2::Instance()->showingPopupList;
    return std::find(list.begin(), list.end(), popupName) != list.end();
}

// Stricter than Showing, which accepts a popup anywhere in the list: this one must be on top,
// fully shown and with no popup actions pending.
bool TableVisit::Ready(const std::string& popupName) const {
    DEZoveDaz::UI::PopupBase* popup = PopupManager2::Instance()->Find(popupName);
    if (popup == nullptr || PopupManager2::Instance()->TopShowingPopup() != popup || !popup->IsShown ||
        !PopupManager2::Instance()->PendingActions().empty())
        return false;
    // A result that was answered is on its way out.
    const auto* result = dynamic_cast<const Zanpo::UI::Popup::GameResultPopup*>(popup);
    return result == nullptr || !result->IsSelected();
}

// Parses the stored text, not the live record, so a change that was never saved shows up as a
// difference. A record without money counts as default Money.
Data::Money TableVisit::SavedMoney() const {
    const std::string text = Runtime::Preferences::Store().GetString("UserData");
    const Data::UserData stored = DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text);
    return stored.gameMoney ? *stored.gameMoney : Data::Money();
}

int TableVisit::SavedMatches() const {
    const std::string text = Runtime::Preferences::Store().GetString("UserData");
    const Data::UserData stored = DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text);
    return stored.winLose ? stored.winLose->GetTotalMatch() : 0;
}

// ---- the person at the table ---------------------------------------------------------------------------

bool Player::PressPopups() {
    // Returns false when no popup here can be answered. The result popup is not handled, so the
    // caller must press its button.
    const std::string root = "PopupCanvas/PopupRoot/";
    if (v_.Ready("SelectFirstPlayerPopup")) {
        const auto* popup = dynamic_cast<Zanpo::UI::Popup::SelectFirstPlayerPopup*>(
            PopupManager2::Instance()->Find("SelectFirstPlayerPopup"));
        // Waits while the draw is already made or still animating. The empty check also keeps Pick
        // from taking a remainder by zero.
        if (popup == nullptr || popup->UserPickIndex() >= 0 || popup->IsAnimating() ||
            popup->LeftIndexList().empty())
            return false;
        const auto& left = popup->LeftIndexList();
        // With cards {0, 2, 5} left and a raw random value of 7, Pick(3) gives 7 % 3 = 1, so
        // CardPos2 is pressed.
        const int index = left[static_cast<std::size_t>(Pick(static_cast<int>(left.size())))];
        return v_.h.Tap(root + "SelectFirstPlayerPopup/Popup/Board/CardPos" + std::to_string(index));
    }
    if (v_.Ready("ChoiceCardPopup")) {
        ++choicesAnswered;
        return v_.h.Tap(root + "ChoiceCardPopup/Popup/CardButton" + std::to_string(Pick(2)));
    }
    if (v_.Ready("AskGoAndStopPopup")) {
        ++goStopAnswered;
        // Go is chosen about one time in three: a raw 9 gives Go, 10 or 11 gives Stop.
        return v_.h.Tap(root + "AskGoAndStopPopup/Popup/" + (Pick(3) == 0 ? "GoButton" : "StopButton"));
    }
    if (v_.Ready("AskKookjinPopup"))
        return v_.h.Tap(root + "AskKookjinPopup/Popup/NoButton");
    if (v_.Ready("AskShakingPopup"))
        return v_.h.Tap(root + "AskShakingPopup/Popup/YesButton");
    return false;
}

bool Player::PressHandCard() {
    Zanpo::Ingame::Client::HwatooBoard& board = v_.Board();
    // Closing this gate rearms touchSeen_, so its next opening counts as a new turn.
    if (!board.canCardTouch || !Zanpo::Util::GameUtil::CurSelectedCard.IsEmpty() ||
        PopupManager2::Instance()->TopShowingPopup() != nullptr) {
        touchSeen_ = false;
        return false;
    }
    if (!touchSeen_) {
        // The start of a turn of the user: the table shows what the rules say.
        touchSeen_ = true;
        ++turnsChecked;
        // Compared before the press, while the board is still untouched by this turn.
        for (const std::string& m :
             BoardTest::CompareWithEngine(board, *board.playerCardManagerList, v_.Engine()))
            mismatches.push_back("turn " + std::to_string(turnsChecked) + ": " + m);
    }
    const auto& hand = board.playerHandCardList[0].cards;
    if (hand.empty())
        return false;
    const Zanpo::Ingame::Client::Hwatoo* view =
        hand[static_cast<std::size_t>(Pick(static_cast<int>(hand.size())))].Get();
    if (view == nullptr)
        return false;
    const Runtime::Vector3 p = view->transform().Position();
    v_.h.TapAt({p.x, p.y});
    // Counts presses sent, whether or not the table accepted the card.
    ++cardsPressed;
    return true;
}

void Player::Step() {
    // An answered popup ends the step, so the hand is not tried as well.
    if (!PressPopups() && !PressHandCard())
        v_.h.Step();
}

bool Player::PlayUntil(const std::function<bool()>& done, double maxSeconds) {
    const double until = Runtime::Time::TimeSinceStart() + maxSeconds;
    while (Runtime::Time::TimeSinceStart() < until) {
        if (done())
            return true;
        Step();
    }
    // The last step may have met the condition just as time ran out, so it is checked once more.
    return done();
}

bool Player::PlayToResult(double maxSeconds) {
    // Returns at once if a result is already up; continue past it before playing the next game.
    return PlayUntil([this] { return v_.Ready("GameResultPopup"); }, maxSeconds);
}

bool Player::PlayToUsersTurn(double maxSeconds) {
    // Stops before the hand is pressed or compared, so this turn is not yet in turnsChecked.
    return PlayUntil([this] { return v_.Board().canCardTouch; }, maxSeconds);
}

}  // namespace MatchFlowTest
