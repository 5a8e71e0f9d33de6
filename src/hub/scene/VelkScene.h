#pragma once

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/ui/PopupToast.h"

namespace Velk {

namespace UI {
class BottomButtonAligner;
class TopMoneyBar;
}  // namespace UI

// The hub's back key: with no popup showing, the screen answers it (the program quits); otherwise the top
// showing popup does.
class VelkBackKeyManager : public Runtime::Component {
public:
    void Init() { _isEnable = true; }
    bool IsEnable() const { return _isEnable; }

protected:
    void Update() override;

private:
    bool _isEnable = false;
};

// The root of "VelkScene": it sets up the foundation's managers for the hub (tables, sound, ads, screens,
// popups, effects) and opens "VelkScreen". Leaving the scene empties the static-data registry.
class VelkScene : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Transform> screenRoot;
    std::vector<Runtime::RectTransform*> popupRoots;
    Runtime::Ref<Runtime::Transform> effectRoot;
    Runtime::Ref<Runtime::Transform> popupOnEffectRoots;
    Runtime::Ref<Runtime::CanvasScaler> bgCanvasScaler;
    Runtime::Ref<UI::TopMoneyBar> topMoneyBar;
    std::vector<Runtime::Ref<Runtime::CanvasScaler>> canvasScalers;
    Runtime::Ref<UI::BottomButtonAligner> buttonAligner;
    Runtime::Ref<VelkBackKeyManager> backKeyManager;
    Runtime::Ref<Popup::PopupToast> toast;

    // Makes the hub's static-data tables known to the registry ("Sdb/Velk", "Sdb/Common").
    static void RegisterTableTypes();
    // The popup queue's notice: the front popup chooses the currency bar's layout.
    void OnChangedPopup(const std::vector<std::string>& popupList);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Velk
