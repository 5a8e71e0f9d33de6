#pragma once

#include "base/RandomUtil.h"
#include "gostop/cards/ListExtensions.h"

namespace Zanpo::Ingame::Engine {

template <typename List>
void AllCardGenerateManager::ShuffleDeck(List& list) {
    auto& random = DEZoveDaz::Util::Random::RandomUtil::Get(TestRandomType::CardShuffle);
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = random.Next(n);
        --n;
        using std::swap;
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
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
