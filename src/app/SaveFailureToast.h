#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/ui/PopupToast.h"

namespace Runtime {
class World;
}

namespace Zanpo::App {

// Says on screen that a save did not reach the store (a read-only or locked save folder, a full disk):
// after every failed save a toast on the current scene's popup canvas ("PopupCanvas") tells the player
// that the progress of the moment is not kept. One toast shows at a time: failures while it shows are
// covered by it. A failure before a scene with a popup canvas is up shows once one is. The object lives
// across scene loads.
class SaveFailureToast : public Runtime::Component {
public:
    static constexpr const char* kText = "저장하지 못했어요. 지금의 진행은 남지 않아요";

    // Makes the object and gives the save store its failure action.
    static SaveFailureToast& Install(Runtime::World& world);

    void OnSaveFailed() { _pending = true; }
    // The toast on the current scene's popup canvas, made there the first time (nullptr without one).
    Velk::Popup::PopupToast* Toast();

protected:
    void Update() override;

private:
    Runtime::Ref<Velk::Popup::PopupToast> _toast;
    bool _pending = false;
};

}  // namespace Zanpo::App
