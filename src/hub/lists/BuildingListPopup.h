#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupToast.h"
#include "hub/staticdata/HubEnums.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/UserData.h"

namespace Velk::Popup {

using Velk::UI::BuildingCellType;

// What the building list tells the rest of the hub. The hub screen sets them; an empty one is skipped.
struct BuildingListHooks {
    // The map shows the bought building with its purchase effect (the camera flies to it).
    std::function<void(int buildingIndex)> buyBuilding;
    // The currency bar shows the lightning points left.
    std::function<void(int lightning, bool isPunch)> updateLightning;
    // The building tutorial: whether it plays, and its next step (after the purchase it asked for).
    std::function<bool()> isTutorialPlaying;
    std::function<void()> nextTutorialStep;
};

// One building of the list.
struct BuildingCellModel {
    int buildingIndex = 0;
    Velk::Sdb::BuildingInfo buildingInfo;
    BuildingCellType cellType = BuildingCellType::Locked;
    std::function<void(int buildingIndex, int lightningPrice)> onPressedAction;
};

// The owned buildings of a save as the list counts them: each table index once. A saved index outside
// the table is left out of the count (and kept in the save).
struct OwnedBuildings {
    std::vector<bool> owned;        // by table index
    std::vector<int> outsideTable;  // saved indices the table does not hold
    int Count() const;
    // The next building to buy: the first index not owned (the table's size when every one is).
    int Next() const;
    BuildingCellType CellType(int index) const;
    static OwnedBuildings Of(const std::vector<int>& haveBuildingIndexList, int buildingCount);
};

// A cell of the building list: the picture with its shadow (dimmed while locked), the name, the rent, the
// lightning price and one footer per BuildingCellType; only the CanBuy cell can be pressed.
class BuildingCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Button> button;
    Runtime::Ref<Runtime::Image> cellBg;
    Runtime::Ref<Runtime::Image> buildingImage;
    Runtime::Ref<Runtime::Image> buildingShadowImage;
    Runtime::Ref<Runtime::Image> buildingDimmingImage;
    Runtime::Ref<Runtime::Text> buildingNameText;
    Runtime::Ref<Runtime::Text> earnMoneyText;
    Runtime::Ref<Runtime::Text> lightningPriceText;
    Runtime::Ref<Runtime::GameObject> priceTag;  // the bolt and the price; hidden once owned
    std::vector<Runtime::Ref<Runtime::GameObject>> bottomObjects;  // CanBuy, Having, Locked
    Runtime::Ref<Runtime::GameObject> newBubbleObj;

    void PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources);
    bool IsPrepared() const { return _isPrepared; }
    void Init(const BuildingCellModel& model);
    void OnPressedBuildingCell();
    const BuildingCellModel& Model() const { return _model; }
    std::string ToString() const override { return "BuildingCell"; }

private:
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    BuildingCellModel _model;
    bool _isPrepared = false;
};

// The grid of the building list: one model per building of VelkSetting.buildingInfos in table order, the
// purchase, and what a purchase tells the hub.
class BuildingListGridAdapter : public Runtime::Component {
public:
    static constexpr float kCellSize = 380.0f;
    static constexpr float kCellMargin = 30.0f;
    static constexpr float kCellPadding = 20.0f;

    // Set in the scene.
    Runtime::Ref<Runtime::RecyclingGridScrollView> grid;
    Runtime::Ref<Velk::Popup::PopupToast> notEnoughToast;
    // Set by the hub screen.
    BuildingListHooks hooks;

    std::vector<BuildingCellModel> Data;

    void PreInit();
    // Rebuilds the models from the save and centres the next building to buy.
    void RefreshScrollView();
    // Having when owned, CanBuy for the next building to buy, Locked otherwise.
    BuildingCellType GetBuildingCellType(int index) const;
    // A press on the CanBuy cell: refused (with a log line) unless it is the next building; the toast when
    // the lightning points are short; otherwise the purchase, and the popup closes.
    void OnPressedBuildingCell(int buildingCellIndex, int lightningPrice);
    // Spends the price, adds the building, saves and tells the hub.
    void PurchaseBuilding(Data::UserData& userData, int lightningPrice, int buildingCellIndex);
    // The index the last refresh centred.
    int CentredIndex() const { return _centredIndex; }
    // The hub's resources table the cells are drawn from (taken at every refresh).
    const std::shared_ptr<const Velk::Sdb::VelkGameResources>& Resources() const { return _resources; }
    std::string ToString() const override { return "BuildingListGridAdapter"; }

protected:
    void Update() override;

private:
    OwnedBuildings Owned(const Data::UserData& userData) const;

    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    int _centredIndex = 0;
};

// The building shop, "BuildingListPopup": every building in buying order, owned, buyable or locked.
class BuildingListPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "BuildingListPopup";

    // Set in the scene.
    Runtime::Ref<BuildingListGridAdapter> buildingScrollView;
    Runtime::Ref<Runtime::Button> closeButton;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void OnPressedBackKey() override;
    void OnPressedCloseButton();
    // The building tutorial plays (the list then closes only by the purchase).
    bool IsTutorialPlaying() const;
    std::string ToString() const override { return kName; }
};

}  // namespace Velk::Popup
