/*
 * Gives popup tests their harness options, tables, popup root and queue. A test loads the tables,
 * builds the root inside a build scope it has opened itself, and passes that root to
 * StartPopupQueue. IsShowing then reads the queue's own list, so it reflects the queue's state at
 * the moment of the call.
 */
#include "HubTestBed.h"

#include <algorithm>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameSetting.h"

namespace HubTest {

using ZIDer::Popup::PopupManager2;

Runtime::HarnessOptions HarnessAt(Runtime::Vector2 screen) {
    Runtime::HarnessOptions o;
    o.screenSize = screen;
    o.assetRoot = TableTest::AssetRoot();
    return o;
}

void LoadHubTables() {
    Velk::Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    // Done last, so settings kept from an earlier load are not used with the new tables.
    Zanpo::Util::VelkGameUtil::ForgetSetting();
}

Runtime::Transform& BuildPopupRoot(Runtime::World& w) {
    Runtime::GameObject& canvas = w.CreateUiObject("PopupCanvas");
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(10);
    canvas.AddComponent<Runtime::CanvasScaler>();
    Runtime::GameObject& root = w.CreateUiObject("PopupRoot", &canvas.transform());
    root.rectTransform()->StretchToParent();
    return root.transform();
}

void StartPopupQueue(Runtime::Transform& popupRoot) {
    ZIDer::Popup::PopupManagerSettings2 settings;
    settings.isOnlyOnePopup = true;
    settings.dimmingTime = 0.2f;
    // The queue is one shared instance, so this root replaces nothing in the world itself; it only
    // tells the queue where to work.
    PopupManager2::Instance()->PreInit({popupRoot.AsRect()}, settings);
}

bool IsShowing(const std::string& popupName) {
    const auto& list = PopupManager2::Instance()->showingPopupList;
    // Compares whole names; an empty list gives false.
    return std::find(list.begin(), list.end(), popupName) != list.end();
}

}  // namespace HubTest
