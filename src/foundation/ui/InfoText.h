#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/patterns/IManagedObject.h"

namespace Engine {
class Animator;
}

namespace DEZoveDaz::UI {

class InfoTextPool;

// Where and when a text shows. The card game's kinds of text derive their own data from it.
struct InfoTextShowData {
    Engine::Vector2 spawnPos;  // world position
    float delay = 0.0f;        // seconds before the text shows

    InfoTextShowData() = default;
    InfoTextShowData(Engine::Vector2 pos, float delaySeconds) : spawnPos(pos), delay(delaySeconds) {}
    virtual ~InfoTextShowData() = default;
};

// A floating text or banner of an InfoTextPool: shown at a position, kept for `duration` seconds, then
// handed back to its pool by its own show routine. Showing it again restarts that routine. When its pool
// is gone by the time it ends, the text destroys itself instead.
class InfoText : public Engine::Component, public BV_Patterns::IManagedObject {
public:
    int textCount = 0;      // how many copies the pool makes
    float duration = 1.0f;  // seconds the text stays shown

    void PreInit() override {}
    void Release() override {}
    virtual float GetTotalTime();
    virtual void PrepareShow(const InfoTextShowData& data);
    virtual Engine::Routine ShowInfoTextRoutine(std::shared_ptr<const InfoTextShowData> data,
                                                std::string infoTextType, Engine::Ref<InfoTextPool> pool);
    virtual Engine::Routine ShowingTextInfo();
    virtual Engine::Routine HidingTextInfo();

    // Prepares and (re)starts the show; the seconds it will take.
    float ShowInfoText(std::shared_ptr<const InfoTextShowData> data, const std::string& infoTextType,
                       InfoTextPool& pool);

    bool IsShowing() const { return _showRoutine.IsRunning(); }

protected:
    Engine::RoutineHandle _showRoutine;
    float _delay = 0.0f;
};

// A text whose appearance is animated: its animator has the states "Reset", "Show" and "Hide" and a clip
// whose name contains "Show".
class AnimatorInfoText : public InfoText {
public:
    void PreInit() override;
    float GetTotalTime() override;
    void PrepareShow(const InfoTextShowData& data) override;
    Engine::Routine ShowingTextInfo() override;
    Engine::Routine HidingTextInfo() override;

protected:
    Engine::Ref<Engine::Animator> _animator;

private:
    Engine::Routine PlayAndWait(const char* state);
};

}  // namespace DEZoveDaz::UI
