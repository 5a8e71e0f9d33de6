#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/ui/PopupBase.h"

namespace Velk::Popup {

// "AskSyncDataPopup": the cloud-restore question, asked at start-up and in the hub. Yes adopts the richer
// cloud record (away from the start-up scene the program starts again there); no keeps the local one.
// Either answer is remembered for this installation. In the hub the back key puts the question away
// unanswered (the next check asks again); at start-up, which waits for the answer, it does nothing.
class AskSyncDataPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "AskSyncDataPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> descText;

    // Readies the question (the answer is pending again).
    void UpdateData();
    void ShowWill() override;
    void OnPressedYes();
    void OnPressedNo();
    void OnPressedBackKey() override;

    // The question was answered.
    static bool IsComplete();
    std::string ToString() const override { return kName; }

private:
    void Answer(bool yes);
};

// The question's panel under `popupRoot`.
AskSyncDataPopup& BuildAskSyncDataPopup(Runtime::World& w, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
