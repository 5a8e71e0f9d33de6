#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace Zanpo::Ingame::Engine {

// A list with its items stored inline: copying it is a plain copy and it never allocates. The
// capacities of the card game's lists are bounded by the 50 cards, so running out of room is a bug
// and throws std::length_error.
template <typename T, std::size_t N>
class FixedList {
    static_assert(N <= 255, "the size is kept in one byte");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    constexpr FixedList() = default;

    static constexpr std::size_t capacity() { return N; }
    constexpr std::size_t size() const { return size_; }
    constexpr int Count() const { return static_cast<int>(size_); }
    constexpr bool empty() const { return size_ == 0; }

    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& at(std::size_t i) {
        if (i >= size_)
            throw std::out_of_range("FixedList index out of range");
        return items_[i];
    }
    const T& at(std::size_t i) const {
        if (i >= size_)
            throw std::out_of_range("FixedList index out of range");
        return items_[i];
    }
    T& front() { return items_[0]; }
    const T& front() const { return items_[0]; }
    T& back() { return items_[size_ - 1]; }
    const T& back() const { return items_[size_ - 1]; }

    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    const T* data() const { return items_.data(); }

    void push_back(const T& item) {
        if (size_ == N)
            throw std::length_error("FixedList is full");
        items_[size_++] = item;
    }
    // Inserts before index (index == size appends).
    void insert(std::size_t index, const T& item) {
        if (size_ == N)
            throw std::length_error("FixedList is full");
        if (index > size_)
            throw std::out_of_range("FixedList insert position out of range");
        for (std::size_t i = size_; i > index; --i)
            items_[i] = items_[i - 1];
        items_[index] = item;
        ++size_;
    }
    // Removes the item at index; the items after it keep their order.
    void erase_at(std::size_t index) {
        if (index >= size_)
            throw std::out_of_range("FixedList erase position out of range");
        for (std::size_t i = index + 1; i < size_; ++i)
            items_[i - 1] = items_[i];
        --size_;
    }
    void pop_back() {
        if (size_ == 0)
            throw std::out_of_range("FixedList is empty");
        --size_;
    }
    void clear() { size_ = 0; }

    // Index of the first item for which pred holds, or -1.
    template <typename Pred>
    int FindIndex(Pred pred) const {
        for (std::size_t i = 0; i < size_; ++i) {
            if (pred(items_[i]))
                return static_cast<int>(i);
        }
        return -1;
    }

    friend bool operator==(const FixedList& a, const FixedList& b) {
        if (a.size_ != b.size_)
            return false;
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (!(a.items_[i] == b.items_[i]))
                return false;
        }
        return true;
    }

private:
    std::array<T, N> items_{};
    std::uint8_t size_ = 0;
};

}  // namespace Zanpo::Ingame::Engine
