/*
 * Fetches the game's remote settings, checks them and puts the accepted values into the running
 * game. Init subscribes to the service and calls Fetch; the answer comes back through the handler
 * to ApplyRemoteSettings, which reads the keys, runs the list and object values through the Parse
 * helpers and hands the results to the Accept methods. Plain numbers and flags end in the
 * provider's own fields, while the stake-grade values are written in place into the shared rules
 * table and the reward into a static. Fetch does nothing before Init, and a rejected value is
 * logged without stopping the other keys.
 */
#include "services/remotesettings/RemoteConfigProvider.h"

#include <charconv>
#include <limits>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "platform/core/ServiceSettings.h"
#include "platform/reachability/IReachability.h"
#include "playerdata/GameSetting.h"
#include "services/referral/InviteReward.h"

namespace Zanpo {

using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using Platform::ConfigOrigin;
using Platform::IRemoteSettings;
using Platform::Service;
using json = nlohmann::json;
using Zanpo::Ingame::AIDifficulty;

namespace {

// Owns the process-wide provider, built on first use. ResetForTesting swaps the object behind the
// pointer, so a reference taken from Instance() earlier must not be used after a reset.
std::unique_ptr<RemoteConfigProvider>& Held() {
    static std::unique_ptr<RemoteConfigProvider> instance = std::make_unique<RemoteConfigProvider>();
    return instance;
}

void BadValue(const std::string& key, const std::string& why) {
    Log::Error("Remote settings: \"" + key + "\" " + why + "; it is not used");
}

// The integer of the key within [lo, hi]; the default when absent, wrong or out of range (an error line
// for the last two). Two reads with different defaults tell a stored integer from the default.
int ReadInt(const IRemoteSettings& s, const std::string& key, int defaultValue, int lo, int hi) {
    if (!s.HasKey(key)) {
        return defaultValue;
    }
    // A stored 5 comes back as 5 from both reads. A value that is no integer comes back as the two
    // different defaults, so the mismatch exposes it.
    const int a = s.GetInt(key, std::numeric_limits<int>::min());
    const int b = s.GetInt(key, std::numeric_limits<int>::max());
    if (a != b) {
        BadValue(key, "is not an integer (" + s.GetJson(key) + ")");
        return defaultValue;
    }
    // Both bounds are allowed, and a value outside them is not clamped: with the range 0..1000, a
    // stored 1001 gives the default, not 1000.
    if (a < lo || a > hi) {
        BadValue(key, "is out of range " + std::to_string(lo) + ".." + std::to_string(hi) + " (" +
                          std::to_string(a) + ")");
        return defaultValue;
    }
    return a;
}

// Uses the same two-read test as ReadInt: a stored boolean reads the same whichever default is
// passed, while a value of another kind reads as false and then true and is rejected.
bool ReadBool(const IRemoteSettings& s, const std::string& key, bool defaultValue) {
    if (!s.HasKey(key)) {
        return defaultValue;
    }
    const bool a = s.GetBool(key, false);
    if (a != s.GetBool(key, true)) {
        BadValue(key, "is not a boolean (" + s.GetJson(key) + ")");
        return defaultValue;
    }
    return a;
}

// The JSON value of the key; none when absent or unreadable (an error line).
std::optional<json> ReadJson(const IRemoteSettings& s, const std::string& key) {
    const std::string text = s.GetJson(key);
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw, so
    // bad text from the service ends as an error line.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        BadValue(key, "is not JSON");
        return std::nullopt;
    }
    return value;
}

std::optional<int> IntIn(const json& v, long long lo, long long hi) {
    if (!v.is_number_integer()) {
        return std::nullopt;
    }
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // The upper bound is compared while the value is still unsigned. Converted first,
        // 18446744073709551615 would turn into -1 and could no longer be recognised as too large.
        if (u > static_cast<unsigned long long>(hi)) {
            return std::nullopt;
        }
        return static_cast<long long>(u) >= lo ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
    }
    const auto i = v.get<long long>();
    return i >= lo && i <= hi ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
}

// Turns the list into one slot per entry. An unusable entry becomes an empty slot rather than
// being dropped, because AcceptAiPercent uses the position as the stake grade key: in
// [{"percent":"1:2:3"}, null, {"percent":"4:5:6"}] the last entry must stay at index 2.
std::optional<std::vector<std::optional<AiPercentage>>> ParseAiPercentages(const json& v) {
    if (!v.is_array()) {
        BadValue("AiPercentageList", "is not a list");
        return std::nullopt;
    }
    std::vector<std::optional<AiPercentage>> list;
    for (const json& entry : v) {
        if (entry.is_object() && entry.contains("percent") && entry["percent"].is_string()) {
            list.push_back(AiPercentage{entry["percent"].get<std::string>()});
        } else {
            // A null is a permitted way to leave a grade alone, so it is no error here;
            // AcceptAiPercent reports it as information.
            if (!entry.is_null()) {
                BadValue("AiPercentageList",
                         "holds an entry without a text \"percent\" (" + entry.dump() + ")");
            }
            list.push_back(std::nullopt);
        }
    }
    return list;
}

// All or nothing, unlike the AI list: one bad number rejects the whole answer for this key, and
// the table keeps the percents it had.
std::optional<CoinEventPercentList> ParseCoinEventPercents(const json& v) {
    if (!v.is_object() || !v.contains("percent") || !v["percent"].is_array()) {
        BadValue("CoinEventPercentList2", "is not an object with a list \"percent\"");
        return std::nullopt;
    }
    CoinEventPercentList list;
    for (const json& p : v["percent"]) {
        const std::optional<int> percent = IntIn(p, 0, std::numeric_limits<int>::max());
        if (!percent) {
            BadValue("CoinEventPercentList2", "holds " + p.dump() + ", not a whole number of at least 0");
            return std::nullopt;
        }
        list.percent.push_back(*percent);
    }
    return list;
}

// Builds the amount from its groups, or gives none at the first thing wrong. A missing "isMinus"
// counts as false; when present it must be the boolean false.
std::optional<Data::Money> ParseMoney(const json& v) {
    if (!v.is_object() || !v.contains("unitList") || !v["unitList"].is_array() || v["unitList"].empty()) {
        BadValue("InviteReward", "is not an amount {\"unitList\":[...],\"isMinus\":false}");
        return std::nullopt;
    }
    if (v.contains("isMinus") && !(v["isMinus"].is_boolean() && !v["isMinus"].get<bool>())) {
        BadValue("InviteReward", "is not a positive amount");
        return std::nullopt;
    }
    if (v["unitList"].size() > 16) {
        BadValue("InviteReward", "is out of range (more than 16 groups)");
        return std::nullopt;
    }
    std::vector<int> indices;
    std::vector<int> groups;
    for (const json& g : v["unitList"]) {
        const std::optional<int> group = IntIn(g, 0, 9999);
        if (!group) {
            BadValue("InviteReward", "holds the group " + g.dump() + ", not 0..9999");
            return std::nullopt;
        }
        // The index list simply counts up beside the groups: "unitList":[5,12] gives indices {0,1}
        // and groups {5,12}.
        indices.push_back(static_cast<int>(indices.size()));
        groups.push_back(*group);
    }
    return Data::Money(indices, groups);
}

// Accepts a part only when the whole of it is a decimal integer. "30" gives 30, while "", " 30",
// "+30", "30x" and a number too big for int give none. "-5" does parse, so the caller still has to
// check the range.
std::optional<int> ParseWeight(const std::string& part) {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

RemoteConfigProvider& RemoteConfigProvider::Instance() {
    return *Held();
}

void RemoteConfigProvider::ResetForTesting() {
    Held() = std::make_unique<RemoteConfigProvider>();
}

RemoteConfigProvider::~RemoteConfigProvider() {
    // The remembered pointer is only compared until it proves to be the installed service. If
    // another service, or none, is installed by now, the old one is not touched; the handler's own
    // check of _alive covers that case.
    if (_subscribed != nullptr && _subscribed == Service<IRemoteSettings>::Installed()) {
        _subscribed->FetchCompleted().Remove(_handler);
    }
}

bool RemoteConfigProvider::Init(RemoteSettingDefaults defaults) {
    // A repeated call neither subscribes a second time nor fetches again, so one answer is not
    // applied twice.
    if (_isInit) {
        return true;
    }
    _gameSetting = SdbManager::GetSdbOrNull<Sdb::GameSetting>();
    _defaults = defaults;
    _showInterInterval = defaults.showInterGameInterval;
    _isShowingAdInGame = false;
    IRemoteSettings& service = Service<IRemoteSettings>::Current();
    _subscribed = &service;
    // The subscription comes before the fetch so that an answer given during the FetchConfigs call
    // is not missed. The weak pointer is tested before the captured this is used.
    _handler = service.FetchCompleted().Add([this, alive = std::weak_ptr<char>(_alive)](ConfigOrigin origin) {
        if (!alive.expired()) {
            ApplyRemoteSettings(origin);
        }
    });
    service.SetEnvironmentId(Platform::ServiceSettings::Current().remoteEnvironmentId);
    // Must be set before Fetch, which returns at once while it is false.
    _isInit = true;
    Fetch();
    // Checked last so that a missing table does not prevent the fetch: the values kept in the
    // provider itself and the invite reward can still be applied.
    if (!_gameSetting) {
        Log::Error("Remote settings: the rules table GameSetting is not loaded; no stake grade will change");
        return false;
    }
    return true;
}

void RemoteConfigProvider::Fetch() {
    if (!_isInit) {
        return;
    }
    if (!Service<Platform::IReachability>::Current().IsReachable()) {
        Log::Info("Remote settings: no network; nothing is fetched and the values stay");
        return;
    }
    Service<IRemoteSettings>::Current().FetchConfigs(json::object(), json::object());
}

// Applies one answer key by key. The interval, ad flag and minutes are assigned on every applied
// answer, so a key absent this time returns to its default even if an earlier answer had set it.
// Grades and reward differ: without a usable value they keep what they last held.
void RemoteConfigProvider::ApplyRemoteSettings(ConfigOrigin origin) {
    if (origin == ConfigOrigin::Default) {
        Log::Info("Remote settings: nothing was loaded; the defaults stay");
        return;
    }
    if (origin != ConfigOrigin::Cached && origin != ConfigOrigin::Remote) {
        return;
    }
    const IRemoteSettings& s = Service<IRemoteSettings>::Current();
    const std::optional<json> ai = ReadJson(s, "AiPercentageList");
    _showInterInterval =
        ReadInt(s, "ShowInterInterval", _defaults.showInterGameInterval, 0, kMaxInterInterval);
    _isShowingAdInGame = ReadBool(s, "IsShowingAdInGame", false);
    _coinEventMinutes = ReadInt(s, "CoinEventInGameIntervalMinutesWhenAIExit",
                                _defaults.coinEventInGameIntervalMinutesWhenAIExit, 0, kMaxCoinEventMinutes);
    const std::optional<json> coin = ReadJson(s, "CoinEventPercentList2");
    const std::optional<json> reward = ReadJson(s, "InviteReward");

    if (ai) {
        if (auto list = ParseAiPercentages(*ai)) {
            AcceptAiPercent(*list);
        }
    }
    if (coin) {
        if (auto list = ParseCoinEventPercents(*coin)) {
            AcceptCoinEventPercent(list->percent);
        }
    }
    if (reward) {
        // ParseMoney may give none here; AcceptInviteReward then leaves the current reward.
        AcceptInviteReward(ParseMoney(*reward));
    }
    // Counts the answer even if some of its values were rejected.
    ++_appliedCount;
    Log::Info(std::string("Remote settings applied (") + Platform::ConfigOriginName(origin) + ")");
}

// Writes the weights into the loaded table, taking the list position as the grade key. Grades
// beyond the end of the list are left as they are, and so is a weight whose part cannot be used.
void RemoteConfigProvider::AcceptAiPercent(const std::vector<std::optional<AiPercentage>>& aiPercentages) {
    if (aiPercentages.empty() || !_gameSetting) {
        return;
    }
    static constexpr AIDifficulty kLevels[] = {AIDifficulty::Easy, AIDifficulty::Normal, AIDifficulty::Hard};
    for (auto& [key, grade] : _gameSetting->zanpoBettingDictionary) {
        if (key < 0 || static_cast<std::size_t>(key) >= aiPercentages.size() || !grade) {
            continue;
        }
        const std::optional<AiPercentage>& entry = aiPercentages[key];
        if (!entry) {
            Log::Info("Remote settings: AiPercentageList " + std::to_string(key) + ": percentage is null");
            continue;
        }
        std::vector<std::string> parts;
        std::string::size_type start = 0;
        while (true) {
            const auto colon = entry->percent.find(':', start);
            // At the last part find gives npos, and substr cuts the oversized length at the end of
            // the text. "30:50:20" gives three parts; "30:50:" does too, the last one empty, so
            // the hard weight stays.
            parts.push_back(entry->percent.substr(start, colon - start));
            if (colon == std::string::npos) {
                break;
            }
            start = colon + 1;
        }
        // Parts after the third are ignored, not refused.
        if (parts.size() < 3) {
            Log::Info("Remote settings: AiPercentageList " + std::to_string(key) + " has " +
                      std::to_string(parts.size()) + " parts, not 3; skipped");
            continue;
        }
        // A copy to fall back on, since the loop below changes the table weight by weight.
        const std::map<AIDifficulty, int> before = grade->aiDifficultyDic;
        for (int i = 0; i < 3; ++i) {
            const std::optional<int> weight = ParseWeight(parts[i]);
            if (!weight) {
                continue;  // not a number: that weight stays
            }
            if (*weight < 0 || *weight > kMaxAiWeight) {
                BadValue("AiPercentageList", "grade " + std::to_string(key) + " weight " + parts[i] +
                                                 " is out of range 0.." + std::to_string(kMaxAiWeight));
                continue;
            }
            grade->aiDifficultyDic[kLevels[i]] = *weight;
        }
        long long sum = 0;
        for (const auto& [level, weight] : grade->aiDifficultyDic) {
            sum += weight;
        }
        // Checked after merging, because kept weights count too. With 30, 50 and 20 in the table,
        // "0:0:0" sums to 0 and is undone, while "0:0:x" keeps the 20 and stands.
        if (sum <= 0) {
            BadValue("AiPercentageList", "grade " + std::to_string(key) + " leaves no weight above 0");
            grade->aiDifficultyDic = before;
        }
    }
}

// Writes by grade key without checking the values; the lower bound of 0 comes from
// ParseCoinEventPercents, so a direct caller must ensure it. The list [10,20] sets grades 0 and 1
// and leaves grade 2 and above unchanged.
void RemoteConfigProvider::AcceptCoinEventPercent(const std::vector<int>& percents) {
    if (percents.empty() || !_gameSetting) {
        return;
    }
    for (auto& [key, grade] : _gameSetting->zanpoBettingDictionary) {
        if (key >= 0 && static_cast<std::size_t>(key) < percents.size() && grade) {
            grade->coinEventPercent = percents[key];
        }
    }
}

void RemoteConfigProvider::AcceptInviteReward(const std::optional<Data::Money>& money) {
    if (money) {
        InviteReward::inviteReward = *money;
    }
}

}  // namespace Zanpo
