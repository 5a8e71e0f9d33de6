// The player panels as the turn manager fills them: the seats' records, their statistics and the
// first-player mark.
#include "match/flow/TurnManager.h"
#include "table/panel/PlayerInfoSlot.h"

namespace Zanpo::Ingame {

// Pushes the turn manager's state out to the player panels; nothing is read back from them. Each
// update finds its panel through SlotOf, which gives null for an index out of range or an empty
// slot, and the callers then skip the drawing.
Client::PlayerInfoSlot* TurnManager::SlotOf(int index) const {
    if (index < 0 || index >= static_cast<int>(_playerInfoSlots.size()))
        return nullptr;
    return _playerInfoSlots[static_cast<std::size_t>(index)].Get();
}

// The seat's record is looked up only once a panel is found, so an index without a panel does
// nothing.
void TurnManager::UpdateUserInformation(int index) {
    if (Client::PlayerInfoSlot* slot = SlotOf(index))
        slot->UpdateUserInfo(_seatInformation.at(static_cast<std::size_t>(index)));
}

void TurnManager::UpdateAllUserInformation() {
    for (const Player& player : _players)
        UpdateUserInformation(player.PlayerIndex);
}

void TurnManager::ClearUserInformation(int index) {
    if (Client::PlayerInfoSlot* slot = SlotOf(index)) {
        slot->ClearUserInfo();
        slot->ClearAllScores();
    }
}

void TurnManager::ClearAllUserInformation() {
    for (const Player& player : _players)
        ClearUserInformation(player.PlayerIndex);
}

// The agent is looked up before the panel, so a bad index throws here even when there is no panel
// to fill.
void TurnManager::UpdatePlayerStatistics(int playerIndex) {
    const Engine::PlayerAgent& agent = _engine->PlayerAgents.at(static_cast<std::size_t>(playerIndex));
    PlayerStatistics statistics;
    statistics.playerIndex = playerIndex;
    // The shown score is a sum: a score of 3 with a bugForTestScore of 4 appears as 7.
    statistics.score = agent.score + agent.bugForTestScore;
    statistics.goCount = agent.goCount;
    statistics.shakingCount = agent.shakingCount;
    statistics.ppukCount = agent.ppukCount;
    statistics.peeCount = agent.GetPeeCount(false);
    if (Client::PlayerInfoSlot* slot = SlotOf(playerIndex))
        slot->UpdateStatistics(statistics);
}

void TurnManager::UpdateAllPlayerStatistics() {
    UpdatePlayerStatistics(_userIndex);
    UpdatePlayerStatistics(_aiIndex);
}

// Every slot is visited so that the old mark goes as the new one appears. An index of -1 clears
// them all.
void TurnManager::UpdateFirstMarkPlayer(int firstPlayerIndex) {
    for (std::size_t i = 0; i < _playerInfoSlots.size(); ++i) {
        if (Client::PlayerInfoSlot* slot = _playerInfoSlots[i].Get())
            slot->UpdateFirstMarkImage(firstPlayerIndex != -1 && static_cast<int>(i) == firstPlayerIndex);
    }
}

// Repeated calls add up, and agent.score itself is not touched.
void TurnManager::AddBugScore(bool isUser, int score) {
    const int seat = isUser ? _userIndex : _aiIndex;
    _engine->PlayerAgents.at(static_cast<std::size_t>(seat)).bugForTestScore += score;
    UpdatePlayerStatistics(seat);
}

}  // namespace Zanpo::Ingame
