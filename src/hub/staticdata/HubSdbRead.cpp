/*
 * Turns single JSON values into checked C++ values and throws SdbFieldError with the field's path
 * when a value breaks a rule. The text readers test the JSON type first and the content after it,
 * while Color, Vector2 and Money open an SdbObject, read its fields and call Finish. Sprite builds
 * on Text, and the list readers hand Sprite or Color to Array as the element reader, so a rule
 * added to an element reader reaches its lists too. No state is kept between calls.
 */
#include "hub/staticdata/HubSdbRead.h"

#include <algorithm>
#include <cmath>

namespace Velk::Sdb::Read {
namespace {

using DEZoveDaz::NewSdb::SdbObject;

// The cast matters where char is signed: a UTF-8 byte such as 0xEA would be negative there, fall
// below 0x20 and be refused. Tab and newline count as control characters.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// An empty text is blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string Text(const nlohmann::json& json, const std::string& path) {
    if (!json.is_string())
        throw SdbFieldError(path, "must be a string");
    std::string text = json.get<std::string>();
    if (IsBlank(text))
        throw SdbFieldError(path, "must not be empty");
    if (HasControlCharacter(text))
        throw SdbFieldError(path, "must not hold control characters");
    return text;
}

// Leaves out only the blank test of Text, so "" and a text of spaces pass, while a tab still fails
// as a control character.
std::string TextOrEmpty(const nlohmann::json& json, const std::string& path) {
    if (!json.is_string())
        throw SdbFieldError(path, "must be a string");
    std::string text = json.get<std::string>();
    if (HasControlCharacter(text))
        throw SdbFieldError(path, "must not hold control characters");
    return text;
}

SpriteName Sprite(const nlohmann::json& json, const std::string& path) {
    SpriteName name = Text(json, path);
    // Text has already refused an empty name, so front() has a character to read.
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        throw SdbFieldError(path, "must be a relative resource path with '/' between folders");
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            throw SdbFieldError(path, "must not hold empty, '.' or '..' parts");
        // Only the last part is tested for a dot, so "v1.2/icon" passes and "icon.png" does not.
        if (end == name.size() && part.find('.') != std::string_view::npos)
            throw SdbFieldError(path, "names a resource without its file extension");
        start = end + 1;
    }
    return name;
}

std::vector<SpriteName> Sprites(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                std::size_t maxCount) {
    return Array(json, path, minCount, maxCount, Sprite);
}

ResourceColor Color(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    ResourceColor c{obj.Float("r"), obj.Float("g"), obj.Float("b"), obj.Float("a")};
    obj.Finish();
    for (const auto& [component, value] :
         {std::pair<const char*, float>{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}) {
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(value >= 0.0f && value <= 1.0f))
            throw SdbFieldError(path + "." + component, "must lie in 0..1");
    }
    return c;
}

std::vector<ResourceColor> Colors(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                  std::size_t maxCount) {
    return Array(json, path, minCount, maxCount, Color);
}

float Float(const nlohmann::json& json, const std::string& path) {
    const float v = DEZoveDaz::NewSdb::SdbFloat(json, path);
    if (!std::isfinite(v))
        throw SdbFieldError(path, "must be a finite number");
    return v;
}

int Int(const nlohmann::json& json, const std::string& path) {
    return DEZoveDaz::NewSdb::SdbInt(json, path);
}

bool Bool(const nlohmann::json& json, const std::string& path) {
    if (!json.is_boolean())
        throw SdbFieldError(path, "must be true or false");
    return json.get<bool>();
}

SdbVector2 Vector2(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    // Goes through this namespace's Float, so both components are finite.
    const SdbVector2 v{Float(obj.At("x"), obj.FieldPath("x")), Float(obj.At("y"), obj.FieldPath("y"))};
    obj.Finish();
    return v;
}

Data::Money Money(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    Data::Money m;
    m.unitList = obj.IntArray("unitList");
    m.isMinus = obj.Bool("isMinus");
    obj.Finish();
    if (m.unitList.empty())
        throw SdbFieldError(path + ".unitList", "must hold at least one group");
    for (std::size_t i = 0; i < m.unitList.size(); ++i) {
        // A group has at most four decimal digits: 9999 passes, 10000 does not.
        if (m.unitList[i] < 0 || m.unitList[i] > 9999)
            throw SdbFieldError(Index(path + ".unitList", i), "must lie in 0..9999");
    }
    if (m.isMinus)
        throw SdbFieldError(path + ".isMinus", "must be false: amounts of this table are not negative");
    return m;
}

// The bound is inclusive: with min 1, a value of 1 passes and 0 throws.
int IntAtLeast(SdbObject& t, std::string_view name, int min) {
    const int v = t.Int(name);
    if (v < min)
        throw SdbFieldError(t.FieldPath(name), "must be at least " + std::to_string(min));
    return v;
}

}  // namespace Velk::Sdb::Read
