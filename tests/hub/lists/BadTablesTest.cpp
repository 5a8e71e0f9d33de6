// The lists over tables that lost their prices: the loader refuses the table with a line naming the
// field, the lists show nothing they cannot price and say so, and the save is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HubListsTestSupport.h"
#include "HubPopupTestSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::NewSdb::SdbManager;
using HubListsTest::HubListsScene;

// A copy of the shipped hub and common tables with one price key taken out of every entry of a list.
void WriteTables(const std::filesystem::path& root, const std::string& file, const std::string& list,
                 const std::string& priceKey) {
    HubPopupTest::WriteTableCopy(root, [&](const std::string& name, nlohmann::json& j) {
        if (name == file) {
            for (auto& item : j[list]) {
                (item.contains("value") ? item["value"] : item).erase(priceKey);
            }
        }
    });
}

TEST(BadTables, ListsWhoseTableLostItsPricesShowNothingAndTheSaveStays) {
    struct Case {
        const char* file;
        const char* list;
        const char* priceKey;
        const char* loadError;  // a part of the loader's line
        int buildingCells;
        int stakeCells;
        const char* listLine;
    } cases[] = {
        // clang-format off
        {"Sdb/Common/VelkSetting.json", "buildingInfos", "buildingLightningPrice", "buildingLightningPrice", 0, 12,
         "BuildingListPopup: the hub settings table (VelkSetting) is not loaded; no building can be shown or bought"},
        {"Sdb/Common/GameSetting.json", "zanpoBettingDictionary", "bettingMoney", "bettingMoney", 0, 0,
         "SelectMatchPopup: the rules table (GameSetting) is not loaded; no stake grade can be chosen"},
        // clang-format on
    };
    for (const Case& c : cases) {
        ZanpoTest::LogCapture log;
        ZanpoTest::TempFolder folder;
        WriteTables(folder.Path(), c.file, c.list, c.priceKey);
        HubListsScene s;
        s.user->haveBuildingIndexList = {0, 1};
        s.user->lightning.val = 50;
        DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
        const std::string savedBefore = Runtime::Preferences::Store().GetString("UserData");
        SdbManager::SetAssetRoot(folder.Path());
        EXPECT_THROW(SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"}), DEZoveDaz::NewSdb::SdbLoadError);
        EXPECT_GE(log.Count(c.loadError, false), 1) << c.file << log.Joined();

        ASSERT_TRUE(s.ShowAndWait("BuildingListPopup")) << c.file;
        EXPECT_EQ(s.popups.buildingList->buildingScrollView->Data.size(),
                  static_cast<std::size_t>(c.buildingCells));
        EXPECT_EQ(s.popups.buildingList->buildingScrollView->grid->VisibleCells().size(),
                  static_cast<std::size_t>(c.buildingCells));
        s.PressBack();
        s.h.StepSeconds(0.5);
        ASSERT_TRUE(s.ShowAndWait("SelectMatchPopup")) << c.file;
        EXPECT_EQ(s.popups.selectMatch->matchCellGridAdapter->Data.size(),
                  static_cast<std::size_t>(c.stakeCells));
        EXPECT_EQ(log.Count(c.listLine), 1) << c.file << log.Joined();
        EXPECT_EQ(Runtime::Preferences::Store().GetString("UserData"), savedBefore) << c.file;
        EXPECT_EQ(s.user->haveBuildingIndexList, (std::vector<int>{0, 1}));
        EXPECT_EQ(s.user->lightning.val, 50);
        SdbManager::SetAssetRoot(std::filesystem::path(ZANPO_SOURCE_DIR) / "assets");
    }
}

}  // namespace
