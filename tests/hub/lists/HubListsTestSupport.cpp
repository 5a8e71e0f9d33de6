/*
 * Builds a hub world with the two list popups and gives tests the moves they need: show a popup,
 * tap a cell, press back, read the save. The constructor clears the static game state, puts a
 * fresh record in the save manager, loads the tables, builds the popups and then starts the queue.
 * Changes to `user` before ShowAndWait are what the popups read, while Saved reads the stored
 * text. Hooks and analytics append to lists that tests compare in order. The destructor clears the
 * static state again.
 */
#include "HubListsTestSupport.h"

#include <algorithm>
#include <variant>

#include "HubTestBed.h"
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
        // An integer or a string is written as its value; a value of another type leaves nothing
        // after the "=".
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            line += std::to_string(*i);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            line += *s;
        }
    }
    events.push_back(line);
}

HubListsScene::HubListsScene(Runtime::Vector2 screen,
                             const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild)
    : store(Runtime::PreferenceStore::OpenInMemory()),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      clock(DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0)),
      h(HubTest::HarnessAt(screen)),
      w(h.world()) {
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    GameDataManager2::ResetForTesting();
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
    user = GameDataManager2::GetData<Data::UserData>();
    HubTest::LoadHubTables();
    if (beforeBuild) {
        attachment = beforeBuild(w);
    } else {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    {
        Runtime::World::BuildScope scope(w);
        popupRoot = &HubTest::BuildPopupRoot(w);
        popups = Velk::Popup::BuildHubListPopups(w, *popupRoot);
    }
    // The lambdas below keep `this`, so the scene has to stay at its address while the popups can
    // call them. They are set before the queue starts.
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
    HubTest::StartPopupQueue(*popupRoot);
    h.Step();
}

HubListsScene::~HubListsScene() {
    attachment.reset();
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    GameDataManager2::ResetForTesting();
}

bool HubListsScene::Showing(const std::string& name) const {
    return HubTest::IsShowing(name);
}

void HubListsScene::PressBack() {
    h.Step();
    // With no popup showing, the key does nothing.
    if (DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup()) {
        top->OnPressedBackKey();
    }
}

bool HubListsScene::ShowAndWait(const std::string& name) {
    PopupManager2::Instance()->ShowPopup(name, 0.0f);
    // Ends as soon as the popup is shown and the queue has no action pending, so a tap that
    // follows does not meet a running transition. False after 192 steps without that.
    return h.StepUntil(
        [&] {
            DEZoveDaz::UI::PopupBase* p = PopupManager2::Instance()->Find(name);
            return p != nullptr && p->IsShown && PopupManager2::Instance()->PendingActions().empty();
        },
        192);
}

Data::UserData HubListsScene::Saved() const {
    return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(
        Runtime::Preferences::Store().GetString("UserData"));
}

bool HubListsScene::TapCell(Runtime::RecyclingGridScrollView& grid, int index) {
    // Looks only at cells in view, so an index scrolled out of it gives false and no input is
    // sent.
    for (const auto& cell : grid.VisibleCells()) {
        if (cell.index == index && cell.object.Get() != nullptr) {
            h.TapAt(cell.object->rectTransform()->WorldRect().Center());
            return true;
        }
    }
    return false;
}

// One 만 is 10,000: Man(3000) is 30,000,000.
Data::Money Man(std::int64_t man) {
    return Data::Money::FromInt64(man * 10'000);
}

// One 억 is 100,000,000, so Eok(1) equals Man(10000).
Data::Money Eok(std::int64_t eok) {
    return Data::Money::FromInt64(eok * 100'000'000);
}

}  // namespace HubListsTest
