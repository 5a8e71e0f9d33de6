/*
 * Sets up popup tests in steps that lean on each other: the save and tables come first, then a
 * canvas whose root is filled by the test and handed to the popup queue. The save store, the table
 * registry and the queue are shared by the whole process, so the start function clears old save
 * data before it puts in its own. Tests that need other table values write an edited copy of the
 * shipped files under a root of their own.
 */
#include "HubPopupTestSupport.h"

#include <fstream>
#include <memory>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"

namespace HubPopupTest {

using DEZoveDaz::Data::GameDataManager2;

void StartSaveAndTables() {
    // Clears the save an earlier test may have left before a new one is handed over.
    GameDataManager2::ResetForTesting();
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
    Velk::Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    // Comes after the load, so the helper looks its settings up again and does not go on with
    // those of an earlier load.
    Zanpo::Util::VelkGameUtil::ForgetSetting();
}

void EndSaveAndTables() {
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    GameDataManager2::ResetForTesting();
}

Runtime::Transform& BuildPopupCanvas(Runtime::World& w,
                                     const std::function<void(Runtime::Transform& root)>& build) {
    // Stays open until the function returns, so whatever build adds belongs to the same build as
    // the canvas.
    Runtime::World::BuildScope scope(w);
    Runtime::GameObject& canvas = w.CreateUiObject("PopupCanvas");
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(10);
    canvas.AddComponent<Runtime::CanvasScaler>();
    Runtime::GameObject& root = w.CreateUiObject("PopupRoot", &canvas.transform());
    root.rectTransform()->StretchToParent();
    build(root.transform());
    return root.transform();
}

void StartPopupQueue(Runtime::Transform& popupRoot) {
    ZIDer::Popup::PopupManagerSettings2 settings;
    settings.isOnlyOnePopup = true;
    settings.dimmingTime = 0.2f;
    ZIDer::Popup::PopupManager2::Instance()->PreInit({popupRoot.AsRect()}, settings);
}

void WriteTableCopy(const std::filesystem::path& root,
                    const std::function<void(const std::string& file, nlohmann::json& table)>& edit) {
    const std::filesystem::path assets = std::filesystem::path(ZANPO_SOURCE_DIR) / "assets";
    for (const char* folder : {"Sdb/Velk", "Sdb/Common"}) {
        std::filesystem::create_directories(root / folder);
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            std::ifstream in(entry.path());
            nlohmann::json j = nlohmann::json::parse(in);
            // Called for every file, so edit has to look at the path and leave the other tables
            // alone.
            edit(std::string(folder) + "/" + entry.path().filename().string(), j);
            std::ofstream(root / folder / entry.path().filename()) << j.dump(2);
        }
    }
}

std::function<std::shared_ptr<void>(Runtime::World&)> DrawOverGreen(Runtime::Sdl::OffscreenView** view) {
    // The pointer itself is copied into the function, so the variable it points to has to exist
    // until the scene calls this.
    return [view](Runtime::World& w) -> std::shared_ptr<void> {
        auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
        *view = v.get();
        Runtime::GameObject& ground = w.CreateUiObject("Ground");
        ground.AddComponent<Runtime::Canvas>();
        ground.AddComponent<Runtime::CanvasScaler>();
        ground.AddComponent<Runtime::Image>().SetColor({46 / 255.0f, 112 / 255.0f, 70 / 255.0f, 1.0f});
        // A shared_ptr<void> still destroys the view properly, and whoever holds it decides how
        // long *view stays valid.
        return v;
    };
}

}  // namespace HubPopupTest
