#pragma once

// Enumerations the hub's tables are keyed by, with their member names as the tables write them.

#include <array>
#include <string_view>
#include <utility>

namespace Velk::Sdb {

enum class GemType { Gem = 0, BonusGem = 1, DailyGem = 2 };
// The kind of a money pack.
enum class MoneyType { Money = 0, BonusMoney = 1, DailyMoney = 2 };
enum class CapsuleType { FreeCapsule = 0, GoldCapsule = 1, VIPCapsule = 2 };
enum class ButtonColor {
    Beige = 0,
    Blue = 1,
    Green = 2,
    Brown = 3,
    Yellow = 4,
    Orange = 5,
    Pink = 6,
    Red = 7
};

constexpr std::array<std::pair<GemType, std::string_view>, 3> EnumMembers(GemType) {
    return {{{GemType::Gem, "Gem"}, {GemType::BonusGem, "BonusGem"}, {GemType::DailyGem, "DailyGem"}}};
}
constexpr std::array<std::pair<MoneyType, std::string_view>, 3> EnumMembers(MoneyType) {
    return {{{MoneyType::Money, "Money"},
             {MoneyType::BonusMoney, "BonusMoney"},
             {MoneyType::DailyMoney, "DailyMoney"}}};
}
constexpr std::array<std::pair<CapsuleType, std::string_view>, 3> EnumMembers(CapsuleType) {
    return {{{CapsuleType::FreeCapsule, "FreeCapsule"},
             {CapsuleType::GoldCapsule, "GoldCapsule"},
             {CapsuleType::VIPCapsule, "VIPCapsule"}}};
}
constexpr std::array<std::pair<ButtonColor, std::string_view>, 8> EnumMembers(ButtonColor) {
    return {{{ButtonColor::Beige, "Beige"},
             {ButtonColor::Blue, "Blue"},
             {ButtonColor::Green, "Green"},
             {ButtonColor::Brown, "Brown"},
             {ButtonColor::Yellow, "Yellow"},
             {ButtonColor::Orange, "Orange"},
             {ButtonColor::Pink, "Pink"},
             {ButtonColor::Red, "Red"}}};
}

}  // namespace Velk::Sdb

namespace Velk::Character {

// The walking characters of the map.
enum class CharacterType { Monkey = 0, Bird = 1, Rabbit = 2 };

constexpr std::array<std::pair<CharacterType, std::string_view>, 3> EnumMembers(CharacterType) {
    return {{{CharacterType::Monkey, "Monkey"},
             {CharacterType::Bird, "Bird"},
             {CharacterType::Rabbit, "Rabbit"}}};
}

}  // namespace Velk::Character

namespace Velk::UI {

// A building's state in the building list: the next one to buy, owned, or a later one.
enum class BuildingCellType { CanBuy = 0, Having = 1, Locked = 2 };

constexpr std::array<std::pair<BuildingCellType, std::string_view>, 3> EnumMembers(BuildingCellType) {
    return {{{BuildingCellType::CanBuy, "CanBuy"},
             {BuildingCellType::Having, "Having"},
             {BuildingCellType::Locked, "Locked"}}};
}

}  // namespace Velk::UI
