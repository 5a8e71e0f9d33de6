#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "hub/staticdata/HubEnums.h"

namespace Runtime {
class Animator;
class GameObject;
}  // namespace Runtime

namespace Velk::Sdb {
class CharacterSpawnInfo;
class CharacterTemplateInfo;
class VelkGameResources;
}  // namespace Velk::Sdb

namespace Velk::Character {

// A walking character of the map: it idles, walks to moveEndPos, idles, walks back to spawnPos, and again,
// for as long as it lives. Positions are the map's world units.
class CharacterBase : public Runtime::Component {
public:
    Runtime::Ref<Runtime::Animator> animator;
    Runtime::Vector2 spawnPos;
    Runtime::Vector2 moveEndPos;
    Runtime::Vector2 movingRandomTime{3.0f, 5.0f};  // shortest and longest seconds of one walk

    // Collects its idle states (names holding "Idle"), keeps its horizontal scale, shows itself at
    // spawnPos and (re)starts the walk.
    void Init();
    const std::vector<std::string>& IdleAnimNames() const { return idleAnimNames_; }

    // A character object under `parent` made from a template of the hub resources: its pictures as an
    // animator's states (each idle clip, and "Walking" looping), its walk, a shadow at its feet.
    static CharacterBase& Build(Runtime::GameObject& parent, Velk::Character::CharacterType type,
                                const Velk::Sdb::CharacterTemplateInfo& info);

private:
    Runtime::Routine WalkForever();
    Runtime::Routine OneIdle();
    Runtime::Routine OneWalk(Runtime::Vector2 target);

    std::vector<std::string> idleAnimNames_;
    float oriScaleX_ = 1.0f;
    Runtime::RoutineHandle walk_;
};

// The parent of the map's walking characters.
class CharacterManager : public Runtime::Component {
public:
    // Takes the hub resources (an error line when they are missing: no character then spawns).
    void PreInit();
    // One character per entry, from the template of its type (an entry whose type has no template is
    // logged and skipped).
    void SpawnCharacter(const std::vector<Velk::Sdb::CharacterSpawnInfo>& spawnInfoArr);
    std::vector<CharacterBase*> Characters() const;

private:
    std::shared_ptr<Velk::Sdb::VelkGameResources> resources_;
};

}  // namespace Velk::Character
