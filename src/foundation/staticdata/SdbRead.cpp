/*
 * Readers that check one JSON value and report errors under the path they are given. Text readers
 * share ReadText, and sprite names add path rules on top of Text. Readers of objects wrap the
 * value in an SdbObject and call Finish, so an extra key is an error. Most take (json, path),
 * which lets Array use Sprite or Color as the reader of its elements.
 */
#include "foundation/staticdata/SdbRead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace DEZoveDaz::NewSdb::Read {
namespace {

// A blank text is refused before a control character is looked for (a tab is both).
std::string ReadText(const nlohmann::json& json, const std::string& path, bool blankAllowed) {
    if (!json.is_string())
        throw SdbFieldError(path, "must be a string");
    std::string text = json.get<std::string>();
    if (!blankAllowed && IsBlank(text))
        throw SdbFieldError(path, "must not be empty");
    if (HasControlCharacter(text))
        throw SdbFieldError(path, "must not hold control characters");
    return text;
}

SpriteName ReadSprite(const nlohmann::json& json, const std::string& path, bool colonsAllowed) {
    // Text refuses a blank value, so front() below has a character to look at.
    SpriteName name = Text(json, path);
    if (name.front() == '/' || name.find('\\') != std::string::npos ||
        (!colonsAllowed && name.find(':') != std::string::npos))
        throw SdbFieldError(path, "must be a relative resource path with '/' between folders");
    std::size_t start = 0;
    // The <= lets a trailing '/' produce one more, empty part: for "a/" the second round starts at
    // 2, the size, and the part is refused.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            throw SdbFieldError(path, "must not hold empty, '.' or '..' parts");
        // Only the last part is tested for a dot: "v1.2/card" passes, "card.png" does not.
        if (end == name.size() && part.find('.') != std::string_view::npos)
            throw SdbFieldError(path, "names a resource without its file extension");
        // After the last part this is size + 1, which ends the loop.
        start = end + 1;
    }
    return name;
}

}  // namespace

std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
        // below 0x20 without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The search also yields npos for an empty text. A line break is not blank here; ReadText refuses
// it as a control character.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string Text(const nlohmann::json& json, const std::string& path) {
    return ReadText(json, path, false);
}

// Spaces alone pass here, but a tab is still refused, as a control character.
std::string TextOrEmpty(const nlohmann::json& json, const std::string& path) {
    return ReadText(json, path, true);
}

SpriteName Sprite(const nlohmann::json& json, const std::string& path) {
    return ReadSprite(json, path, false);
}

SpriteName SpriteAllowingColons(const nlohmann::json& json, const std::string& path) {
    return ReadSprite(json, path, true);
}

// Both bounds are inclusive, and an error in an element is reported under path[i].
std::vector<SpriteName> Sprites(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                std::size_t maxCount) {
    return Array(json, path, minCount, maxCount, Sprite);
}

ResourceColor Color(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    // Braced initialisers run from left to right, so with several components missing the error
    // names the first in r, g, b, a order.
    ResourceColor c{obj.Float("r"), obj.Float("g"), obj.Float("b"), obj.Float("a")};
    obj.Finish();
    for (const auto& [component, value] :
         {std::pair<const char*, float>{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}) {
        // Written as a negated range so that a NaN, for which both comparisons are false, would
        // fail too.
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
    const float v = SdbFloat(json, path);
    if (!std::isfinite(v))
        throw SdbFieldError(path, "must be a finite number");
    return v;
}

int Int(const nlohmann::json& json, const std::string& path) {
    return SdbInt(json, path);
}

bool Bool(const nlohmann::json& json, const std::string& path) {
    if (!json.is_boolean())
        throw SdbFieldError(path, "must be true or false");
    return json.get<bool>();
}

SdbVector2 Vector2(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    // Fetching through At marks x and y as read, which Finish relies on.
    const SdbVector2 v{Float(obj.At("x"), obj.FieldPath("x")), Float(obj.At("y"), obj.FieldPath("y"))};
    obj.Finish();
    return v;
}

// Takes the table and a name instead of a value, so a missing key is reported as well and the key
// counts as read for Finish.
int IntAtLeast(SdbObject& t, std::string_view name, int min) {
    const int v = t.Int(name);
    if (v < min)
        throw SdbFieldError(t.FieldPath(name), "must be at least " + std::to_string(min));
    return v;
}

std::vector<int> MoneyGroups(const nlohmann::json& json, const std::string& path) {
    SdbObject obj(json, path);
    std::vector<int> groups = obj.IntArray("unitList");
    // The key must be present even though only false is accepted; Money relies on the check below
    // when it sets isMinus itself.
    const bool isMinus = obj.Bool("isMinus");
    obj.Finish();
    if (groups.empty())
        throw SdbFieldError(path + ".unitList", "must hold at least one group");
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // For [5, 10000] the error names unitList[1].
        if (groups[i] < 0 || groups[i] > 9999)
            throw SdbFieldError(Index(path + ".unitList", i), "must lie in 0..9999");
    }
    if (isMinus)
        throw SdbFieldError(path + ".isMinus", "must be false: amounts of this table are not negative");
    return groups;
}

}  // namespace DEZoveDaz::NewSdb::Read
