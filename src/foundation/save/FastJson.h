#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/DateTime.h"

// The one-line text form of the save records, and its reader.
//
// A record type lists its fields in declaration order with one function that the writer, the reader
// and the save store's default fill all use:
//
//     template <class Self, class Visitor>
//     static void VisitFields(Self& self, Visitor& v) {
//         v("gameMoney", self.gameMoney);
//         v("diamond", self.diamond);
//     }
//
// (a free function VisitFields(self, v) in the type's namespace serves as well). An enumeration is
// written by member name; its names come from a function found in the enumeration's namespace:
//
//     constexpr std::array<std::pair<StreakType, std::string_view>, 3> EnumMembers(StreakType) {...}
//
// Neither needs this header, so types of the rules engine can be made writable without depending on it.
//
// Value forms: integers, bool, char16_t (a UTF-16 code unit, written as its code), float and double,
// std::string (UTF-8 in memory), enumerations, DateTime, records, std::vector, std::set and
// std::unordered_set, std::map and std::unordered_map, std::optional, std::shared_ptr and std::unique_ptr
// (none is written and read as null). A type may take over its own form with
// `static void ToJson(std::string& out, const T&)` and `static T FromJson(JsonParser&)`, and a record
// type may check what was read with `static std::string CheckRead(const T&)`: a non-empty answer (why the
// value read is not one of the type) makes the read fail with the Invalid error. Money checks its groups
// so, so that no reader takes an amount that is no amount.
//
// Strings: the writer turns the UTF-8 text into UTF-16 code units and writes every unit from 0x7F up as
// an upper-case \u escape, so the text is pure ASCII. Bytes that are not UTF-8 are written as U+FFFD. A
// lone surrogate read from a \u escape is kept in memory as its three-byte form (as in WTF-8), so it
// is written back exactly as it was read.
//
// A null read into a value that cannot be none (a string, a list or a record held by value) keeps the
// value it had, the fresh instance's; the save store's default fill then puts the default record's
// value there (see GameDataManager2).

namespace DEZoveDaz::Data {

class JsonParser;

// Every failure of the reader. The message is the one to show or log; Index() is the read position
// the message names.
class FastJsonError : public std::runtime_error {
public:
    enum class Kind {
        Format,             // an expected character or token is missing or malformed
        Overflow,           // an integer outside its type's range
        EndOfText,          // the text ends inside a value
        DateFormat,         // a date-time that is not "yyyy-MM-dd HH:mm:ss"
        UndefinedEnumName,  // a name that is no member of the enumeration
        TooDeep,            // more nested objects and lists than the reader follows
        Null,               // null where a value is needed (a top-level record, a date-time)
        Invalid,            // a record whose fields together are no value of its type (CheckRead)
    };
    FastJsonError(Kind kind, std::string message, std::size_t index)
        : std::runtime_error(std::move(message)), kind_(kind), index_(index) {}
    Kind GetKind() const { return kind_; }
    std::size_t Index() const { return index_; }

private:
    Kind kind_;
    std::size_t index_;
};

namespace FastJsonDetail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSet : std::false_type {};
template <class T, class C, class A>
struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsSet<std::unordered_set<T, H, E, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// Visiting-function lookup: a static member first, else a free function found by ADL.
struct NullVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept HasMemberVisit = requires(T& t, NullVisitor& v) {
    T::VisitFields(t, v);
};
template <class T>
concept HasFreeVisit = requires(T& t, NullVisitor& v) {
    VisitFields(t, v);
};
template <class T>
concept IsRecord = HasMemberVisit<std::remove_const_t<T>> || HasFreeVisit<std::remove_const_t<T>>;

template <class T, class V>
void Visit(T& obj, V& v) {
    if constexpr (HasMemberVisit<std::remove_const_t<T>>) {
        std::remove_const_t<T>::VisitFields(obj, v);
    } else {
        VisitFields(obj, v);
    }
}

template <class E>
concept HasEnumMembers = std::is_enum_v<E> && requires(E e) {
    EnumMembers(e);
};

template <class T>
concept HasJsonHooks = requires(std::string& out, const T& t, JsonParser& p) {
    T::ToJson(out, t);
    { T::FromJson(p) } -> std::same_as<T>;
};

template <class T>
concept HasReadCheck = requires(const T& t) {
    { T::CheckRead(t) } -> std::convertible_to<std::string>;
};

template <class T>
constexpr bool IsCharType =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !IsCharType<T>;

// True for the kinds that can be none in the stored text's sense (everything but numbers, bools,
// characters, enumerations and date-times). The save store fills these from the default record.
template <class T>
constexpr bool IsReferenceKind =
    !(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, DEZoveDaz::Util::DateTime>);

void AppendString(std::string& out, std::string_view utf8);
void AppendDateTime(std::string& out, DEZoveDaz::Util::DateTime t);

template <class T>
void AppendInteger(std::string& out, T value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void AppendDouble(std::string& out, double value);
void AppendFloat(std::string& out, float value);

}  // namespace FastJsonDetail

// The read cursor over one text. Deserialize makes one per call; FromJson hooks get it to read their
// value with the same rules.
class JsonParser {
public:
    static constexpr int kMaxDepth = 64;

    explicit JsonParser(std::string_view text) : jsonText_(text) {}

    std::size_t Position() const { return count_; }
    std::string_view Text() const { return jsonText_; }

    void SkipWhiteSpace() {
        while (count_ < jsonText_.size() && static_cast<unsigned char>(jsonText_[count_]) <= 0x20)
            ++count_;
    }
    // After white space: the bare token null (consumed when there).
    bool ReadNullToken();
    // After white space: the character c, or the "failed read char" error.
    void Expect(char c);
    // The character at the read position, without taking it; the end-of-text error at the end.
    char Peek();
    char Next();

    // A string value (after white space); none for null.
    std::optional<std::string> ReadString();
    template <class T>
    T ReadInteger();
    bool ReadBool();
    double ReadDouble();
    float ReadFloat();
    DEZoveDaz::Util::DateTime ReadDateTime();
    // One value of any form, thrown away (the value of a key the record does not declare).
    void SkipValue();

    // Errors naming the read position and an excerpt of the text around it.
    [[noreturn]] void Fail(FastJsonError::Kind kind, std::string_view prefix = {}) const;
    [[noreturn]] void FailEnd() const;

    // Nesting guard: objects and lists deeper than kMaxDepth are an error, so hostile text cannot
    // exhaust the stack.
    void Enter();
    void Leave() { --depth_; }

    // For enumeration and hook readers.
    std::string_view ReadBareToken();

private:
    void SkipString();
    std::int64_t ReadSignedMagnitude(std::uint64_t positiveLimit, std::uint64_t negativeLimit,
                                     bool& negative);

    std::string_view jsonText_;
    std::size_t count_ = 0;
    int depth_ = 0;
    std::string subStringBuilder_;
};

// Which fields of the top-level record a text gave with a value other than null, in visiting order.
struct FastJsonReadReport {
    std::vector<bool> present;
};

class FastJson {
public:
    template <class T>
    static std::string Serialize(const T& value) {
        std::string out;
        Write(out, value);
        return out;
    }

    // Reads one value of type T from the start of the text; what follows it is ignored. Throws
    // FastJsonError. A record type, read from the text null, is the Null error; ask for
    // std::optional<T> or std::shared_ptr<T> to get none instead.
    template <class T>
    static T Deserialize(std::string_view json, FastJsonReadReport* report = nullptr) {
        JsonParser parser(json);
        T value{};
        bool nonNull;
        if constexpr (FastJsonDetail::IsRecord<T>) {
            nonNull = ReadRecord(parser, value, report);
        } else {
            nonNull = Read(parser, value);
        }
        if (!nonNull && FastJsonDetail::IsReferenceKind<T> && !FastJsonDetail::IsOptional<T>::value &&
            !FastJsonDetail::IsSharedPtr<T>::value && !FastJsonDetail::IsUniquePtr<T>::value) {
            parser.Fail(FastJsonError::Kind::Null, "null where a value is needed. ");
        }
        return value;
    }

    template <class T>
    static void Write(std::string& out, const T& value);

    // Reads into value; false when the text held null (value then keeps what it had, or becomes none
    // for an optional or a pointer).
    template <class T>
    static bool Read(JsonParser& p, T& value);

    template <class T>
    static bool ReadRecord(JsonParser& p, T& obj, FastJsonReadReport* report);

private:
    template <class T>
    static void WriteEnum(std::string& out, T value);
    template <class T>
    static T ReadEnum(JsonParser& p);
    template <class Seq>
    static void WriteSequence(std::string& out, const Seq& seq) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : seq) {
            if (!first)
                out.push_back(',');
            first = false;
            Write(out, item);
        }
        out.push_back(']');
    }
    template <class Elem, class Add>
    static bool ReadSequence(JsonParser& p, Add add);
};

// ---- writer ----

template <class T>
void FastJson::Write(std::string& out, const T& value) {
    using namespace FastJsonDetail;
    using DEZoveDaz::Util::DateTime;
    if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, char16_t>) {
        AppendInteger(out, static_cast<unsigned>(value));
    } else if constexpr (IsInteger<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        AppendDateTime(out, value);
    } else if constexpr (HasJsonHooks<T>) {
        T::ToJson(out, value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        if (value) {
            Write(out, *value);
        } else {
            out.append("null");
        }
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        WriteSequence(out, value);
    } else if constexpr (IsMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first)
                out.push_back(',');
            first = false;
            Write(out, k);
            out.push_back(':');
            Write(out, v);
        }
        out.push_back('}');
    } else if constexpr (std::is_enum_v<T>) {
        WriteEnum(out, value);
    } else if constexpr (IsRecord<T>) {
        out.push_back('{');
        bool first = true;
        auto writer = [&out, &first](std::string_view name, const auto& field) {
            if (!first)
                out.push_back(',');
            first = false;
            out.push_back('"');
            out.append(name);
            out.append("\":");
            FastJson::Write(out, field);
        };
        Visit(value, writer);
        out.push_back('}');
    } else {
        static_assert(sizeof(T) == 0, "FastJson cannot write this type");
    }
}

template <class T>
void FastJson::WriteEnum(std::string& out, T value) {
    static_assert(FastJsonDetail::HasEnumMembers<T>,
                  "an enumeration needs EnumMembers(E) to be written by name");
    for (const auto& [member, name] : EnumMembers(T{})) {
        if (member == value) {
            out.push_back('"');
            out.append(name);
            out.push_back('"');
            return;
        }
    }
    out.push_back('"');
    FastJsonDetail::AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    out.push_back('"');
}

// ---- reader ----

template <class T>
T JsonParser::ReadInteger() {
    using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
    const std::uint64_t positiveLimit = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    const std::uint64_t negativeLimit =
        std::is_signed_v<T> ? static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1u : 0u;
    bool negative = false;
    const std::int64_t magnitudeBits = ReadSignedMagnitude(positiveLimit, negativeLimit, negative);
    const auto magnitude = static_cast<std::uint64_t>(magnitudeBits);
    if constexpr (std::is_signed_v<T>) {
        if (negative)
            return static_cast<T>(static_cast<Wide>(0u - magnitude));
        return static_cast<T>(magnitude);
    } else {
        return static_cast<T>(magnitude);
    }
}

template <class T>
T FastJson::ReadEnum(JsonParser& p) {
    static_assert(FastJsonDetail::HasEnumMembers<T>,
                  "an enumeration needs EnumMembers(E) to be read by name");
    using U = std::underlying_type_t<T>;
    p.SkipWhiteSpace();
    if (p.Peek() != '"')
        return static_cast<T>(p.ReadInteger<U>());
    std::optional<std::string> text = p.ReadString();
    for (const auto& [member, name] : EnumMembers(T{})) {
        if (name == *text)
            return member;
    }
    // A decimal number in quotation marks stands for that value.
    if (!text->empty()) {
        JsonParser numberParser(*text);
        try {
            const U v = numberParser.ReadInteger<U>();
            if (numberParser.Position() == text->size())
                return static_cast<T>(v);
        } catch (const FastJsonError&) {
        }
    }
    p.Fail(FastJsonError::Kind::UndefinedEnumName, "'" + *text + "' is no member of the enumeration. ");
}

template <class Elem, class Add>
bool FastJson::ReadSequence(JsonParser& p, Add add) {
    p.SkipWhiteSpace();
    if (p.ReadNullToken())
        return false;
    p.Expect('[');
    p.Enter();
    p.SkipWhiteSpace();
    if (p.Peek() == ']') {
        p.Next();
        p.Leave();
        return true;
    }
    while (true) {
        Elem item{};
        Read(p, item);
        add(std::move(item));
        p.SkipWhiteSpace();
        const char c = p.Next();
        if (c == ']')
            break;
        if (c != ',')
            p.Fail(FastJsonError::Kind::Format);
    }
    p.Leave();
    return true;
}

template <class T>
bool FastJson::ReadRecord(JsonParser& p, T& obj, FastJsonReadReport* report) {
    p.SkipWhiteSpace();
    if (p.ReadNullToken())
        return false;
    p.Expect('{');
    p.Enter();
    if (report) {
        std::size_t fieldCount = 0;
        auto counter = [&fieldCount](std::string_view, auto&) { ++fieldCount; };
        FastJsonDetail::Visit(obj, counter);
        report->present.assign(fieldCount, false);
    }
    while (true) {
        p.SkipWhiteSpace();
        const char c = p.Peek();
        if (c == '}') {
            p.Next();
            break;
        }
        if (c != '"') {
            p.Next();
            p.Fail(FastJsonError::Kind::Format);
        }
        const std::string key = *p.ReadString();
        p.SkipWhiteSpace();
        p.Expect(':');
        std::size_t index = 0;
        bool found = false;
        auto finder = [&](std::string_view name, auto& field) {
            if (!found && name == key) {
                found = true;
                const bool nonNull = FastJson::Read(p, field);
                if (report)
                    report->present[index] = nonNull;
            }
            ++index;
        };
        FastJsonDetail::Visit(obj, finder);
        if (!found)
            p.SkipValue();
        p.SkipWhiteSpace();
        const char sep = p.Next();
        if (sep == '}')
            break;
        if (sep != ',')
            p.Fail(FastJsonError::Kind::Format);
    }
    p.Leave();
    if constexpr (FastJsonDetail::HasReadCheck<T>) {
        const std::string problem = T::CheckRead(obj);
        if (!problem.empty())
            p.Fail(FastJsonError::Kind::Invalid, problem + ". ");
    }
    return true;
}

template <class T>
bool FastJson::Read(JsonParser& p, T& value) {
    using namespace FastJsonDetail;
    using DEZoveDaz::Util::DateTime;
    if constexpr (std::is_same_v<T, bool>) {
        value = p.ReadBool();
    } else if constexpr (std::is_same_v<T, char16_t>) {
        value = static_cast<char16_t>(p.ReadInteger<std::uint16_t>());
    } else if constexpr (IsInteger<T>) {
        value = p.ReadInteger<T>();
    } else if constexpr (std::is_same_v<T, double>) {
        value = p.ReadDouble();
    } else if constexpr (std::is_same_v<T, float>) {
        value = p.ReadFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        auto s = p.ReadString();
        if (!s)
            return false;
        value = std::move(*s);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        value = p.ReadDateTime();
    } else if constexpr (HasJsonHooks<T>) {
        value = T::FromJson(p);
    } else if constexpr (IsOptional<T>::value) {
        p.SkipWhiteSpace();
        if (p.ReadNullToken()) {
            value.reset();
            return false;
        }
        value.emplace();
        return Read(p, *value);
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        p.SkipWhiteSpace();
        if (p.ReadNullToken()) {
            value.reset();
            return false;
        }
        using Elem = typename T::element_type;
        T fresh(new Elem());
        Read(p, *fresh);
        value = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        T items;
        if (!ReadSequence<typename T::value_type>(p,
                                                  [&](auto&& item) { items.push_back(std::move(item)); })) {
            return false;
        }
        value = std::move(items);
    } else if constexpr (IsSet<T>::value) {
        T items;
        if (!ReadSequence<typename T::value_type>(p, [&](auto&& item) { items.insert(std::move(item)); })) {
            return false;
        }
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        p.SkipWhiteSpace();
        if (p.ReadNullToken())
            return false;
        p.Expect('{');
        p.Enter();
        T items;
        p.SkipWhiteSpace();
        if (p.Peek() == '}') {
            p.Next();
        } else {
            while (true) {
                typename T::key_type k{};
                typename T::mapped_type v{};
                Read(p, k);
                p.SkipWhiteSpace();
                p.Expect(':');
                Read(p, v);
                items.insert_or_assign(std::move(k), std::move(v));
                p.SkipWhiteSpace();
                const char c = p.Next();
                if (c == '}')
                    break;
                if (c != ',')
                    p.Fail(FastJsonError::Kind::Format);
            }
        }
        p.Leave();
        value = std::move(items);
    } else if constexpr (std::is_enum_v<T>) {
        value = ReadEnum<T>(p);
    } else if constexpr (IsRecord<T>) {
        T fresh{};
        if (!ReadRecord(p, fresh, nullptr))
            return false;
        value = std::move(fresh);
    } else {
        static_assert(sizeof(T) == 0, "FastJson cannot read this type");
    }
    return true;
}

}  // namespace DEZoveDaz::Data
