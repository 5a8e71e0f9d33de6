/*
 * Starts the card table in stages: Awake makes the engine-wide settings, Start prepares the save
 * data, tables, sound and canvas scaling, and TickInit sets up the popups, screens and effects a
 * frame later and opens the first screen. LoadTables also runs while the scene is being built, so
 * it has to bear being repeated. The back key does nothing until Start enables its manager.
 */
#include "match/scene/ZanpoScene.h"

#include <memory>

#include "base/Log.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "foundation/effect/EffectManager.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/BackKey.h"
#include "foundation/ui/PopupManager2.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"
#include "table/effects/TableEffects.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo {

using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

void ZanpoBackKeyManager::Update() {
    if (_isEnable && Runtime::Input::GetKeyDown(Runtime::KeyCode::Escape))
        DEZoveDaz::UI::PassBackKey();
}

void ZanpoScene::RegisterTableTypes() {
    Sdb::GameSetting::RegisterSdbType();
    Sdb::ZanpoGameResources::RegisterSdbType();
    Velk::Sdb::VelkSetting::RegisterSdbType();
}

void ZanpoScene::LoadTables() {
    // The types come first, so that they are known when the manager reads the two folders.
    RegisterTableTypes();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Zanpo", "Sdb/Common"});
    // A reference, so assigning to it below changes the global grade itself.
    auto& grade = ZanpoGlobalValue::curBettingInfo;
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Sdb::GameSetting>();
    if (!grade || !setting)
        return;
    for (const auto& [index, info] : setting->zanpoBettingDictionary) {
        // Compared by name because a reload brings new row objects, and the old pointer would not
        // be found among them.
        if (info && info->gradeName == grade->gradeName) {
            grade = info;
            return;
        }
    }
    // Here the global still points at the row of the earlier table, as nothing has replaced it.
    Log::Error("ZanpoScene: the stake grade " + grade->gradeName + " is not in the rules table");
}

void ZanpoScene::Awake() {
    Runtime::Resources::UnloadUnusedAssets();
    Runtime::Application::SetTargetFrameRate(60);
    Runtime::Input::SetMultiTouchEnabled(false);
    Runtime::Tweens::Init();
}

void ZanpoScene::Start() {
    DEZoveDaz::Util::DeviceUtil::isLandScapeGame = true;
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>());
    LoadTables();
    auto* sound = DEZoveDaz::Sound::SoundManager::Instance();
    sound->PreInit(false, true, true, "Sounds/SFX/Zanpo", "Sounds/BGM", "Main", 1.0f, 1.0f);
    sound->BgmAction(DEZoveDaz::Sound::BgmAction::Stop);
    if (ZanpoBackKeyManager* keys = backKeyManager.Get())
        keys->Init();
    // Screens and popups get the same match value, so both canvases scale alike.
    for (const auto& scaler : canvasScalers) {
        if (Runtime::CanvasScaler* s = scaler.Get())
            s->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    }
    StartRoutine(TickInit());
}

Runtime::Routine ZanpoScene::TickInit() {
    co_await Runtime::NextFrame();
    ZIDer::Popup::PopupManagerSettings2 popups;
    popups.dimmingTime = 0.1f;
    popups.isOnlyOnePopup = true;
    // The popup, screen and effect managers are all prepared before ChangeScreen, because the
    // screen it opens may use them.
    PopupManager2::Instance()->PreInit(popupRoots, popups);
    DEZoveDaz::UI::ScreenManagerSettings screens;
    screens.changeScreenBoth = false;
    screens.defaultChangeTime = 0.0f;
    if (Runtime::Transform* root = screenRoot.Get())
        DEZoveDaz::UI::ScreenManager::Instance()->PreInit(*root, screens);
    DEZoveDaz::Effect::EffectManager::Instance()->PreInit(
        effectRoot.Get(), popupEffectRoot.Get(), std::string(Ingame::Client::TableEffects::kEffectFolder));
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
    // A missing table counts as the switch being off, which opens the match screen.
    const bool dev = setting && setting->isDevTesting;
    DEZoveDaz::UI::ScreenManager::Instance()->ChangeScreen(dev ? "TitleScreen" : "InGameScreen", -1.0f, 0.0f);
}

}  // namespace Zanpo
