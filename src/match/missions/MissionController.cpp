/*
 * Carries one mission at a time from draw to payout. PreInit builds the card sets that Init later
 * draws an index into. Init makes the info object of the chosen type, CheckMission updates it from
 * the engine's state, and GetTotalMultiply turns it into a factor for a seat. Info objects of
 * other mission types are left as they were, so _curMissionType alone decides which one counts.
 * The boards are optional: without them the state advances in the same way and only the display is
 * skipped.
 */
#include "match/missions/MissionController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/engine/ZanpoEngine.h"
#include "playerdata/GameSetting.h"

namespace Zanpo::Ingame {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Engine::PaeType;
using Network::CardEventType;

namespace {

constexpr int kMinMultiply = 2;
constexpr int kMaxMultiply = 9;
// EachJokbo has a fixed factor, so unlike JokBo and JustMultiply it takes nothing from
// GameSetting.
constexpr int kEachJokboMultiply = 2;
constexpr int kMonthCount = 12;

}  // namespace

MissionBoardController* MissionController::Boards() const {
    return missionBoardController.Get();
}

void MissionController::InitMissionJokBos() {
    const auto c = [](int number, PaeType kind, int position) {
        return Card(static_cast<std::uint8_t>(number), kind, static_cast<std::uint8_t>(position));
    };
    using enum PaeType;
    // The order is part of the rules, because Init draws an index into this list. The month entry
    // has to stay last, at index 10, where missionMonthIndexInJokBo points and where the EachJokbo
    // draw does not reach. Card numbers count months from 0, so godori's 1, 3 and 7 are the
    // February, April and August cards.
    _missionJokBoList = {
        {c(1, YEOL, 0), c(3, YEOL, 0), c(7, YEOL, 1)},               // godori
        {c(5, TEE, 1), c(8, TEE, 1), c(9, TEE, 1)},                  // cheong-dan
        {c(0, TEE, 1), c(1, TEE, 1), c(2, TEE, 1)},                  // hong-dan
        {c(3, TEE, 1), c(4, TEE, 1), c(6, TEE, 1)},                  // cho-dan
        {c(3, YEOL, 0), c(7, YEOL, 1), c(11, YEOL, 1)},              // animals of months 3, 7, 11
        {c(1, YEOL, 0), c(6, YEOL, 0), c(11, YEOL, 1)},              // animals of months 1, 6, 11
        {c(5, YEOL, 0), c(6, YEOL, 0), c(9, YEOL, 0)},               // animals of months 5, 6, 9
        {c(0, KWANG, 0), c(2, KWANG, 0), c(10, KWANG, 0)},           // brights of months 0, 2, 10
        {c(2, KWANG, 0), c(7, KWANG, 0)},                            // brights of months 2, 7
        {c(2, KWANG, 0), c(7, KWANG, 0), c(10, KWANG, 0)},           // brights of months 2, 7, 10
        {c(0, KWANG, 0), c(0, TEE, 1), c(0, PEE, 2), c(0, PEE, 3)},  // stands for a month set
    };
    // The four cards of each month in position order, with their kinds as the card set makes them.
    Engine::AllCardGenerateManager cardSet;
    cardSet.MakeAllCards();
    // Replacing the whole list with twelve empty sets keeps a second call from adding the same
    // cards twice.
    _missionJokBoMonthList.assign(kMonthCount, CardSet{});
    for (const Card& card : cardSet.cards) {
        // The number is used as an index below, so cards numbered 12 or higher must not get
        // through.
        if (card.number < kMonthCount) {
            _missionJokBoMonthList[card.number].push_back(card);
        }
    }
    for (CardSet& month : _missionJokBoMonthList) {
        std::sort(month.begin(), month.end(),
                  [](const Card& a, const Card& b) { return a.position < b.position; });
    }
}

void MissionController::PreInit() {
    missionMonthIndexInJokBo = kJokboSetCount - 1;
    InitMissionJokBos();
    _gameSetting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>();
    if (!_gameSetting) {
        Log::Error("MissionController: GameSetting is not loaded; missions use the smallest multiplier");
    }
    // The boards receive this controller only after the card sets and settings are in place, so
    // they can already read them during their own PreInit.
    if (MissionBoardController* boards = Boards()) {
        boards->PreInit(*this);
    } else {
        Log::Error("MissionController: no mission board controller; missions run without boards");
    }
}

void MissionController::Reset() {
    // The info objects and drawn indices stay behind, but with the type at None GetTotalMultiply
    // gives 1 and IsMissionCard gives false.
    _curMissionType = MissionType::None;
    if (MissionBoardController* boards = Boards()) {
        boards->HideAll();
    }
}

int MissionController::DrawMultiply() const {
    return _gameSetting ? _gameSetting->GetMissionMultiply(kMinMultiply, kMaxMultiply) : kMinMultiply;
}

void MissionController::Init(MissionType missionType) {
    const int value = static_cast<int>(missionType);
    // Checked before anything is assigned, so a rejected value leaves the running mission
    // untouched.
    if (value < 0 || value > static_cast<int>(MissionType::EachJokbo)) {
        throw std::out_of_range("missionType");
    }
    _curMissionType = missionType;
    switch (missionType) {
        case MissionType::None:
            break;
        case MissionType::PangPang:
            _pangPangMissionInfo = std::make_shared<PangPangMissionInfo>();
            break;
        case MissionType::JustMultiply:
            _justMultiplyMissionInfo = std::make_shared<JustMultiplyMissionInfo>();
            _justMultiplyMissionInfo->multiply = DrawMultiply();
            break;
        case MissionType::JokBo:
        case MissionType::EachJokbo: {
            const bool jokbo = missionType == MissionType::JokBo;
            _curJokboIndex = EngineRandom::Range(0, jokbo ? kJokboSetCount : kEachJokboSetCount);
            _jokboMultiply = jokbo ? DrawMultiply() : kEachJokboMultiply;
            // A month is drawn only for the month entry: index 10 may give month 3, while index 4
            // gives -1, which tells GetCurMissionJokBo to use the plain list.
            _curMonthMissionIndex =
                _curJokboIndex == missionMonthIndexInJokBo ? EngineRandom::Range(0, kMonthCount) : -1;
            // A new object, so no capture status carries over from the last game. Its cards and
            // statuses are filled by the first CheckMission.
            _jokboMissionInfo = std::make_shared<JokboMissionInfo>();
            break;
        }
    }
    if (MissionBoardController* boards = Boards()) {
        boards->CurMissionType = missionType;
        boards->HideAll();
        // Only this mission's content is final at the start. The boards of the others are updated
        // from CheckMission as cards are taken.
        if (missionType == MissionType::JustMultiply) {
            boards->UpdateBoard(_justMultiplyMissionInfo);
        }
    }
}

// Returns a reference into the lists, which stays good until InitMissionJokBos rebuilds them. With
// index 10 and month 3 it is the four cards of month 3; a month index that does not fit falls
// through to the list entry itself.
const MissionController::CardSet& MissionController::GetCurMissionJokBo() const {
    if (_curJokboIndex == missionMonthIndexInJokBo && _curMonthMissionIndex != -1 &&
        _curMonthMissionIndex >= 0 &&
        _curMonthMissionIndex < static_cast<int>(_missionJokBoMonthList.size())) {
        return _missionJokBoMonthList[static_cast<std::size_t>(_curMonthMissionIndex)];
    }
    // Static, so that the reference returned for an index outside the list, or before the lists
    // are built, does not dangle.
    static const CardSet kNoSet;
    if (_curJokboIndex < 0 || _curJokboIndex >= static_cast<int>(_missionJokBoList.size())) {
        return kNoSet;
    }
    return _missionJokBoList[static_cast<std::size_t>(_curJokboIndex)];
}

void MissionController::ShowCurBoard() {
    if (_curMissionType == MissionType::None) {
        return;
    }
    if (MissionBoardController* boards = Boards()) {
        boards->ShowBoard();
    }
}

// PangPang adds to a running count, so a second call for the same turn step would count it twice.
// The card-set missions work out every status afresh from the captured piles, so repeating the
// call changes nothing there.
void MissionController::CheckMission(const Engine::ZanpoEngine& engine) {
    switch (_curMissionType) {
        case MissionType::None:
        case MissionType::JustMultiply:
            return;
        case MissionType::PangPang: {
            // Both the played card and the flipped card must have matched; a zero in either count
            // ends the check.
            if (!_pangPangMissionInfo || engine.same_card_count_with_player == 0 ||
                engine.same_card_count_with_deck == 0) {
                return;
            }
            const auto& events = engine.flipped_card_event_type;
            const bool ppuk = std::any_of(events.begin(), events.end(), [](CardEventType e) {
                return e == CardEventType::PPUK || e == CardEventType::PPUK_FIRST;
            });
            if (ppuk) {
                Log::Debug("PPUk....");
                return;
            }
            // Seat 1 is the opponent here and any other index counts as the user, while
            // GetTotalMultiply tests for seat 0. The two agree for seats 0 and 1.
            if (engine.currentPlayerIndex == 1) {
                ++_pangPangMissionInfo->otherMultiply;
            } else {
                ++_pangPangMissionInfo->meMultiply;
            }
            if (MissionBoardController* boards = Boards()) {
                boards->UpdateBoard(_pangPangMissionInfo);
            }
            return;
        }
        case MissionType::JokBo:
        case MissionType::EachJokbo: {
            if (!_jokboMissionInfo) {
                return;
            }
            const CardSet& cards = GetCurMissionJokBo();
            // Status i belongs to card i of missionCards, so both vectors must keep the same
            // length and order.
            std::vector<JokboStatus> statuses(cards.size(), JokboStatus::None);
            _jokboMissionInfo->completeMultiply = _jokboMultiply;
            _jokboMissionInfo->missionCards = cards;
            // In seat order: a later seat overwrites an earlier one (a card is only ever in one pile).
            for (std::size_t seat = 0; seat < engine.PlayerAgents.size(); ++seat) {
                for (std::size_t i = 0; i < cards.size(); ++i) {
                    if (engine.PlayerAgents[seat].ExistCardFromFloor(cards[i])) {
                        statuses[i] = seat == 1 ? JokboStatus::OtherGet : JokboStatus::MeGet;
                    }
                }
            }
            _jokboMissionInfo->missionStatus = std::move(statuses);
            if (MissionBoardController* boards = Boards()) {
                boards->UpdateBoard(_jokboMissionInfo);
            }
            return;
        }
    }
    // Each mission type returns above, so this is reached only by a value outside the enum.
    throw std::out_of_range("missionType");
}

// A factor of 1 leaves the result unchanged and stands for no mission, no info or an incomplete
// set. With a JokBo multiplier of 7, the seat holding the whole set gets 7 and the other gets 1.
// JustMultiply ignores the seat, since its factor goes to whoever wins.
int MissionController::GetTotalMultiply(int playerIndex) const {
    switch (_curMissionType) {
        case MissionType::PangPang:
            if (!_pangPangMissionInfo) {
                return 1;
            }
            return playerIndex == 0 ? _pangPangMissionInfo->meMultiply : _pangPangMissionInfo->otherMultiply;
        case MissionType::JokBo:
            return _jokboMissionInfo && _jokboMissionInfo->IsAllComplete(playerIndex == 0) ? _jokboMultiply
                                                                                           : 1;
        case MissionType::JustMultiply:
            return _justMultiplyMissionInfo ? _justMultiplyMissionInfo->multiply : 1;
        case MissionType::EachJokbo:
            return _jokboMissionInfo ? _jokboMissionInfo->GetMultiplyByEach(playerIndex) : 1;
        case MissionType::None:
            return 1;
    }
    return 1;
}

bool MissionController::IsMissionCard(const Card& card) const {
    // The type has to be tested first because _curJokboIndex starts at 0 and keeps its value
    // between games. Without the test, a PangPang game could mark the cards of godori or of an
    // earlier mission.
    if (_curMissionType != MissionType::JokBo && _curMissionType != MissionType::EachJokbo) {
        return false;
    }
    const CardSet& cards = GetCurMissionJokBo();
    return std::any_of(cards.begin(), cards.end(), [&card](const Card& c) { return c.IsSame(card); });
}

}  // namespace Zanpo::Ingame
