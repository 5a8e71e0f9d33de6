#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Runtime {
class ResourceStore;
}

namespace DEZoveDaz::UI {
class InfoTextPool;
}

// The card table's effect and banner templates. The effects go into the card-game scene's effect folder,
// which the effect manager pools ("Prefabs/Effects/ZanpoScene": "Hwatoo_Smoke", "Hwatoo_Tear"); the
// banners are text templates of the table's info-text pool, one per key the table shows.
namespace Zanpo::Ingame::Client::TableEffects {

inline constexpr std::string_view kEffectFolder = "Prefabs/Effects/ZanpoScene";
inline constexpr std::string_view kBannerFolder = "Prefabs/InfoText/Table";

// Registers "Hwatoo_Smoke" (a puff of dust where a card matched nothing) and "Hwatoo_Tear" (tear drops
// when the flip missed after the played card missed too) in the effect folder.
void RegisterEffectTemplates(Runtime::ResourceStore& store);

// Registers one banner template per key of BannerKeys() in the banner folder.
void RegisterBannerTemplates(Runtime::ResourceStore& store);

// The keys whose banners are built here: the card events, "BOMB", the brights, the completed sets and
// "Stop". ("Go", "ALERT_DECK" and "COONGJJAK" carry pictures of their own and come with their components.)
const std::vector<std::string>& BannerKeys();

// The Korean word a banner shows.
std::string_view BannerText(std::string_view key);

// Puts every registered banner template into the pool's templates (before its PreInit); keys the pool
// already has are kept.
void AddBannerTemplates(DEZoveDaz::UI::InfoTextPool& pool, Runtime::ResourceStore& store);

}  // namespace Zanpo::Ingame::Client::TableEffects
