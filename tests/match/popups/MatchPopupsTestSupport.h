#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "gostop/cards/ZanpoCard.h"
#include "match/popups/IGameResultController.h"
#include "match/popups/MatchPopupsBuilder.h"
#include "records/GameResultType.h"

namespace MatchPopupsTest {

// The match controller as the result popup sees it: its switches and every value it was told.
class FakeResultController : public Runtime::Component, public Zanpo::UI::Popup::IGameResultController {
public:
    bool testMode = false;
    bool willExitGame = false;
    bool isPlaying = true;
    bool isContinue = false;
    bool willOutBot = false;
    Zanpo::Ingame::Engine::GameResultType resultType = Zanpo::Ingame::Engine::GameResultType::Draw;
    int resultTypeCalls = 0;

    bool IsTestMode() const override { return testMode; }
    bool WillExitGame() const override { return willExitGame; }
    void SetIsPlaying(bool v) override { isPlaying = v; }
    void SetCurGameResultType(Zanpo::Ingame::Engine::GameResultType t) override {
        resultType = t;
        ++resultTypeCalls;
    }
    void SetIsContinue(bool v) override { isContinue = v; }
    void SetWillOutBot(bool v) override { willOutBot = v; }
};

// The card-game scene's popups on the virtual clock: a 1920 x 1080 popup canvas ("PopupCanvas/PopupRoot")
// with every match popup, the popup queue (one popup at a time, dimming 0.1 s), sound on the silent
// backend, the rules and presentation tables, the card sprites and the card view template, a back-key
// reader as the scene has it, and the interstitial gate replaced by a counter. Sprites know only their
// size, unless `beforeBuild` installs the drawing layer's loaders (an Runtime::Sdl::OffscreenView).
struct PopupsScene {
    explicit PopupsScene(Runtime::Vector2 screen = {1920, 1080},
                         const std::function<std::shared_ptr<void>(Runtime::World&)>& beforeBuild = {});
    ~PopupsScene();

    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> scopedStore;
    Runtime::Harness h;
    Runtime::World& w;
    std::shared_ptr<void> attachment;  // what beforeBuild made; it goes before the world
    Runtime::Transform* popupRoot = nullptr;
    Zanpo::UI::Popup::MatchPopups popups;
    FakeResultController* controller = nullptr;
    std::vector<bool> gateCalls;  // afterGoVelkScene of every pass through the interstitial gate

    // The popup is in the queue's list of showing popups.
    bool Showing(const std::string& name) const;
    // Shows it through the queue and steps until it is listed as showing (at most 3 s).
    bool ShowAndWait(const std::string& name);
    // Steps until it is no longer listed (at most maxSeconds of game time); the seconds that passed.
    double StepWhileShowing(const std::string& name, double maxSeconds = 30.0);
    double Now() const;
    // Names of the sound effects played so far.
    std::vector<std::string> PlayedSounds() const;
};

// Card faces through the card sprite table.
std::shared_ptr<Runtime::Sprite> Face(int month, int position);
Zanpo::Ingame::Engine::ZanpoCard Card(int month, Zanpo::Ingame::Engine::PaeType type, int position);

}  // namespace MatchPopupsTest
