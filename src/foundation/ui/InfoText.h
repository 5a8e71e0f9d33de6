#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/patterns/IManagedObject.h"

namespace Runtime {
class Animator;
}

namespace DEZoveDaz::UI {

class InfoTextPool;

// Where and when a text shows. The card game's kinds of text derive their own data from it.
struct InfoTextShowData {
    Runtime::Vector2 spawnPos;  // world position
    float delay = 0.0f;         // seconds before the text shows

    InfoTextShowData() = default;
    InfoTextShowData(Runtime::Vector2 pos, float delaySeconds) : spawnPos(pos), delay(delaySeconds) {}
    virtual ~InfoTextShowData() = default;
};

// A floating text or banner of an InfoTextPool: shown at a position, kept for `duration` seconds, then
// handed back to its pool by its own show routine. Showing it again restarts that routine. When its pool
// is gone by the time it ends, the text destroys itself instead.
class InfoText : public Runtime::Component, public BV_Patterns::IManagedObject {
public:
    int textCount = 0;      // how many copies the pool makes
    float duration = 1.0f;  // seconds the text stays shown

    void PreInit() override {}
    void Release() override {}
    virtual float GetTotalTime();
    virtual void PrepareShow(const InfoTextShowData& data);
    virtual Runtime::Routine ShowInfoTextRoutine(std::shared_ptr<const InfoTextShowData> data,
                                                 std::string infoTextType, Runtime::Ref<InfoTextPool> pool);
    virtual Runtime::Routine ShowingTextInfo();
    virtual Runtime::Routine HidingTextInfo();

    // Prepares and (re)starts the show; the seconds it will take.
    float ShowInfoText(std::shared_ptr<const InfoTextShowData> data, const std::string& infoTextType,
                       InfoTextPool& pool);

    bool IsShowing() const { return _showRoutine.IsRunning(); }

protected:
    Runtime::RoutineHandle _showRoutine;
    float _delay = 0.0f;
};

// A text whose appearance is animated: its animator has the states "Reset", "Show" and "Hide" and a clip
// whose name contains "Show".
class AnimatorInfoText : public InfoText {
public:
    void PreInit() override;
    float GetTotalTime() override;
    void PrepareShow(const InfoTextShowData& data) override;
    Runtime::Routine ShowingTextInfo() override;
    Runtime::Routine HidingTextInfo() override;

protected:
    Runtime::Ref<Runtime::Animator> _animator;

private:
    Runtime::Routine PlayAndWait(const char* state);
};

}  // namespace DEZoveDaz::UI
