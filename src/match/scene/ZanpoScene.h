#pragma once

#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace Zanpo {

// The scene names of the program.
struct SceneNames {
    static constexpr const char* SplashScene = "SplashScene";
    static constexpr const char* VelkScene = "VelkScene";
    static constexpr const char* ZanpoScene = "ZanpoScene";
};

// The card-game scene's back key: with no popup showing, the current screen answers it; otherwise the
// top showing popup does.
class ZanpoBackKeyManager : public Runtime::Component {
public:
    void Init() { _isEnable = true; }
    bool IsEnable() const { return _isEnable; }

protected:
    void Update() override;

private:
    bool _isEnable = false;
};

// The root of "ZanpoScene": it sets up the foundation's managers for the card table and opens the match
// screen ("TitleScreen", a developer screen, while the developer switch is set).
class ZanpoScene : public Runtime::Component {
public:
    // Makes the static-data tables of the card table known to the registry ("Sdb/Zanpo", "Sdb/Common").
    static void RegisterTableTypes();
    // Loads the card table's tables again and points ZanpoGlobalValue::curBettingInfo at the grade of the
    // same name in the fresh rules table (the stake list chose it from the table it had loaded).
    static void LoadTables();

    // Set in the scene.
    Runtime::Ref<Runtime::Transform> screenRoot;
    std::vector<Runtime::RectTransform*> popupRoots;
    Runtime::Ref<Runtime::Transform> effectRoot;
    Runtime::Ref<Runtime::Transform> popupEffectRoot;
    std::vector<Runtime::Ref<Runtime::CanvasScaler>> canvasScalers;
    Runtime::Ref<ZanpoBackKeyManager> backKeyManager;

protected:
    void Awake() override;
    void Start() override;

private:
    Runtime::Routine TickInit();
};

}  // namespace Zanpo
