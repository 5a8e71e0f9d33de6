#include "hub/economy/HubRewards.h"

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/UserData.h"

namespace Zanpo::Util {

namespace {

using DEZoveDaz::Util::Log;

class LoggingRewards final : public RewardPopups {
public:
    void ShowCoinReward(const Data::Money& amount, bool credit) override {
        Log::Info("Reward: coins " + amount.GetShortenMoney(true, false) + (credit ? " (credited)" : ""));
        if (credit) {
            Credit([&](Data::UserData& u) { u.gameMoney->AddMoney(amount); });
        }
    }
    void InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) override {
        Log::Info("Reward: gems " + std::to_string(gems) + " (icon " + std::to_string(gemIconIndex) + ")" +
                  (credit ? " (credited)" : ""));
        if (credit) {
            Credit([&](Data::UserData& u) { u.diamond.val += gems; });
        }
    }
    // Takes no credit flag, so an item reward changes nothing in the save here.
    void ShowItemReward(const std::string& title, const std::string& rewardText, int iconIndex) override {
        Log::Info("Reward: item \"" + title + "\" \"" + rewardText + "\" (icon " + std::to_string(iconIndex) +
                  ")");
    }

private:
    // Looks the record up anew for each reward. Without a record the change is not run and nothing
    // is saved, only an error is logged.
    template <class F>
    static void Credit(F&& change) {
        const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
        if (!user) {
            Log::Error("Reward: no save record is held; the reward cannot be credited");
            return;
        }
        change(*user);
        DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
    }
};

LoggingRewards& StandIn() {
    static LoggingRewards rewards;
    return rewards;
}

// Null before any other code runs, so Current can be called before the first Install.
RewardPopups* installed = nullptr;

}  // namespace

RewardPopups& HubRewards::Current() {
    return installed != nullptr ? *installed : StandIn();
}

void HubRewards::Install(RewardPopups* rewards) {
    installed = rewards;
}

}  // namespace Zanpo::Util
