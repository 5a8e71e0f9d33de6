/*
 * Supplies records that mix plain values, wrapped values, pointers, optionals, lists and an enum,
 * so tests can tell how each kind is read, defaulted and written. Each record names its fields in
 * a static VisitFields, and one visitor call walks them all, nested records included.
 */
#pragma once

// Small records of the shapes the save records have, for the tests of the text form and the store.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "foundation/save/IDataBase.h"
#include "foundation/save/SaveType.h"

namespace SaveTest {

using DEZoveDaz::Data::SaveType;
using DEZoveDaz::Util::DateTime;

enum class Streak { None = 0, WinStreak = 1, LoseStreak = 2 };

// The parameter only selects the overload for this enum. Text uses these names, so "Bogus" makes a
// record unreadable.
constexpr std::array<std::pair<Streak, std::string_view>, 3> EnumMembers(Streak) {
    return {{{Streak::None, "None"}, {Streak::WinStreak, "WinStreak"}, {Streak::LoseStreak, "LoseStreak"}}};
}

struct Amount {
    std::vector<int> unitList{0};
    bool isMinus = false;

    // Self is deduced, so the same list serves a const record and one being filled.
    template <class Self, class V>
    static void VisitFields(Self& self, V& v) {
        v("unitList", self.unitList);
        v("isMinus", self.isMinus);
    }
    bool operator==(const Amount&) const = default;
};

struct Boost {
    int boostIndex = 0;
    int lightningScale = 1;

    template <class Self, class V>
    static void VisitFields(Self& self, V& v) {
        v("boostIndex", self.boostIndex);
        v("lightningScale", self.lightningScale);
    }
    bool operator==(const Boost&) const = default;
};

struct Profile : DEZoveDaz::Data::IDataBase {
    // Can be null, unlike ledger below; a null in the text takes the default record's object.
    std::shared_ptr<Amount> gameMoney = std::make_shared<Amount>(Amount{{0, 30}, false});
    SaveType<int> diamond{0};
    SaveType<bool> isFirstAccessGame{true};
    SaveType<std::string> userName{""};
    SaveType<Streak> streak{Streak::None};
    std::vector<int> haveBuildingIndexList;
    DateTime nextCanEarnMoneyTime{2024, 1, 1, 9, 0, 0};
    int plainCount = 0;
    Amount ledger;
    std::optional<Boost> lightningBoostData;

    // A new field must be added here too, or visitors will not see it.
    template <class Self, class V>
    static void VisitFields(Self& self, V& v) {
        v("gameMoney", self.gameMoney);
        v("diamond", self.diamond);
        v("isFirstAccessGame", self.isFirstAccessGame);
        v("userName", self.userName);
        v("streak", self.streak);
        v("haveBuildingIndexList", self.haveBuildingIndexList);
        v("nextCanEarnMoneyTime", self.nextCanEarnMoneyTime);
        v("plainCount", self.plainCount);
        v("ledger", self.ledger);
        v("lightningBoostData", self.lightningBoostData);
    }
};

struct Outcome : DEZoveDaz::Data::IDataBase {
    // Empty means no result yet, which differs from Streak::None.
    std::optional<Streak> result;

    template <class Self, class V>
    static void VisitFields(Self& self, V& v) {
        v("result", self.result);
    }
};

}  // namespace SaveTest
