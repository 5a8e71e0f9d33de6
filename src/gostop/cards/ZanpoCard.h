#pragma once

#include <cstdint>
#include <string>

namespace Zanpo::Ingame::Engine {

// The kind of a card.
enum class PaeType : std::uint8_t {
    PEE = 0,
    KWANG = 1,
    TEE = 2,
    YEOL = 3,
};

// The set a card belongs to.
enum class CardStatus : std::uint8_t {
    NONE = 0,
    GODORI = 1,
    TWO_PEE = 2,
    THREE_PEE = 3,
    CHEONG_DAN = 4,
    HONG_DAN = 5,
    CHO_DAN = 6,
    KOOKJIN = 7,
};

inline constexpr int PAE_TYPE_COUNT = 4;

const char* ToString(PaeType type);
const char* ToString(CardStatus status);

// One card. Cards are small values: every holder keeps its own copy, and two copies name the same card
// when their identity (number, paeType, position) is equal.
class ZanpoCard {
public:
    // The month whose bright makes three brights worth 2 instead of 3.
    static constexpr std::uint8_t BEE_KWANG = 11;
    // The number of the two bonus cards.
    static constexpr std::uint8_t BONUS_NUMBER = 13;
    // No month, slot or card in the engine's byte fields.
    static constexpr std::uint8_t NO_NUMBER = 255;

    // Month 0..11, or 13 for the two bonus cards.
    std::uint8_t number = 0;
    // Kind; only the kookjin card ever changes it.
    PaeType paeType = PaeType::PEE;
    // 0..3 within the month, 0..1 for the bonus cards.
    std::uint8_t position = 0;
    // Set membership.
    CardStatus status = CardStatus::NONE;

    constexpr ZanpoCard() = default;
    constexpr ZanpoCard(std::uint8_t cardNumber, PaeType type, std::uint8_t cardPosition)
        : number(cardNumber), paeType(type), position(cardPosition) {}

    constexpr bool IsBonusCard() const { return number == BONUS_NUMBER; }
    static constexpr bool IsBonusCard(std::uint8_t cardNumber) { return cardNumber == BONUS_NUMBER; }

    constexpr bool IsSame(std::uint8_t cardNumber, PaeType type, std::uint8_t cardPosition) const {
        return number == cardNumber && paeType == type && position == cardPosition;
    }
    constexpr bool IsSame(const ZanpoCard& other) const {
        return IsSame(other.number, other.paeType, other.position);
    }
    constexpr bool IsSameNumber(std::uint8_t cardNumber) const { return number == cardNumber; }
    constexpr bool IsSameStatus(CardStatus cardStatus) const { return status == cardStatus; }

    void ChangePaeType(PaeType type) { paeType = type; }
    void SetCardStatus(CardStatus cardStatus) { status = cardStatus; }

    // "[Card] Num: 3, paeType: PEE, position: 2", for log lines.
    std::string ToString() const;

    // Identity and status equal.
    friend constexpr bool operator==(const ZanpoCard& a, const ZanpoCard& b) {
        return a.IsSame(b) && a.status == b.status;
    }
};

}  // namespace Zanpo::Ingame::Engine
