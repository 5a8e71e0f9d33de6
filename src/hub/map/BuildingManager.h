#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Runtime {
class ParticleSystem;
class Transform;
}  // namespace Runtime

namespace Velk::Sdb {
class VelkSetting;
}

namespace Velk::UI {
class EarnMoneyButton;
}

namespace Velk::Character {
class CharacterManager;
}

namespace Velk {

class Building;
class MapCamera;
class ZoomInZoomOut;

// The hub map's buildings: one plot per building of the settings table (element i of buildingList is
// building index i), shown as owned or empty, their rent fee tags, their rent coins, a purchase, and the
// walking characters each owned building brings.
class BuildingManager : public Runtime::Component {
public:
    Runtime::Ref<ZoomInZoomOut> camZoomInOut;
    std::vector<Runtime::Ref<Building>> buildingList;
    // The currency bar's coin icon: where rent coins fly.
    Runtime::Ref<Runtime::Transform> coinIconTrs;
    // Played on every purchase.
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> buyBuildingParticles;
    Runtime::Ref<Velk::UI::EarnMoneyButton> earnMoneyButton;
    Runtime::Ref<Velk::Character::CharacterManager> characterManager;

    // Takes the camera and the settings, prepares the characters and every plot (as empty), then turns
    // fee tags on. Plots the table has no building for, and buildings without a plot, are logged.
    void PreInit();
    // Shows the save's owned buildings in their final pose, their tags as IsTagEnable says, and their
    // characters (each building's once per scene: showing the screen again spawns nobody twice). An index
    // with no building on the map is logged and skipped; the save keeps it.
    void InitBuildings();
    // A purchase just made: the camera flies to the building; a building not owned yet then shows with
    // its animation and sparkles, its tag, its characters, "Building_Buy", the purchase particles and the
    // rent button's new sum.
    void BuyBuilding(int buildingIndex);
    bool IsTagEnable() const { return isTagEnable_; }
    // Every building's tag follows a change; the same value again does nothing.
    void SetIsTagEnable(bool enable);
    // The rent coins of every owned building fly to the coin icon, with one "Coin_Get" 1.25 s later.
    void AllPlayParticle();
    void TrySpawnCharacter(int buildingIdx);

    Building* BuildingAt(int index) const;

private:
    Runtime::Ref<MapCamera> camera_;
    const Velk::Sdb::VelkSetting* setting_ = nullptr;
    std::set<int> spawned_;
    bool isTagEnable_ = false;
};

}  // namespace Velk
