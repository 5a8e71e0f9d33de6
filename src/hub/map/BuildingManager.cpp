/*
 * Keeps the map's plots in step with the save and the settings table, and passes purchases, tag
 * changes and rent collection on to them. PreInit comes first: it stores the table and camera and
 * sets each plot up as empty. InitBuildings then replays the saved indices, while BuyBuilding
 * handles one new purchase with its effects. Both finish a plot in the same order: mark it bought,
 * refresh its tag from isTagEnable_, then spawn its characters, with spawned_ remembering which
 * indices have been served.
 */
#include "hub/map/BuildingManager.h"

#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/map/Building.h"
#include "hub/map/Characters.h"
#include "hub/map/MapCamera.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"

namespace Velk {

using DEZoveDaz::Util::Log;

namespace {

void PlayEffect(const char* name, float delay = 0.0f) {
    if (auto* sound = DEZoveDaz::Sound::SoundManager::Instance()) {
        sound->PlayEffect(name, delay);
    }
}

}  // namespace

// Gives null for an index outside the list, which callers take as "no such plot". The range test
// runs before the cast, since -1 as a size_t would be a huge index.
Building* BuildingManager::BuildingAt(int index) const {
    return index >= 0 && index < static_cast<int>(buildingList.size())
               ? buildingList[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void BuildingManager::PreInit() {
    camera_ = camZoomInOut ? camZoomInOut->camera : nullptr;
    setting_ = Zanpo::Util::VelkGameUtil::Setting();
    if (setting_ == nullptr) {
        Log::Error("BuildingManager: no VelkSetting table; every plot stays empty");
    }
    if (characterManager) {
        characterManager->PreInit();
    }
    const int tableCount = setting_ != nullptr ? static_cast<int>(setting_->buildingInfos.size()) : 0;
    const int plotCount = static_cast<int>(buildingList.size());
    // With 8 table entries and 10 plots this reports plots 8 to 9. A missing table also counts as
    // 0 entries but was logged above, so it is kept out of this branch.
    if (setting_ != nullptr && tableCount < plotCount) {
        Log::Error("BuildingManager: the settings table has " + std::to_string(tableCount) +
                   " buildings for " + std::to_string(plotCount) + " plots; plots " +
                   std::to_string(tableCount) + " to " + std::to_string(plotCount - 1) + " stay empty");
    } else if (tableCount > plotCount) {
        Log::Error("BuildingManager: buildings " + std::to_string(plotCount) + " to " +
                   std::to_string(tableCount - 1) + " of the settings table have no plot on the map");
    }
    for (int i = 0; i < plotCount; ++i) {
        if (Building* building = BuildingAt(i)) {
            // A plot beyond the table gets a null info, which InitBuildings and BuyBuilding later
            // use to refuse it.
            building->PreInit(
                i < tableCount ? &setting_->buildingInfos[static_cast<std::size_t>(i)] : nullptr, false);
        }
    }
    // Must follow the loop: SetFeeTag moves a tag to its stored home, and each plot records that
    // home in its own PreInit. No plot is bought yet, so this hides the tags and leaves the flag
    // on for later purchases.
    SetIsTagEnable(true);
}

void BuildingManager::InitBuildings() {
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (user == nullptr) {
        return;
    }
    for (const int index : user->haveBuildingIndexList) {
        Building* building = BuildingAt(index);
        if (building == nullptr || building->BuildingInfo() == nullptr) {
            Log::Error("BuildingManager: saved building index " + std::to_string(index) +
                       " has no building on the map (" + std::to_string(buildingList.size()) +
                       " plots); skipped, the save keeps it");
            continue;
        }
        // On a repeated call this returns early for a plot already shown, and spawned_ holds back
        // its characters; just the tag's bob starts afresh.
        building->BuyBuilding(true);
        building->SetFeeTag(isTagEnable_);
        TrySpawnCharacter(index);
    }
}

void BuildingManager::BuyBuilding(int buildingIndex) {
    Building* building = BuildingAt(buildingIndex);
    if (building == nullptr) {
        Log::Error("Building Index is out of Range..!, index: " + std::to_string(buildingIndex));
        return;
    }
    Log::Debug("BUY BUILDING!! InDEX: " + std::to_string(buildingIndex));
    const Velk::Sdb::BuildingInfo* info = building->BuildingInfo();
    if (info == nullptr) {
        Log::Error("BuildingManager: building " + std::to_string(buildingIndex) +
                   " is not in the settings table; nothing is shown");
        return;
    }
    // The camera moves before the ownership test, so an owned building is still brought into view.
    // A position lerp in progress is stopped first, or it would compete with the new move.
    if (camZoomInOut) {
        camZoomInOut->StopPosLerp();
        camZoomInOut->ForceMoveCam({info->buildingCamPos.x, info->buildingCamPos.y}, camZoomInOut->zoomOutMin,
                                   0.5f);
    }
    if (building->IsBought()) {
        return;
    }
    building->BuyBuilding(false);
    // Has to come after the building is marked bought, because SetFeeTag keeps the tag hidden
    // until then.
    building->SetFeeTag(isTagEnable_);
    TrySpawnCharacter(buildingIndex);
    PlayEffect("Building_Buy");
    for (const auto& particles : buyBuildingParticles) {
        if (particles) {
            particles->Play();
        }
    }
    if (earnMoneyButton) {
        earnMoneyButton->UpdateEarnMoneyText();
    }
}

void BuildingManager::SetIsTagEnable(bool enable) {
    // Without this test a repeated value would restart the bob of each visible tag.
    if (enable == isTagEnable_) {
        return;
    }
    isTagEnable_ = enable;
    for (const auto& building : buildingList) {
        if (building) {
            building->SetFeeTag(enable);
        }
    }
}

void BuildingManager::AllPlayParticle() {
    if (!camera_ || !coinIconTrs) {
        return;
    }
    bool any = false;
    for (const auto& building : buildingList) {
        if (building && building->IsBought()) {
            // The call stands left of the ||. The other way round, the first success would
            // short-circuit the rest and their coins would not fly.
            any = building->PlayCoinParticle(*camera_, *coinIconTrs, false) || any;
        }
    }
    // One chime for the whole collection, not one per building on top of each other.
    if (any) {
        PlayEffect("Coin_Get", 1.25f);
    }
}

void BuildingManager::TrySpawnCharacter(int buildingIdx) {
    // The insert is tested last, so an index is not marked as served while the table or the
    // character manager is missing, and a later call can still spawn it.
    if (setting_ == nullptr || !characterManager || !spawned_.insert(buildingIdx).second) {
        return;
    }
    characterManager->SpawnCharacter(setting_->GetCharactersSpawnInfo(buildingIdx));
}

}  // namespace Velk
