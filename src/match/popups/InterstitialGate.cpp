#include "match/popups/InterstitialGate.h"

#include <utility>

#include "engine/SceneManager.h"

namespace Zanpo::UI::Popup {

InterstitialGate::Gate& InterstitialGate::Current() {
    static Gate gate;
    return gate;
}

void InterstitialGate::SetGate(Gate gate) {
    Current() = std::move(gate);
}

void InterstitialGate::CheckInterAndShow(bool afterGoVelkScene) {
    if (const Gate& gate = Current()) {
        gate(afterGoVelkScene);
        return;
    }
    if (afterGoVelkScene) {
        Runtime::SceneManager::LoadScene("VelkScene");
    }
}

}  // namespace Zanpo::UI::Popup
