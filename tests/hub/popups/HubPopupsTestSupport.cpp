/*
 * Builds the world in which the hub popup tests run and moves it forward frame by frame. The
 * constructor resets the shared managers, loads the tables, builds the popups and starts the
 * queue; the destructor undoes the shared parts so that the next test starts afresh. The waiting
 * methods all hand a condition to the harness, which checks it as it steps. Reward popups can be
 * pressed away during such a wait, and the queue counts as settled only after several quiet frames
 * in a row.
 */
#include "HubPopupsTestSupport.h"

#include <algorithm>

#include "HubTestBed.h"
#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"

namespace HubPopupsTest {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using ZIDer::Popup::PopupManager2;
namespace VelkGameUtil = Zanpo::Util::VelkGameUtil;

Data::Money Won(std::int64_t value) {
    return Data::Money::FromInt64(value);
}

void RecordingBar::UpdateMoney(const Data::Money& m, Runtime::Vector2, bool punch, bool particles) {
    calls.push_back("money " + m.ToDecimalString() + (punch ? " punch" : "") + (particles ? " coins" : ""));
}

// UpdateGem(12, true) is recorded as "gem 12 punch", so tests can compare whole calls as text.
void RecordingBar::UpdateGem(int gem, bool punch) {
    calls.push_back("gem " + std::to_string(gem) + (punch ? " punch" : ""));
}

void RentScreen::AddEarnMoney(int multiple) {
    // Recorded before paying, so the request is counted whatever the rent comes to.
    multiples.push_back(multiple);
    const auto user = GameDataManager2::GetData<Data::UserData>();
    const Data::Money rent = VelkGameUtil::AddAllBuildingMoney(user->haveBuildingIndexList, multiple);
    VelkGameUtil::EarnMoneyAndResetTime(*user, rent, nullptr);
}

HubScene::HubScene(Runtime::Vector2 screenSize,
                   const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild)
    : store(Runtime::PreferenceStore::OpenInMemory()),
      useStore(*store),
      useClock(clock),
      h(HubTest::HarnessAt(screenSize)),
      w(h.world()) {
    // The manager is shared by the whole process, so a record left by an earlier test has to go
    // before this scene installs its own.
    GameDataManager2::ResetForTesting();
    GameDataManager2::PreInit(
        std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>(),
        [this](const std::string& key, const std::string&) { cloudSaves += key == "UserData"; });
    user = GameDataManager2::GetData<Data::UserData>();
    HubTest::LoadHubTables();
    Zanpo::Util::HubAds::Install(&ads);
    // Has to run before the popups are built, so that their sprites find a loader: either the
    // caller's drawing one or the one that knows only sizes.
    if (beforeBuild)
        attachment = beforeBuild(w);
    else
        TableTest::RegisterSvgSizeLoader(w.Resources());
    {
        Runtime::World::BuildScope scope(w);
        popupRoot = &HubTest::BuildPopupRoot(w);
        popups = Velk::Popup::BuildHubRewardPopups(w, *popupRoot);
        Runtime::GameObject& scene = w.CreateObject("SceneRoot");
        bar = &scene.AddComponent<RecordingBar>();
        screen = &scene.AddComponent<RentScreen>();
        // The popups get the recording bar and rent screen before the queue starts, so no popup
        // can show without them.
        popups.SetMoneyBar(bar);
        popups.SetEarnMoneyScreen(*screen);
    }
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM",
                                                        "Main", 0.5f, 1.0f);
    HubTest::StartPopupQueue(*popupRoot);
    // One frame is run here, so a test begins with a scene that has already been stepped.
    h.Step();
}

HubScene::~HubScene() {
    // Members are destroyed only after this body, so the attachment is released here while the
    // world still exists. The ads are uninstalled for a similar reason: the installed pointer is
    // to a member of this scene.
    attachment.reset();
    Zanpo::Util::HubAds::Install(nullptr);
    VelkGameUtil::ForgetSetting();
    SdbManager::ReleaseAllSdb();
    GameDataManager2::ResetForTesting();
}

const Velk::Sdb::VelkSetting& HubScene::Setting() const {
    // Dereferenced without a check, so it relies on the tables loaded by the constructor and is
    // valid only while the scene lives.
    return *SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
}

bool HubScene::Showing(const std::string& name) const {
    return HubTest::IsShowing(name);
}

bool HubScene::StepUntilShowing(const std::string& name, double seconds) {
    // Game time is turned into frames at 64 a second: the default 5.0 seconds allows 320 steps,
    // and a fraction of a frame is cut off.
    return h.StepUntil([&] { return Showing(name); }, static_cast<int>(seconds * 64));
}

namespace {

// Nothing shows, nothing is on its way to show (a show in progress has its panel switched on already)
// and nothing waits.
bool Quiet() {
    const PopupManager2* queue = PopupManager2::Instance();
    if (!queue->showingPopupList.empty() || !queue->waitingPopupQueue.empty() ||
        !queue->PendingActions().empty())
        return false;
    // An entry whose popup, panel or canvas group is gone counts as not showing, so it cannot hold
    // up the wait.
    return std::none_of(queue->PopupDic.begin(), queue->PopupDic.end(), [](const auto& entry) {
        const DEZoveDaz::UI::PopupBase* popup = entry.second.Get();
        const DEZoveDaz::UI::CanvasRootObject* panel = popup != nullptr ? popup->_popupRoot.Get() : nullptr;
        const Runtime::CanvasGroup* group = panel != nullptr ? panel->canvasGroup.Get() : nullptr;
        return group != nullptr && group->interactable();
    });
}

// Quiet for a few frames in a row: an action the queue has taken waits a frame before it runs.
std::function<bool()> StaysQuiet() {
    // The counter lives in the returned lambda, so each wait starts from zero. One busy frame
    // resets it: quiet, quiet, busy, quiet leaves it at 1, and two more quiet frames are needed.
    return [frames = 0]() mutable {
        frames = Quiet() ? frames + 1 : 0;
        return frames >= 3;
    };
}

}  // namespace

bool HubScene::StepUntilQuiet(double seconds) {
    return h.StepUntil(StaysQuiet(), static_cast<int>(seconds * 64));
}

bool HubScene::StepPressingRewards(const std::function<bool()>& until, double seconds) {
    return h.StepUntil(
        [&] {
            // Asked first and once per check, so no popup is pressed after the condition holds and
            // StaysQuiet counts each frame once.
            if (until())
                return true;
            DEZoveDaz::UI::PopupBase* top = PopupManager2::Instance()->TopShowingPopup();
            const bool reward =
                top != nullptr && (dynamic_cast<Velk::Popup::RewardPopupBase*>(top) != nullptr);
            // Waits for IsShown because a popup is listed before it has finished appearing. Other
            // popups, such as the daily gift, are left for the test to press.
            if (reward && top->IsShown)
                top->OnPressedBackKey();
            return false;
        },
        static_cast<int>(seconds * 64));
}

bool HubScene::SettleRewards(double seconds) {
    return StepPressingRewards(StaysQuiet(), seconds);
}

std::vector<std::string> HubScene::PlayedSounds() const {
    return Runtime::AudioSystem::Of(w).Silent()->PlayedNames();
}

}  // namespace HubPopupsTest
