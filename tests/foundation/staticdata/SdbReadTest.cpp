/*
 * Checks the shared readers that turn JSON values into typed fields, and above all the exact error
 * texts, since those tell an author of tables what to mend. Each reader takes the value and its
 * path; a bad value throws an error that starts with the path, extended by ".name" for a field or
 * "[index]" for an entry. Outcome() turns a read into a string, so that success and each error can
 * be compared in the same way. A small enumeration and an amount type stand in for those of real
 * tables.
 */
#include "foundation/staticdata/SdbRead.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace SdbReadTest {

// Cherry has the value 2, which a test below uses to show that numbers are no substitute for
// names.
enum class Suit { Pine, Plum, Cherry };

// The readers find this function through the namespace of the enumeration, so it must stay beside
// Suit. The argument only selects the overload; its value is not used.
constexpr std::array<std::pair<Suit, std::string_view>, 3> EnumMembers(Suit) {
    return {{{Suit::Pine, "Pine"}, {Suit::Plum, "Plum"}, {Suit::Cherry, "Cherry"}}};
}

// An amount type of the same two fields as the records' money.
struct Amount {
    // Both defaults differ from what the test reads, so a reader that skips a field or appends to
    // the list is noticed: {5, 9999} would become {0, 5, 9999}.
    std::vector<int> unitList{0};
    bool isMinus = true;
};

}  // namespace SdbReadTest

namespace {

namespace Read = DEZoveDaz::NewSdb::Read;
using DEZoveDaz::NewSdb::SdbFieldError;
using nlohmann::json;
using SdbReadTest::Amount;
using SdbReadTest::Suit;

// "loaded" when read() throws nothing, else the error's text.
std::string Outcome(const std::function<void()>& read) {
    // Only field errors become text. Any other exception passes through and fails the test, so a
    // crash in the JSON library cannot pass for a refusal.
    try {
        read();
        return "loaded";
    } catch (const SdbFieldError& e) {
        return e.what();
    }
}

// The two readers differ only in rows with a colon: the strict one refuses it as part of a path
// that is not relative, the other takes it as part of a name. Both refuse a leading slash and a
// backslash. Only a dot in the last part counts as a file extension, so "a.b/c" loads and
// "Sprites/x.png" does not. A trailing slash leaves an empty last part.
TEST(SdbReadTest, ChecksSpriteNamesAndTellsWhetherAColonMayStand) {
    struct Case {
        json value;
        const char* strict;         // Read::Sprite
        const char* colonsAllowed;  // Read::SpriteAllowingColons
    };
    const char* relative = "s: must be a relative resource path with '/' between folders";
    const char* parts = "s: must not hold empty, '.' or '..' parts";
    // clang-format off
    const Case cases[] = {
        {"Sprites/Cards/card_00_0", "loaded", "loaded"},
        {"a.b/c",                   "loaded", "loaded"},  // a dot before the last part is a folder's
        {"Sprites/x:y",             relative, "loaded"},
        {"C:/Sprites/x",            relative, "loaded"},
        {"/Sprites/x",              relative, relative},
        {"Sprites\\x",              relative, relative},
        {"Sprites//x",              parts, parts},
        {"Sprites/./x",             parts, parts},
        {"Sprites/../x",            parts, parts},
        {"Sprites/x/",              parts, parts},
        {"Sprites/x.png",           "s: names a resource without its file extension",
                                    "s: names a resource without its file extension"},
        {"",                        "s: must not be empty", "s: must not be empty"},
        {" \t ",                    "s: must not be empty", "s: must not be empty"},
        {"Sprites/x\ty",            "s: must not hold control characters", "s: must not hold control characters"},
        {7,                         "s: must be a string", "s: must be a string"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the failing row by its JSON text, which also works for the row that is a number.
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(Outcome([&] { Read::Sprite(c.value, "s"); }), c.strict);
        EXPECT_EQ(Outcome([&] { Read::SpriteAllowingColons(c.value, "s"); }), c.colonsAllowed);
    }
}

// Text() refuses blank text while TextOrEmpty() takes it; both refuse control characters. The
// blank check comes first, so " \t" gets a different error from each of them.
TEST(SdbReadTest, TextsMayBeEmptyOnlyWhereSaid) {
    EXPECT_EQ(Read::Text("하수", "t"), "하수");
    EXPECT_EQ(Outcome([] { Read::Text("", "t"); }), "t: must not be empty");
    EXPECT_EQ(Read::TextOrEmpty("", "t"), "");
    // The spaces come back as they were; nothing is trimmed.
    EXPECT_EQ(Read::TextOrEmpty("  ", "t"), "  ");
    EXPECT_EQ(Outcome([] { Read::Text(" \t", "t"); }), "t: must not be empty")
        << "a blank text is told before the tab's control character";
    EXPECT_EQ(Outcome([] { Read::TextOrEmpty(" \t", "t"); }), "t: must not hold control characters");
    // 0x7F is DEL, a control character although it lies above the printable ASCII range.
    EXPECT_EQ(Outcome([] { Read::TextOrEmpty("a\x7F", "t"); }), "t: must not hold control characters");
    EXPECT_TRUE(Read::IsBlank(""));
    EXPECT_TRUE(Read::IsBlank(" \t"));
    EXPECT_FALSE(Read::IsBlank(" \n")) << "a line feed is no blank but a control character";
    // These bytes are the ideographic space U+3000, which looks blank but does not count as such.
    EXPECT_FALSE(Read::IsBlank("\xE3\x80\x80")) << "only spaces and tabs";
    EXPECT_TRUE(Read::HasControlCharacter("a\x1F"));
    // The bytes C2 85 encode U+0085, a control character in Unicode. The check goes by single
    // bytes, and both lie at 0x80 or above.
    EXPECT_FALSE(Read::HasControlCharacter("a \xC2\x85 가")) << "bytes from 0x80 are text";
}

// The two numbers are the smallest and largest count allowed. When they are equal the error says
// "exactly", otherwise it gives the range.
TEST(SdbReadTest, ArraysNameTheirCountAndTheIndexOfABadEntry) {
    const json two = json::array({"a", "b"});
    EXPECT_EQ(Read::Sprites(two, "list", 2, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Outcome([&] { Read::Sprites(two, "list", 3, 3); }), "list: must hold exactly 3 entries");
    EXPECT_EQ(Outcome([&] { Read::Sprites(two, "list", 3, 9); }), "list: must hold 3 to 9 entries");
    // Array() takes the reader for one entry and the noun for the error, so other lists can name
    // what they hold.
    EXPECT_EQ(Outcome([&] { Read::Array(two, "list", 1, 1, Read::Sprite, "sprites"); }),
              "list: must hold exactly 1 sprites");
    EXPECT_EQ(Outcome([] {
                  // The index counts from 0, so "[1]" is the second entry. Its trailing slash is
                  // the fault; "a" before it was read without complaint.
                  Read::Sprites(json::array({"a", "b/", "c"}), "list", 1, 9);
              }),
              "list[1]: must not hold empty, '.' or '..' parts");
    // A count of 0 would be allowed here, so it is the kind of value that is refused and not its
    // size.
    EXPECT_EQ(Outcome([] { Read::Sprites(json::object(), "list", 0, 9); }), "list: must be an array");
}

// Each group is a number from 0 to 9999. Both fields must be present, and isMinus must be false,
// so leaving it out does not count as "not negative".
TEST(SdbReadTest, AmountsAreGroupsOfFourDigitsAndNeverNegative) {
    // 9999 is the largest group allowed; the second row below refuses 10000 just above it.
    const Amount read = Read::Money<Amount>(json{{"unitList", {5, 9999}}, {"isMinus", false}}, "m");
    EXPECT_EQ(read.unitList, (std::vector<int>{5, 9999}));
    EXPECT_FALSE(read.isMinus);
    // clang-format off
    const std::pair<json, const char*> cases[] = {
        {json{{"unitList", json::array()}, {"isMinus", false}}, "m.unitList: must hold at least one group"},
        {json{{"unitList", {1, 10000}}, {"isMinus", false}},    "m.unitList[1]: must lie in 0..9999"},
        {json{{"unitList", {-1}}, {"isMinus", false}},          "m.unitList[0]: must lie in 0..9999"},
        {json{{"unitList", {1}}, {"isMinus", true}},
         "m.isMinus: must be false: amounts of this table are not negative"},
        {json{{"unitList", {1}}},                               "m.isMinus: is missing"},
        {json{{"unitList", {1}}, {"isMinus", false}, {"x", 1}}, "m.x: is not a field of this table"},
        {json{{"unitList", {1.5}}, {"isMinus", false}},         "m.unitList[0]: must be a whole number"},
    };
    // clang-format on
    for (const auto& [value, error] : cases)
        EXPECT_EQ(Outcome([&] { Read::Money<Amount>(value, "m"); }), error) << value.dump();
}

// Map() is given its table of names and the keys it needs, while CompleteEnumMap() takes the names
// from the enumeration and needs every one. Their errors are worded differently too: "known key"
// against "known name".
TEST(SdbReadTest, MapsKeyedByNamesKeepTheWordingOfTheirTable) {
    // The value of Suit{} does not matter; it only picks the overload.
    const auto suits = SdbReadTest::EnumMembers(Suit{});
    // Only Plum is required, so a map without Pine or Cherry still loads.
    auto map = [&](const json& value) {
        return Read::Map<Suit, int>(value, "m", suits, {Suit::Plum}, Read::Int);
    };
    auto complete = [](const json& value) { return Read::CompleteEnumMap<Suit, int>(value, "m", Read::Int); };

    const json all{{"Pine", 1}, {"Plum", 2}, {"Cherry", 3}};
    EXPECT_EQ(map(all), (std::map<Suit, int>{{Suit::Pine, 1}, {Suit::Plum, 2}, {Suit::Cherry, 3}}));
    // Given all three names, both readers yield the same map.
    EXPECT_EQ(complete(all), map(all));
    EXPECT_EQ(map(json{{"Plum", 2}}).size(), 1u) << "only the required keys must be there";

    EXPECT_EQ(Outcome([&] { map(json::array()); }), "m: must be an object");
    EXPECT_EQ(Outcome([&] { complete(json::array()); }), "m: must be an object keyed by member names");
    // Plum is there, so the unknown Maple is the only fault and its error cannot be hidden by a
    // missing entry.
    EXPECT_EQ(Outcome([&] { map(json{{"Plum", 2}, {"Maple", 4}}); }), "m.Maple: 'Maple' is no known key");
    EXPECT_EQ(Outcome([&] {
                  complete(json{{"Plum", 2}, {"Maple", 4}});
              }),
              "m.Maple: 'Maple' is no known name");
    // Pine alone is a valid entry, but the required Plum is missing.
    EXPECT_EQ(Outcome([&] { map(json{{"Pine", 1}}); }), "m: needs the entry Plum");
    // Map() would take these two entries, since they include Plum; the complete map still asks for
    // Cherry.
    EXPECT_EQ(Outcome([&] { complete(json{{"Pine", 1}, {"Plum", 2}}); }), "m: needs the entry Cherry");
    EXPECT_EQ(Outcome([&] {
                  map(json{{"Maple", "x"}});
              }),
              "m.Maple: must be a whole number")
        << "a value is read before its key is looked up";
}

// Names must match exactly, including their case. Enum() reads a value and EnumKey() an object's
// key, and they differ in how they word an unknown name.
TEST(SdbReadTest, EnumerationsAreNamedByTheirMembers) {
    EXPECT_EQ(Read::Enum<Suit>("Cherry", "e"), Suit::Cherry);
    EXPECT_EQ(Outcome([] { Read::Enum<Suit>("cherry", "e"); }), "e: 'cherry' is no known name");
    // 2 is Cherry's number, yet it is refused: a table that held numbers would change its meaning
    // if members were reordered.
    EXPECT_EQ(Outcome([] { Read::Enum<Suit>(2, "e"); }), "e: must be the name of a member");
    EXPECT_EQ(Read::EnumKey<Suit>("Pine", "k"), Suit::Pine);
    EXPECT_EQ(Outcome([] { Read::EnumKey<Suit>("Oak", "k"); }), "k: 'Oak' is no known key");
}

// Every component must be present and no other field may stand beside them. Colour components lie
// in 0..1, while those of a vector may be negative or above 1.
TEST(SdbReadTest, ColoursAndVectorsHoldTheirComponentsOnly) {
    // The alpha is a whole number on purpose: an integer is accepted where a float is wanted.
    const json grey{{"r", 0.5}, {"g", 0.5}, {"b", 0.5}, {"a", 1}};
    EXPECT_EQ(Read::Color(grey, "c"), (DEZoveDaz::NewSdb::ResourceColor{0.5f, 0.5f, 0.5f, 1.0f}));
    // Works on a copy, so that the case below starts from the unchanged grey again.
    json bright = grey;
    bright["g"] = 1.5;
    EXPECT_EQ(Outcome([&] { Read::Color(bright, "c"); }), "c.g: must lie in 0..1");
    json short_ = grey;
    short_.erase("a");
    EXPECT_EQ(Outcome([&] { Read::Color(short_, "c"); }), "c.a: is missing");
    EXPECT_EQ(Read::Vector2(json{{"x", -1}, {"y", 2.5}}, "v"), (DEZoveDaz::NewSdb::SdbVector2{-1.0f, 2.5f}));
    EXPECT_EQ(Outcome([] {
                  // A third component is an error and is not dropped in silence.
                  Read::Vector2(json{{"x", 1}, {"y", 2}, {"z", 3}}, "v");
              }),
              "v.z: is not a field of this table");
}

}  // namespace
