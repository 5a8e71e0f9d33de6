#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "base/RandomUtil.h"
#include "gostop/cards/ListExtensions.h"

namespace Zanpo::Ingame::Engine {

template <typename List>
void AllCardGenerateManager::ShuffleDeck(List& list) {
    ShuffleDeck(list, 1);
}

template <typename List>
void AllCardGenerateManager::ShuffleDeck(List& list, int passes) {
    auto& random = DEZoveDaz::Util::Random::RandomUtil::Get(TestRandomType::CardShuffle);
    const std::size_t size = list.size();
    if (size < 2)
        return;
    constexpr std::size_t kPositionRoom = 256;
    if (size > kPositionRoom) {
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t n = size; n > 1; --n) {
                const auto k = static_cast<std::size_t>(random.Next(static_cast<int>(n)));
                using std::swap;
                swap(list[k], list[n - 1]);
            }
        }
        return;
    }
    // The passes move the items' positions; the items follow once at the end.
    std::array<std::uint32_t, kPositionRoom> positions;
    for (std::size_t i = 0; i < size; ++i)
        positions[i] = static_cast<std::uint32_t>(i);
    random.Shuffle(std::span<std::uint32_t>(positions.data(), size), passes);
    const List before = list;
    for (std::size_t i = 0; i < size; ++i)
        list[i] = before[positions[i]];
}

template <typename IndexList>
bool AllCardGenerateManager::CheckFourCard(const IndexList& indexList, const CardList& cardList) {
    std::array<int, 14> counts{};
    for (int index : indexList) {
        if (index < 0 || index >= cardList.Count())
            continue;
        const std::uint8_t number = cardList[static_cast<std::size_t>(index)].number;
        if (number < counts.size() && ++counts[number] >= 4)
            return true;
    }
    return false;
}

}  // namespace Zanpo::Ingame::Engine
