/*
 * Pins down the save format of FastJson in both directions: the exact text it writes, what it
 * accepts when reading, and the kind and message of each error. The tests go from strings and
 * numbers through records and collections to damaged, huge and deeply nested text. Reading is
 * lenient in places, for example with unknown keys, trailing commas in objects and text after the
 * value, and these cases are fixed here as firmly as the strict ones. Shared helpers run tables of
 * cases, and the record types come mostly from the SaveTest namespace.
 */
#include "foundation/save/FastJson.h"

#include <clocale>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestRecords.h"

namespace {

using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::FastJsonError;
using DEZoveDaz::Data::SaveType;
using DEZoveDaz::Util::DateTime;
using Kind = FastJsonError::Kind;
using namespace SaveTest;

std::string Bytes(const char* s, std::size_t n) {
    // The explicit length keeps NUL bytes, where building a string from the pointer alone would
    // stop at the first one.
    return std::string(s, n);
}

// ---- strings ----

TEST(FastJsonString, WriterEscapesAsTheStoredTextsDo) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Characters from U+007F up become u escapes with four upper-case hex digits. Those above
    // U+FFFF need two: U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D give D83D and
    // whose lower ten bits 0x200 give DE00. Each byte that is not valid UTF-8 becomes its own
    // U+FFFD, so C0 80 gives two.
    const Case cases[] = {
        {"", "\"\""},
        {"냥", "\"\\uB0E5\""},
        {"a\nb", "\"a\\nb\""},
        {"a/b", "\"a\\/b\""},
        {"\"\\/\b\f\n\r\t", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\""},
        {"\x01\x1f~", "\"\x01\x1f~\""},  // other control characters stay raw
        {"\x7f", "\"\\u007F\""},
        {"é", "\"\\u00E9\""},
        {"😀", "\"\\uD83D\\uDE00\""},           // a surrogate pair
        {"\xED\xA0\x80", "\"\\uD800\""},       // a lone surrogate kept from an earlier read
        {"\xff", "\"\\uFFFD\""},               // not UTF-8
        {"\xC0\x80", "\"\\uFFFD\\uFFFD\""},    // an overlong form is not UTF-8 either
        {"a\xE2\x82", "\"a\\uFFFD\\uFFFD\""},  // cut inside a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(FastJson::Serialize(c.in), c.out) << c.in;
}

TEST(FastJsonString, ReaderDecodesEscapesAndTakesEverythingElseRaw) {
    struct Case {
        std::string in;
        std::string out;
    };
    // An escape letter outside the known set is judged by its place relative to lower-case u: a
    // capital U comes before it, so it yields code 0 and the digits 0041 stay as plain text. That
    // expected literal is split because an octal escape takes up to three digits; joined, it would
    // read as NUL followed by only 41.
    const Case cases[] = {
        {"\"\\uB0E5\"", "냥"},
        {"\"\\ub0e5\"", "냥"},
        {"\"a\\nb\"", "a\nb"},
        {"\"a\\/b\"", "a/b"},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t"},
        {"\"한\x01\"", "한\x01"},         // raw non-ASCII and control characters
        {"\"\\uZZZZ\"", Bytes("\0", 1)},  // a non-hex digit counts as 0
        {"\"\\a\"", Bytes("\0", 1)},      // unknown letters below u give code 0
        {"\"\\U0041\"", Bytes("\0"
                              "0041",
                              5)},
        {"\"\\v\\z\\~x\"", "x"},  // letters above u give nothing
        {"\"\\한x\"", "x"},       // and so does a character above u
        {"\"x\\u12", "x"},        // too short for an escape: the string ends
        {"\"\\uD83D\\uDE00\"", "😀"},
        {"\"\\uD800x\"", "\xED\xA0\x80x"},  // lone surrogates are kept
        {"\"\\uDC00\\uD800\"", "\xED\xB0\x80\xED\xA0\x80"},
        {"\"\\uD800\"", "\xED\xA0\x80"},
        {" \t\r\n\"a\" trailing text", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FastJson::Deserialize<std::string>(c.in), c.out) << c.in;
}

TEST(FastJsonString, WrittenTextReadsBackToTheSameString) {
    // Covers plain, escaped, control and non-ASCII text, lone surrogates, and a long plain run
    // that ends in a character needing an escape.
    const std::string samples[] = {"",
                                   "냥",
                                   "a\nb",
                                   "\x01",
                                   "😀 천만냥",
                                   "\xED\xA0\x80",
                                   "\xED\xB0\x80z",
                                   "\"\\/\b\f\n\r\t",
                                   std::string(1000, 'q') + "끝"};
    for (const auto& s : samples) {
        const std::string text = FastJson::Serialize(s);
        // The loop variable is unsigned because plain char may be signed; a byte such as 0xED
        // would then be negative and pass the check.
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << "written text must be ASCII: " << text;
        EXPECT_EQ(FastJson::Deserialize<std::string>(text), s) << text;
    }
}

// ---- integers ----

template <class T>
struct IntCase {
    const char* text;
    T value;
};

template <class T>
void ExpectReads(const std::vector<IntCase<T>>& cases) {
    // The type parameter selects the reader under test, so each integer width is checked against
    // its own limits.
    for (const auto& c : cases)
        EXPECT_EQ(FastJson::Deserialize<T>(c.text), c.value) << c.text;
}

template <class T>
void ExpectFails(const std::vector<std::pair<const char*, Kind>>& cases) {
    for (const auto& [text, kind] : cases) {
        try {
            (void)FastJson::Deserialize<T>(text);
            // Records the failure and goes on with the next case. An exception of another type is
            // not caught here and fails the test.
            ADD_FAILURE() << "no error for " << text;
        } catch (const FastJsonError& e) {
            EXPECT_EQ(e.GetKind(), kind) << text << ": " << e.what();
        }
    }
}

TEST(FastJsonInteger, ExactRangesPerWidth) {
    // Reading stops at the first character that cannot continue the number, so 1.5 gives 1 and
    // 12abc gives 12.
    ExpectReads<std::int32_t>({{"0", 0},
                               {"-0", 0},
                               {"+5", 5},
                               {" \t\n7", 7},
                               {"2147483647", 2147483647},
                               {"-2147483648", INT32_MIN},
                               {"012", 0},  // a leading zero ends the number
                               {"1.5", 1},
                               {"12abc", 12}});
    // Each limit is tested one past its end. A lone sign is text that ended too early, while a
    // second sign or a quoted number is a format error.
    ExpectFails<std::int32_t>({{"2147483648", Kind::Overflow},
                               {"-2147483649", Kind::Overflow},
                               {"99999999999999999999", Kind::Overflow},
                               {"", Kind::EndOfText},
                               {"-", Kind::EndOfText},
                               {"+-1", Kind::Format},
                               {"abc", Kind::Format},
                               {"null", Kind::Format},
                               {"\"5\"", Kind::Format}});
    ExpectReads<std::int8_t>({{"127", 127}, {"-128", -128}});
    ExpectFails<std::int8_t>({{"128", Kind::Overflow}, {"-129", Kind::Overflow}});
    ExpectReads<std::uint8_t>({{"255", 255}, {"-0", 0}});
    // A minus sign is accepted for unsigned types, but a value below zero is an overflow and not a
    // format error.
    ExpectFails<std::uint8_t>({{"256", Kind::Overflow}, {"-1", Kind::Overflow}});
    ExpectReads<std::int16_t>({{"32767", 32767}, {"-32768", -32768}});
    ExpectFails<std::int16_t>({{"32768", Kind::Overflow}});
    ExpectReads<std::uint32_t>({{"4294967295", 4294967295u}});
    ExpectFails<std::uint32_t>({{"4294967296", Kind::Overflow}});
    // The lowest value has no positive counterpart in 64 bits, so it cannot be read by building
    // the positive number in the same type and negating it.
    ExpectReads<std::int64_t>({{"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}});
    ExpectFails<std::int64_t>(
        {{"9223372036854775808", Kind::Overflow}, {"-9223372036854775809", Kind::Overflow}});
    ExpectReads<std::uint64_t>({{"18446744073709551615", UINT64_MAX}});
    ExpectFails<std::uint64_t>({{"18446744073709551616", Kind::Overflow}});
}

TEST(FastJsonInteger, WriterUsesPlainDecimalDigits) {
    EXPECT_EQ(FastJson::Serialize(0), "0");
    EXPECT_EQ(FastJson::Serialize(-42), "-42");
    EXPECT_EQ(FastJson::Serialize(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(FastJson::Serialize(UINT64_MAX), "18446744073709551615");
    // One-byte integers and char16_t must come out as numbers, not as characters.
    EXPECT_EQ(FastJson::Serialize(std::int8_t{-5}), "-5");
    EXPECT_EQ(FastJson::Serialize(u'A'), "65");
    // 45285 is 0xB0E5, the code of this character.
    EXPECT_EQ(FastJson::Deserialize<char16_t>("45285"), u'냥');
    EXPECT_EQ(FastJson::Serialize(true), "true");
    EXPECT_EQ(FastJson::Deserialize<bool>(" false"), false);
}

TEST(FastJsonNumber, RealsAreLocaleFreeAndRoundTrip) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma decimal mark, where the machine has it
    // Includes 5e-324, the smallest positive double, which survives only if enough digits are
    // written and the reader accepts denormal values.
    for (double d : {0.1, -1.5, 1e300, 5e-324, 0.0}) {
        const std::string text = FastJson::Serialize(d);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(FastJson::Deserialize<double>(text), d) << text;
    }
    EXPECT_EQ(FastJson::Serialize(1.5f), "1.5");
    EXPECT_EQ(FastJson::Deserialize<float>("+2.25"), 2.25f);
    // The locale is global to the process, so it is put back before anything else runs.
    std::setlocale(LC_ALL, saved.c_str());
    // Unlike the integer reader, the real reader refuses a token with leftovers: 1.2.3 is an error
    // and not 1.2.
    ExpectFails<double>(
        {{"", Kind::EndOfText}, {"]", Kind::Format}, {"1.2.3", Kind::Format}, {"x", Kind::Format}});
}

// ---- records ----

TEST(FastJsonRecord, WritesEveryFieldInDeclarationOrder) {
    Profile p;
    p.diamond.val = 12;
    p.userName.val = "냥이";
    p.streak.val = Streak::WinStreak;
    p.haveBuildingIndexList = {0, 1, 2};
    p.nextCanEarnMoneyTime = DateTime(2021, 3, 5, 14, 7, 9);
    p.lightningBoostData = Boost{2, 3};
    // Fields that were not set are written as well, with their constructor values, such as the 0
    // and 30 in gameMoney. Enumerations are written by name, and dates as quoted text.
    EXPECT_EQ(FastJson::Serialize(p),
              "{\"gameMoney\":{\"unitList\":[0,30],\"isMinus\":false},\"diamond\":{\"val\":12},"
              "\"isFirstAccessGame\":{\"val\":true},\"userName\":{\"val\":\"\\uB0E5\\uC774\"},"
              "\"streak\":{\"val\":\"WinStreak\"},\"haveBuildingIndexList\":[0,1,2],"
              "\"nextCanEarnMoneyTime\":\"2021-03-05 14:07:09\",\"plainCount\":0,"
              "\"ledger\":{\"unitList\":[0],\"isMinus\":false},"
              "\"lightningBoostData\":{\"boostIndex\":2,\"lightningScale\":3}}");
    Profile none;
    // A null pointer and an empty optional are written as null; their keys are not left out.
    none.gameMoney = nullptr;
    const std::string text = FastJson::Serialize(none);
    // Finding the prefix with rfind at position 0 is a starts-with test that does not search the
    // rest of the text.
    EXPECT_EQ(text.rfind("{\"gameMoney\":null,", 0), 0u) << text;
    EXPECT_NE(text.find("\"lightningBoostData\":null}"), std::string::npos) << text;
}

TEST(FastJsonRecord, ReadsKeysInAnyOrderAndSkipsWhatItDoesNotKnow) {
    struct Case {
        const char* name;
        std::string text;
        int diamond;
        Streak streak;
    };
    // The unknown-keys row holds a string with braces and an escaped quote, so skipping has to
    // follow string rules and not just count brackets. It also holds an object with bare number
    // keys, which this format writes for integer-keyed maps. The known diamond key comes last, so
    // it is read correctly only if each skip ended at the right place.
    const Case cases[] = {
        {"trailing comma", "{\"diamond\":{\"val\":5},}", 5, Streak::None},
        {"later key wins", "{\"diamond\":{\"val\":1},\"diamond\":{\"val\":2}}", 2, Streak::None},
        {"white space and trailing text",
         " { \"streak\" : { \"val\" : \"LoseStreak\" } ,\n\t\"diamond\" : { \"val\" : 3 } } trailing text", 3,
         Streak::LoseStreak},
        {"unknown keys of every form",
         "{\"old\":{\"a\":[1,{\"b\":null}],\"c\":\"}\\\"{\\u12ab\"},\"old2\":{1:\"a\",2:\"b\"},\"old3\":-12."
         "5e3,"
         "\"old4\":[],\"old5\":true,\"old6\":null,\"old7\":\"\",\"diamond\":{\"val\":7}}",
         7, Streak::None},
        {"enumeration by number", "{\"streak\":{\"val\":2}}", 0, Streak::LoseStreak},
        {"enumeration by quoted number", "{\"streak\":{\"val\":\"1\"}}", 0, Streak::WinStreak},
        {"empty", "{}", 0, Streak::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = FastJson::Deserialize<Profile>(c.text);
        EXPECT_EQ(p.diamond.val, c.diamond);
        EXPECT_EQ(p.streak.val, c.streak);
        // Keys the text lacks keep the constructor's values.
        EXPECT_EQ(p.isFirstAccessGame.val, true);
        EXPECT_EQ(p.nextCanEarnMoneyTime, DateTime(2024, 1, 1, 9, 0, 0));
        ASSERT_NE(p.gameMoney, nullptr);
        EXPECT_EQ(p.gameMoney->unitList, (std::vector<int>{0, 30}));
    }
}

TEST(FastJsonRecord, NullMakesPointersAndOptionalsNoneAndKeepsValues) {
    // Null empties the pointer and the optional, while the string and the list, which cannot be
    // null, keep their constructor values.
    const auto p = FastJson::Deserialize<Profile>(
        "{\"gameMoney\":null,\"userName\":null,\"haveBuildingIndexList\":null,\"lightningBoostData\":null}");
    EXPECT_EQ(p.gameMoney, nullptr);
    EXPECT_FALSE(p.lightningBoostData);
    EXPECT_EQ(p.userName.val, "");
    EXPECT_TRUE(p.haveBuildingIndexList.empty());
    DEZoveDaz::Data::FastJsonReadReport report;
    (void)FastJson::Deserialize<Profile>("{\"userName\":null,\"diamond\":{\"val\":1}}", &report);
    // There is one flag per field in declaration order. Only diamond, the second, is set: userName
    // was in the text, but its null counts as absent.
    EXPECT_EQ(report.present,
              (std::vector<bool>{false, true, false, false, false, false, false, false, false, false}));
}

TEST(FastJsonRecord, EnumerationsAndDatesRoundTrip) {
    // The value 7 has no name in the enumeration. It is written as the quoted number 7 and read
    // back through the same route as a quoted number in a record.
    const Streak values[] = {Streak::None, Streak::WinStreak, Streak::LoseStreak, static_cast<Streak>(7)};
    for (Streak s : values) {
        const std::string text = FastJson::Serialize(SaveType<Streak>(s));
        EXPECT_EQ(FastJson::Deserialize<SaveType<Streak>>(text).val, s) << text;
    }
    EXPECT_EQ(FastJson::Serialize(SaveType<Streak>(static_cast<Streak>(7))), "{\"val\":\"7\"}");
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // Dates must keep their digits and calendar whatever the locale is. Where the machine lacks
    // this locale, the call changes nothing and the checks still hold.
    std::setlocale(LC_ALL, "ar_SA.UTF-8");
    EXPECT_EQ(FastJson::Serialize(DateTime(2021, 3, 5, 14, 7, 9)), "\"2021-03-05 14:07:09\"");
    EXPECT_EQ(FastJson::Deserialize<DateTime>("\"2021-03-05 14:07:09\""), DateTime(2021, 3, 5, 14, 7, 9));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(FastJsonCollections, ListSetDictionaryAndNestedForms) {
    EXPECT_EQ(FastJson::Serialize(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(FastJson::Serialize(std::vector<int>{}), "[]");
    EXPECT_EQ(FastJson::Serialize(std::vector<std::vector<int>>{{1, 2}, {3, 4}}), "[[1,2],[3,4]]");
    EXPECT_EQ(FastJson::Serialize(std::set<int>{3, 1}), "[1,3]");
    // Integer keys are written without quotes, string keys with them. The extra parentheses keep
    // the comma in the template arguments from splitting the macro's arguments.
    EXPECT_EQ((FastJson::Serialize(std::map<int, std::string>{{1, "a"}, {2, "b"}})), "{1:\"a\",2:\"b\"}");
    EXPECT_EQ((FastJson::Serialize(std::map<std::string, int>{{"x", 1}})), "{\"x\":1}");
    EXPECT_EQ(FastJson::Serialize(std::optional<int>{}), "null");

    EXPECT_EQ(FastJson::Deserialize<std::vector<std::vector<int>>>(" [ [1 , 2] , [] ]"),
              (std::vector<std::vector<int>>{{1, 2}, {}}));
    // The repeated 2 is no error and collapses in the set.
    EXPECT_EQ(FastJson::Deserialize<std::set<int>>("[2,1,2]"), (std::set<int>{1, 2}));
    EXPECT_EQ((FastJson::Deserialize<std::map<int, std::string>>("{1:\"a\",2:\"b\"}")),
              (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
    EXPECT_EQ((FastJson::Deserialize<std::map<std::string, int>>("{\"x\":1}")),
              (std::map<std::string, int>{{"x", 1}}));
    EXPECT_FALSE(FastJson::Deserialize<std::optional<std::vector<int>>>("null"));
}

// ---- errors ----

template <class T>
void ExpectError(const std::string& text, Kind kind, const std::string& message) {
    try {
        (void)FastJson::Deserialize<T>(text);
        ADD_FAILURE() << "no error for " << text;
    } catch (const FastJsonError& e) {
        // The whole message is compared, so a change to its wording, position or excerpt breaks
        // these tests.
        EXPECT_EQ(e.GetKind(), kind) << text;
        EXPECT_EQ(std::string(e.what()), message) << text;
    }
}

TEST(FastJsonErrors, MessagesNameThePositionAndAnExcerpt) {
    // The index counts the characters consumed, including the offending one. The excerpt runs from
    // five characters before that index to five after it, cut at the ends of the text. With
    // 2147483648 after the key, the tenth digit is the seventeenth character, so the index is 17
    // and the excerpt starts at position 12 with 83648.
    ExpectError<SaveType<int>>("[1]", Kind::Format, "failed read char '{'. index = 1 text = \"[1]\"");
    ExpectError<SaveType<int>>("{\"val\" 5}", Kind::Format,
                               "failed read char ':'. index = 8 text = \"al\" 5}\"");
    ExpectError<std::string>("abc", Kind::Format, "failed read char '\"'. index = 1 text = \"abc\"");
    ExpectError<std::vector<int>>("[1,2,]", Kind::Format, "index = 6 text = \"1,2,]\"");
    ExpectError<std::vector<int>>("[1;2]", Kind::Format, "index = 3 text = \"[1;2]\"");
    ExpectError<SaveType<int>>("{1:2}", Kind::Format, "index = 2 text = \"{1:2}\"");
    // The leading zero ends the number, and the 1 after it is then refused where a comma or brace
    // has to stand.
    ExpectError<SaveType<int>>("{\"val\":012}", Kind::Format, "index = 9 text = \"l\":012}\"");
    ExpectError<SaveType<bool>>("{\"val\":tru}", Kind::Format, "index = 8 text = \"al\":tru}\"");
    ExpectError<SaveType<int>>("{\"val\":2147483648}", Kind::Overflow, "index = 17 text = \"83648}\"");
    ExpectError<SaveType<int>>("{\"val\":5", Kind::EndOfText,
                               "unexpected end of text. index = 8 text = \"al\":5\"");
    ExpectError<SaveType<Streak>>("{\"val\":\"win\"}", Kind::UndefinedEnumName,
                                  "'win' is no member of the enumeration. index = 12 text = \"\"win\"}\"");
    ExpectError<DateTime>("\"2021-3-5\"", Kind::DateFormat,
                          "'2021-3-5' is not a date-time of the form yyyy-MM-dd HH:mm:ss. index = 10 text = "
                          "\"-3-5\"\"");
    ExpectError<SaveType<int>>("null", Kind::Null, "null where a value is needed. index = 4 text = \"null\"");
    // The outer object is level 1 and 63 brackets reach level 64. The 64th bracket is one too
    // many: five characters before it and 64 brackets make index 69.
    ExpectError<SaveType<int>>("{\"x\":" + std::string(100, '['), Kind::TooDeep,
                               "nested deeper than 64 levels. index = 69 text = \"[[[[[[[[[[\"");
}

// A type that writes and reads its own form, as the engine's vectors can.
struct Point {
    int x = 0;
    int y = 0;
    // Appends to the text built so far, so a point can be written in the middle of a record or a
    // list.
    static void ToJson(std::string& out, const Point& p) {
        out += "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
    }
    static Point FromJson(DEZoveDaz::Data::JsonParser& parser) {
        Point p;
        // White space is skipped before each bracket and comma, but not before the numbers,
        // because ReadInteger takes leading white space itself.
        parser.SkipWhiteSpace();
        parser.Expect('[');
        p.x = parser.ReadInteger<int>();
        parser.SkipWhiteSpace();
        parser.Expect(',');
        p.y = parser.ReadInteger<int>();
        parser.SkipWhiteSpace();
        parser.Expect(']');
        return p;
    }
};

struct Marker {
    Point at;
    std::vector<Point> path;
    // Names each field once for both directions. The record type is a template parameter, so it
    // can be const or not, and the order of the calls is the order in which the fields are
    // written.
    template <class Self, class V>
    static void VisitFields(Self& self, V& v) {
        v("at", self.at);
        v("path", self.path);
    }
};

TEST(FastJsonRecord, TypesWithTheirOwnFormUseIt) {
    Marker m{{3, -4}, {{1, 2}}};
    const std::string text = FastJson::Serialize(m);
    EXPECT_EQ(text, "{\"at\":[3,-4],\"path\":[[1,2]]}");
    // The keys come in reverse order and with spaces inside, and the points in the list go through
    // the same FromJson as the single one.
    const auto back = FastJson::Deserialize<Marker>(" {\"path\":[ [5 , 6] ],\"at\":[7,8]}");
    EXPECT_EQ(back.at.x, 7);
    EXPECT_EQ(back.path.at(0).y, 6);
    // An error raised inside a type's own reader carries the same kind, index and excerpt as one
    // from the built-in forms.
    ExpectError<Marker>("{\"at\":[7;8]}", Kind::Format,
                        "failed read char ','. index = 9 text = \"\":[7;8]}\"");
}

// ---- hostile text ----

std::string FullProfileText() {
    // Sets a negative number, text with quotes, a line break and a surrogate pair, an enumeration,
    // a list and an optional, so that cuts and changes hit many different forms.
    Profile p;
    p.diamond.val = -7;
    p.userName.val = "천만냥 \"x\"\n😀";
    p.streak.val = Streak::LoseStreak;
    p.haveBuildingIndexList = {3, 1, 4};
    p.lightningBoostData = Boost{1, 2};
    return FastJson::Serialize(p);
}

TEST(FastJsonHostile, EveryCutOfAValidRecordIsAClearError) {
    const std::string text = FullProfileText();
    (void)FastJson::Deserialize<Profile>(text);
    // The full length is left out, since only the last closing brace completes the record. Length
    // 0 is included, so empty text must fail as well.
    for (std::size_t n = 0; n < text.size(); ++n) {
        EXPECT_THROW((void)FastJson::Deserialize<Profile>(text.substr(0, n)), FastJsonError) << n;
    }
}

TEST(FastJsonHostile, AnyOneCharacterChangeReadsOrFailsCleanly) {
    const std::string text = FullProfileText();
    const char replacements[] = {'}', ']', '{', '[', '"', '\\', ',', ':', '0', '-', 'n', ' ', '\0', '\xff'};
    int errors = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Many of these changes still leave readable text, so neither outcome is checked for a
        // single change. The test fails if anything other than a FastJsonError is thrown.
        for (char r : replacements) {
            std::string changed = text;
            changed[i] = r;
            try {
                (void)FastJson::Deserialize<Profile>(changed);
            } catch (const FastJsonError&) {
                ++errors;
            }
        }
    }
    // Guards against a loop that proves nothing because no change ever caused an error.
    EXPECT_GT(errors, 0);
}

TEST(FastJsonHostile, HugeValuesAreReadOrRefusedWithoutHarm) {
    const std::string big(10 * 1024 * 1024, 'a');
    const std::string bigText = FastJson::Serialize(big + "냥");
    EXPECT_EQ(FastJson::Deserialize<std::string>(bigText), big + "냥");
    // A 10 MB string under an unknown key is skipped.
    const auto p = FastJson::Deserialize<Profile>("{\"junk\":\"" + big + "\",\"diamond\":{\"val\":1}}");
    // The key after the junk is read correctly only if skipping stopped exactly at the closing
    // quote.
    EXPECT_EQ(p.diamond.val, 1);
    // A number of a million digits is an overflow at its tenth digit, not a long loop.
    ExpectError<SaveType<int>>("{\"val\":" + std::string(1000000, '9') + "}", Kind::Overflow,
                               "index = 17 text = \"9999999999\"");
    // Under a key the record does not declare, it is skipped like any other bare token.
    EXPECT_EQ(
        FastJson::Deserialize<SaveType<int>>("{\"junk\":" + std::string(1000000, '7') + ",\"val\":3}").val,
        3);
}

TEST(FastJsonHostile, DeepNestingStopsAtTheCap) {
    // Lists and objects are tried separately, both under a key the record does not know, so the
    // limit has to hold while skipping.
    for (const char* open : {"[", "{\"a\":"}) {
        std::string deep = "{\"x\":";
        // The brackets are never closed, so the error has to come on the way down and not from a
        // missing end.
        for (int i = 0; i < 100000; ++i)
            deep += open;
        try {
            (void)FastJson::Deserialize<Profile>(deep);
            ADD_FAILURE() << "no error";
        } catch (const FastJsonError& e) {
            EXPECT_EQ(e.GetKind(), Kind::TooDeep) << e.what();
        }
    }
    // Typed lists nest only as deep as their type: 64 levels are still read.
    std::string ok;
    // These 63 brackets and the enclosing object make exactly 64 levels, the deepest nesting that
    // is accepted.
    for (int i = 0; i < 63; ++i)
        ok += '[';
    for (int i = 0; i < 63; ++i)
        ok += ']';
    EXPECT_NO_THROW((void)FastJson::Deserialize<SaveType<int>>("{\"x\":" + ok + "}"));
}

TEST(FastJsonHostile, BrokenEscapesGiveDefinedStrings) {
    // Two high surrogates in a row do not form a pair, so each is kept by itself. In the last
    // escape each G counts as 0, which gives 0101.
    const auto p = FastJson::Deserialize<Profile>(
        "{\"userName\":{\"val\":\"\\uD800\\uD800\\uG1G1\"},\"diamond\":{\"val\":2}}");
    EXPECT_EQ(p.userName.val, "\xED\xA0\x80\xED\xA0\x80\xC4\x81");  // two lone surrogates, then U+0101
    EXPECT_EQ(p.diamond.val, 2);
    // Written again, the lone surrogates come out as they came in.
    EXPECT_EQ(FastJson::Serialize(p.userName), "{\"val\":\"\\uD800\\uD800\\u0101\"}");
}

}  // namespace
