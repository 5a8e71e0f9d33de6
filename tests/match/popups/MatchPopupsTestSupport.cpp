/*
 * Sets up a scene holding the match popups and lets tests drive it by popup name. The constructor
 * first resets and fills the global state the popups rely on (answer slots, auto-play flag,
 * betting info, static tables, interstitial gate), then builds the popup tree, and last hands its
 * root to the popup queue. After that, showing a popup is only a request: tests step the harness
 * and watch the queue's list until the name appears or leaves. That state is reached through
 * statics and singletons, so two scenes alive at once would overwrite each other's answers and
 * gate.
 */
#include "MatchPopupsTestSupport.h"

#include <algorithm>

#include "TableTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "gostop/engine/AnswerSlots.h"
#include "hub/staticdata/VelkSetting.h"
#include "match/popups/InterstitialGate.h"
#include "playerdata/GameSetting.h"
#include "records/ZanpoGlobalValue.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/Hwatoo.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace MatchPopupsTest {

namespace {

// Hands the back key to the top popup, once a frame, as the card-game scene's back-key handler does.
class BackKeyReader : public Runtime::Component {
protected:
    void Update() override {
        if (Runtime::Input::GetKeyDown(Runtime::KeyCode::Escape)) {
            // The queue has no top popup between showings, and the key press is then dropped.
            if (DEZoveDaz::UI::PopupBase* top = ZIDer::Popup::PopupManager2::Instance()->TopShowingPopup()) {
                top->OnPressedBackKey();
            }
        }
    }
};

Runtime::HarnessOptions Options(Runtime::Vector2 screen) {
    Runtime::HarnessOptions o;
    o.screenSize = screen;
    o.assetRoot = TableTest::AssetRoot();
    return o;
}

// These slots are globals that outlive a scene. They are cleared when a scene starts and again
// when it ends, so an answer given in one test can't be read as an answer in the next.
void ClearAnswerSlots() {
    using namespace Zanpo::Util::GameUtil;
    CurSelectedCard.Clear();
    CurChoiceCardData.Clear();
    CurGoAndStopData.Clear();
    CurKookjinData.Clear();
}

}  // namespace

PopupsScene::PopupsScene(Runtime::Vector2 screen,
                         const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild)
    : store(Runtime::PreferenceStore::OpenInMemory()),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      h(Options(screen)),
      w(h.world()) {
    ClearAnswerSlots();
    Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
    auto betting = std::make_shared<Zanpo::Sdb::BettingInfo>();
    betting->gradeName = "test";
    betting->bettingMoney = Data::Money({1}, {300});  // 300만 a point
    Zanpo::ZanpoGlobalValue::curBettingInfo = betting;

    // The record types are registered before InitSdbManager reads the folders that hold their
    // tables.
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    Zanpo::Sdb::ZanpoGameResources::RegisterSdbType();
    Velk::Sdb::VelkSetting::RegisterSdbType();  // "Sdb/Common" holds the hub's settings too
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Zanpo", "Sdb/Common"});
    // Either branch runs before the card sprites and popups are created, so what it installs in
    // the world is in place when they ask for sprites.
    if (beforeBuild) {
        attachment = beforeBuild(w);
    } else {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    Zanpo::Ingame::Client::CardSpriteManager::PreInit();
    Zanpo::Ingame::Client::Hwatoo::RegisterPrefab(w.Resources());
    // The callback captures this scene, so it must be replaced before the scene dies; the
    // destructor does that.
    Zanpo::UI::Popup::InterstitialGate::SetGate([this](bool after) { gateCalls.push_back(after); });

    {
        Runtime::World::BuildScope scope(w);
        Runtime::GameObject& canvas = w.CreateUiObject("PopupCanvas");
        canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(10);
        canvas.AddComponent<Runtime::CanvasScaler>();
        Runtime::GameObject& root = w.CreateUiObject("PopupRoot", &canvas.transform());
        root.rectTransform()->StretchToParent();
        popupRoot = &root.transform();
        popups = Zanpo::UI::Popup::BuildMatchPopups(w, root.transform());
        Runtime::GameObject& scene = w.CreateObject("SceneRoot");
        scene.AddComponent<BackKeyReader>();
        controller = &scene.AddComponent<FakeResultController>();
        popups.gameResult->inGameController = controller;
    }
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(false, true, true, "Sounds/SFX/Zanpo", "Sounds/BGM",
                                                        "Main", 1.0f, 1.0f);
    ZIDer::Popup::PopupManagerSettings2 settings;
    settings.isOnlyOnePopup = true;
    settings.dimmingTime = 0.1f;
    // Needs popupRoot, which the build block above sets.
    ZIDer::Popup::PopupManager2::Instance()->PreInit({popupRoot->AsRect()}, settings);
    h.Step();
}

PopupsScene::~PopupsScene() {
    // Released by hand so that it goes while the harness and the rest of the scene are still
    // whole.
    attachment.reset();
    Zanpo::UI::Popup::InterstitialGate::SetGate({});
    Zanpo::ZanpoGlobalValue::isAutoPlaying = false;
    ClearAnswerSlots();
}

bool PopupsScene::Showing(const std::string& name) const {
    const auto& list = ZIDer::Popup::PopupManager2::Instance()->showingPopupList;
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool PopupsScene::ShowAndWait(const std::string& name) {
    // At 64 steps a second, 192 steps are the 3 s limit. False means the popup was still not
    // listed by then.
    ZIDer::Popup::PopupManager2::Instance()->ShowPopup(name, 0.0f);
    return h.StepUntil([&] { return Showing(name); }, 192);
}

double PopupsScene::StepWhileShowing(const std::string& name, double maxSeconds) {
    const double start = Now();
    // The clock is read between whole steps, so the result can pass maxSeconds by up to one step.
    // A popup that isn't showing at the call gives 0 without stepping.
    while (Showing(name) && Now() - start < maxSeconds) {
        h.Step();
    }
    return Now() - start;
}

double PopupsScene::Now() const {
    return Runtime::Time::TimeSinceStart();
}

std::vector<std::string> PopupsScene::PlayedSounds() const {
    return Runtime::AudioSystem::Of(w).Silent()->PlayedNames();
}

std::shared_ptr<Runtime::Sprite> Face(int month, int position) {
    // Months count from 0 and hold four cards each, so Face(7, 1), an August card, is sprite 29. A
    // position above 3 would land in the following month.
    return Zanpo::Ingame::Client::CardSpriteManager::GetCardSprite(month * 4 + position);
}

// The type is taken as given and not derived from month and position, so the caller has to pass
// three values that belong together.
Zanpo::Ingame::Engine::ZanpoCard Card(int month, Zanpo::Ingame::Engine::PaeType type, int position) {
    Zanpo::Ingame::Engine::ZanpoCard card;
    card.number = static_cast<std::uint8_t>(month);
    card.paeType = type;
    card.position = static_cast<std::uint8_t>(position);
    return card;
}

}  // namespace MatchPopupsTest
