/*
 * Builds and tears down a headless scene in which popups run on a virtual clock against a real
 * save record, static tables and the popup queue. The constructor sets up the global services in
 * order: preferences and clock, save data, tables, loaders, canvas, then the popup manager. The
 * helpers step the harness and read the popup manager's lists, while reward requests end up as
 * text lines in the recorder. Much of this state is global, so one scene should be gone before the
 * next is made, and the destructor resets what the constructor installed.
 */
#include "HubPopupScene.h"

#include <algorithm>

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

namespace HubPopupTest {

using DEZoveDaz::Data::GameDataManager2;
using ZIDer::Popup::PopupManager2;

namespace {

Runtime::HarnessOptions Options(Runtime::Vector2 screen) {
    Runtime::HarnessOptions o;
    o.screenSize = screen;
    o.assetRoot = TableTest::AssetRoot();
    return o;
}

// A store in memory starts empty and ends with the scene. A file lets a later scene read what an
// earlier one saved.
std::unique_ptr<Runtime::PreferenceStore> OpenStore(const std::filesystem::path& file) {
    return file.empty() ? Runtime::PreferenceStore::OpenInMemory() : Runtime::PreferenceStore::OpenFile(file);
}

// Changes the held record and saves it in one go. Without a loaded record it does nothing.
template <class F>
void Credit(F&& change) {
    if (const auto user = GameDataManager2::GetData<Data::UserData>()) {
        change(*user);
        GameDataManager2::SaveData<Data::UserData>(true);
    }
}

}  // namespace

// The line is recorded before any credit, so a test sees the request whether or not the record
// changes.
void RecordingRewards::ShowCoinReward(const Data::Money& amount, bool credit) {
    shown.push_back("coin " + amount.GetShortenMoney(true, false) + (credit ? " credit" : ""));
    if (credit) {
        Credit([&](Data::UserData& u) { u.gameMoney->AddMoney(amount); });
    }
}

void RecordingRewards::InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) {
    shown.push_back("gem " + std::to_string(gems) + " icon " + std::to_string(gemIconIndex) + " first" +
                    (credit ? " credit" : ""));
    if (credit) {
        Credit([&](Data::UserData& u) { u.diamond.val += gems; });
    }
}

// Items carry no credit flag, so the record is left alone.
void RecordingRewards::ShowItemReward(const std::string& title, const std::string& rewardText,
                                      int iconIndex) {
    shown.push_back("item " + title + " / " + rewardText + " icon " + std::to_string(iconIndex));
}

// Members are built in the order they are declared: the store and the clock are in place before
// the harness and its world.
HubPopupScene::HubPopupScene(const Build& build, SceneOptions options)
    : store(OpenStore(options.storeFile)),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      clock(DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0)),
      h(Options(options.screen)),
      w(h.world()) {
    Zanpo::Util::HubRewards::Install(&rewards);
    // Drops the records of an earlier scene before fresh ones are handed over. The user pointer is
    // fetched after PreInit, so it refers to the record in use.
    GameDataManager2::ResetForTesting();
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
    user = GameDataManager2::GetData<Data::UserData>();
    // Runs before the build callback, so popups that read the record while being built already see
    // the changes.
    if (options.prepareSave) {
        options.prepareSave(*user);
    }
    Velk::Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    // The tables have just been loaded anew, so a setting held from an earlier scene must not be
    // used any longer.
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    // The size-only loader is a fallback: a beforeBuild callback replaces it and has to bring its
    // own loaders.
    if (options.beforeBuild) {
        attachment = options.beforeBuild(w);
    } else {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    {
        // The popups are built inside this scope, which closes before the manager is prepared and
        // the first frame runs.
        Runtime::World::BuildScope scope(w);
        Runtime::GameObject& canvas = w.CreateUiObject("PopupCanvas");
        canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(10);
        canvas.AddComponent<Runtime::CanvasScaler>();
        Runtime::GameObject& root = w.CreateUiObject("PopupRoot", &canvas.transform());
        root.rectTransform()->StretchToParent();
        popupRoot = &root.transform();
        build(w, root.transform());
    }
    ZIDer::Popup::PopupManagerSettings2 settings;
    settings.isOnlyOnePopup = true;
    settings.dimmingTime = 0.2f;
    PopupManager2::Instance()->PreInit({popupRoot->AsRect()}, settings);
    h.Step();
}

// The attachment may refer to the world, so it goes first, while the harness still lives. The
// recorder is a member, so its global pointer is cleared before the member is destroyed.
HubPopupScene::~HubPopupScene() {
    attachment.reset();
    Zanpo::Util::HubRewards::Install(nullptr);
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    GameDataManager2::ResetForTesting();
}

// Counts a popup from the moment it is on the showing list, even if it is still appearing. Waiting
// popups do not count.
bool HubPopupScene::Showing(const std::string& name) const {
    const auto& list = PopupManager2::Instance()->showingPopupList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool HubPopupScene::ShowAndWait(const std::string& name) {
    PopupManager2::Instance()->ShowPopup(name, 0.0f);
    // The limit of 192 steps is the three seconds promised in the header, at 64 steps a second.
    // False means that the limit ran out.
    return h.StepUntil(
        [&] {
            DEZoveDaz::UI::PopupBase* p = PopupManager2::Instance()->Find(name);
            return p != nullptr && p->IsShown && PopupManager2::Instance()->PendingActions().empty();
        },
        192);
}

bool HubPopupScene::Settle() {
    return h.StepUntil(
        [] {
            PopupManager2* m = PopupManager2::Instance();
            const DEZoveDaz::UI::PopupBase* top = m->TopShowingPopup();
            // An empty screen counts as settled. Otherwise the top popup must have finished
            // appearing.
            return m->PendingActions().empty() && (top == nullptr || top->IsShown);
        },
        192);
}

// The frame runs first, so the key goes to whichever popup is on top after it. With none showing
// the press is lost.
void HubPopupScene::PressBack() {
    h.Step();
    if (DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup()) {
        top->OnPressedBackKey();
    }
}

// Parses the stored text into a separate record, so a change that was made but not saved shows up
// as a difference from user.
Data::UserData HubPopupScene::Saved() const {
    return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(
        Runtime::Preferences::Store().GetString("UserData"));
}

std::vector<std::string> HubPopupScene::Waiting() const {
    std::vector<std::string> names;
    for (const auto& entry : PopupManager2::Instance()->waitingPopupQueue) {
        names.push_back(entry.popupName);
    }
    return names;
}

}  // namespace HubPopupTest
