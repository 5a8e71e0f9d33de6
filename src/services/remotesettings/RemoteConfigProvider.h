#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/remotesettings/IRemoteSettings.h"
#include "records/Money.h"

namespace Zanpo {

namespace Sdb {
class GameSetting;
}

// The easy, normal and hard weights of one stake grade: three decimal integers joined by colons.
class AiPercentage {
public:
    std::string percent;
};

// One coin-offer percent per stake grade.
class CoinEventPercentList {
public:
    std::vector<int> percent;
};

// The defaults of the values the remote settings may change, from the hub's settings table.
struct RemoteSettingDefaults {
    int showInterGameInterval = 0;
    int coinEventInGameIntervalMinutesWhenAIExit = 0;
};

// The game's remote settings: fetched once per process (Init) from the remote-settings service and
// applied to the running game. Until a fetch answers the defaults apply; an answer of origin Default
// changes nothing. Keys:
//     "ShowInterInterval" (integer 0..kMaxInterInterval), "IsShowingAdInGame" (boolean),
//     "CoinEventInGameIntervalMinutesWhenAIExit" (integer 0..kMaxCoinEventMinutes),
//     "AiPercentageList" ([{"percent":"easy:normal:hard"}, ...] by stake grade key),
//     "CoinEventPercentList2" ({"percent":[...]} by stake grade key, each >= 0),
//     "InviteReward" (a Money: {"unitList":[...],"isMinus":false}).
// A value of the wrong kind, out of its range or unreadable is an error line naming the key, and that
// value keeps its default (or, for the stake grades and the reward, what it was). The stake-grade values
// change the loaded rules table (GameSetting) for the rest of the process; the reward changes
// InviteReward::inviteReward. Without a network nothing is fetched and the defaults stay. Main thread
// only; the service answers on the main thread.
class RemoteConfigProvider {
public:
    static constexpr int kMaxInterInterval = 1000;
    static constexpr int kMaxCoinEventMinutes = 7 * 24 * 60;
    static constexpr int kMaxAiWeight = 1000000;

    static RemoteConfigProvider& Instance();
    // A new process-wide provider (tests).
    static void ResetForTesting();

    RemoteConfigProvider() = default;
    ~RemoteConfigProvider();
    RemoteConfigProvider(const RemoteConfigProvider&) = delete;
    RemoteConfigProvider& operator=(const RemoteConfigProvider&) = delete;

    // Once per process: takes the rules table from the static-data registry, sets the defaults,
    // subscribes to the fetch's answer, sets the environment id (the service setting
    // remoteEnvironmentId) and fetches. False (an error line) when the rules table is not loaded; the
    // values then stay at their defaults and no stake grade changes.
    bool Init(RemoteSettingDefaults defaults);
    bool IsInit() const { return _isInit; }
    // Another fetch (a developer's key press).
    void Fetch();

    // The fetch's answer.
    void ApplyRemoteSettings(Platform::ConfigOrigin origin);
    // Apply one part each. An entry that is none is skipped with "percentage is null".
    void AcceptAiPercent(const std::vector<std::optional<AiPercentage>>& aiPercentages);
    void AcceptCoinEventPercent(const std::vector<int>& percents);
    void AcceptInviteReward(const std::optional<Data::Money>& money);

    int ShowInterInterval() const { return _showInterInterval; }
    bool IsShowingAdInGame() const { return _isShowingAdInGame; }
    int CoinEventInGameIntervalMinutesWhenAIExit() const { return _coinEventMinutes; }
    // How many answers of origin Cached or Remote were applied.
    int AppliedCount() const { return _appliedCount; }

private:
    std::shared_ptr<Sdb::GameSetting> _gameSetting;
    RemoteSettingDefaults _defaults;
    int _showInterInterval = 0;
    bool _isShowingAdInGame = false;
    int _coinEventMinutes = 0;
    bool _isInit = false;
    int _appliedCount = 0;
    Platform::IRemoteSettings* _subscribed = nullptr;
    int _handler = 0;
    // The service's handler does nothing once the provider is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace Zanpo
