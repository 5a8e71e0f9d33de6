#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame::Engine {

// The draw pile: a queue of the 50 cards at most, front = top card. A plain value.
class CardQueue {
public:
    static constexpr int CAPACITY = 50;

    void Clear() { head_ = tail_ = 0; }
    void Enqueue(const ZanpoCard& card) {
        if (tail_ == CAPACITY) {
            if (head_ == 0)
                throw std::length_error("CardQueue is full");
            Compact();
        }
        items_[tail_++] = card;
    }
    // The top card, or none when the pile is empty.
    std::optional<ZanpoCard> TryDequeue() {
        if (head_ == tail_)
            return std::nullopt;
        return items_[head_++];
    }
    int Count() const { return tail_ - head_; }
    bool IsEmpty() const { return head_ == tail_; }
    // The card at offset i from the top.
    const ZanpoCard& operator[](int i) const { return items_[static_cast<std::size_t>(head_ + i)]; }
    const ZanpoCard* begin() const { return items_.data() + head_; }
    const ZanpoCard* end() const { return items_.data() + tail_; }

private:
    void Compact() {
        int n = 0;
        for (int i = head_; i < tail_; ++i)
            items_[static_cast<std::size_t>(n++)] = items_[static_cast<std::size_t>(i)];
        head_ = 0;
        tail_ = static_cast<std::uint8_t>(n);
    }

    std::array<ZanpoCard, CAPACITY> items_{};
    std::uint8_t head_ = 0;
    std::uint8_t tail_ = 0;
};

}  // namespace Zanpo::Ingame::Engine
