#pragma once

// Small builders for card-game tests: cards by month and position, positions built by placing cards.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "gostop/cards/AllCardGenerateManager.h"
#include "gostop/cards/ZanpoCard.h"

namespace GostopTest {

using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;

// The card of the set at month and position, with its kind and status.
inline ZanpoCard Card(int number, int position) {
    static const AllCardGenerateManager set = [] {
        AllCardGenerateManager s;
        s.MakeAllCards();
        return s;
    }();
    for (const ZanpoCard& card : set.cards) {
        if (card.number == number && card.position == position)
            return card;
    }
    throw std::invalid_argument("no card " + std::to_string(number) + "/" + std::to_string(position));
}

// Both bonus cards: 13/0 is a double pee, 13/1 a triple pee.
inline ZanpoCard Bonus(int position) {
    return Card(ZanpoCard::BONUS_NUMBER, position);
}

inline std::vector<ZanpoCard> Cards(std::initializer_list<std::pair<int, int>> ids) {
    std::vector<ZanpoCard> cards;
    for (auto [number, position] : ids)
        cards.push_back(Card(number, position));
    return cards;
}

// The 50 cards in generation order.
inline AllCardGenerateManager::CardList GenerationOrder() {
    AllCardGenerateManager set;
    set.MakeAllCards();
    return set.cards;
}

// The 50 cards with the months interleaved (0/0 1/0 ... 11/0 0/1 ...), then the bonus cards: no four of a
// month meet anywhere, in a run, a hand or on the table.
inline AllCardGenerateManager::CardList SpreadOrder() {
    AllCardGenerateManager::CardList spread;
    for (int position = 0; position < 4; ++position) {
        for (int month = 0; month < 12; ++month)
            spread.push_back(Card(month, position));
    }
    spread.push_back(Bonus(0));
    spread.push_back(Bonus(1));
    return spread;
}

// A 50-card order in which the given cards stand at the given positions and every other card keeps
// the relative order of base.
inline AllCardGenerateManager::CardList OrderWith(const AllCardGenerateManager::CardList& base,
                                                  const std::vector<std::pair<int, ZanpoCard>>& placed) {
    std::vector<std::optional<ZanpoCard>> slots(static_cast<std::size_t>(base.Count()));
    for (const auto& [index, card] : placed)
        slots.at(static_cast<std::size_t>(index)) = card;
    std::vector<ZanpoCard> rest;
    for (const ZanpoCard& card : base) {
        bool isPlaced = false;
        for (const auto& entry : placed)
            isPlaced = isPlaced || entry.second.IsSame(card);
        if (!isPlaced)
            rest.push_back(card);
    }
    AllCardGenerateManager::CardList order;
    std::size_t next = 0;
    for (auto& slot : slots)
        order.push_back(slot ? *slot : rest.at(next++));
    return order;
}

template <typename List>
std::string Text(const List& cards) {
    std::string text;
    for (const ZanpoCard& card : cards) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(card.number) + "/" + std::to_string(card.position);
    }
    return text;
}

}  // namespace GostopTest
