#include "HubListsTestSupport.h"

#include <algorithm>
#include <variant>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "records/ZanpoGlobalValue.h"

namespace HubListsTest {

using DEZoveDaz::Data::GameDataManager2;
using ZIDer::Popup::PopupManager2;

void RecordingAnalytics::CustomEvent(const std::string& name,
                                     const Platform::AnalyticsParameters& parameters) {
    std::string line = name;
    for (const auto& [key, value] : parameters) {
        line += " " + key + "=";
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            line += std::to_string(*i);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            line += *s;
        }
    }
    events.push_back(line);
}

namespace {

HubPopupTest::SceneOptions ListsOptions(
    Runtime::Vector2 screen, const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild) {
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    HubPopupTest::SceneOptions o;
    o.screen = screen;
    o.beforeBuild = beforeBuild;
    return o;
}

}  // namespace

HubListsScene::HubListsScene(Runtime::Vector2 screen,
                             const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild)
    : HubPopupScene(
          [this](Runtime::World& world, Runtime::Transform& root) {
              popups = Velk::Popup::BuildHubListPopups(world, root);
          },
          ListsOptions(screen, beforeBuild)) {
    Velk::Popup::BuildingListHooks& hooks = popups.buildingList->buildingScrollView->hooks;
    hooks.buyBuilding = [this](int index) { hubCalls.push_back("buy " + std::to_string(index)); };
    hooks.updateLightning = [this](int lightning, bool punch) {
        hubCalls.push_back("lightning " + std::to_string(lightning) + (punch ? " punch" : ""));
    };
    hooks.isTutorialPlaying = [this] { return tutorialPlaying; };
    hooks.nextTutorialStep = [this] { hubCalls.push_back("tutorial step"); };
    popups.selectMatch->matchCellGridAdapter->onSceneChangeStart = [this] {
        hubCalls.push_back("normal bar");
    };
}

HubListsScene::~HubListsScene() {
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
}

bool HubListsScene::TapCell(Runtime::RecyclingGridScrollView& grid, int index) {
    for (const auto& cell : grid.VisibleCells()) {
        if (cell.index == index && cell.object.Get() != nullptr) {
            h.TapAt(cell.object->rectTransform()->WorldRect().Center());
            return true;
        }
    }
    return false;
}

Data::Money Man(std::int64_t man) {
    return Data::Money::FromInt64(man * 10'000);
}

Data::Money Eok(std::int64_t eok) {
    return Data::Money::FromInt64(eok * 100'000'000);
}

}  // namespace HubListsTest
