/*
 * Builds walking characters from template data and keeps them pacing between two points.
 * CharacterManager::PreInit fetches the templates; SpawnCharacter then looks each type up, and
 * Build makes the objects, clips and animator before Init starts the endless walk. The parts are
 * tied together by names: the clips animate the child called "Sprite", OneWalk plays the state
 * "Walking", and Init collects the idle states by searching for "Idle" in their names. Renaming
 * one side alone breaks the link.
 */
#include "hub/map/Characters.h"

#include <algorithm>
#include <cmath>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/hud/ViewKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Character {

namespace {

// The pictures are 100 x 120 with the feet 6 pixels above the bottom; the map counts 100 pixels a unit.
constexpr float kPixelsPerUnit = 100.0f;
constexpr Runtime::Vector2 kPictureSize{100.0f, 120.0f};
// 6 of 120 pixels is 0.05 of the height. Used as the picture's pivot, it keeps the feet on the
// ground while the bounce squashes the body.
constexpr float kFeetPivot = 6.0f / 120.0f;

std::string TypeName(CharacterType type) {
    for (const auto& [member, name] : EnumMembers(type)) {
        if (member == type) {
            return std::string(name);
        }
    }
    return "Character";
}

// A clip of the picture's frames one after another, with the squash of its bounce at mid-clip.
std::shared_ptr<Runtime::AnimationClip> Clip(const Velk::Sdb::CharacterClipInfo& info, bool loop) {
    auto clip = std::make_shared<Runtime::AnimationClip>(info.name);
    const int frames = static_cast<int>(info.frames.size());
    // Four frames of 0.5 s give a length of 2 s with keys at 0, 0.5, 1 and 1.5. Both lower limits
    // keep the length above zero: a clip without frames still lasts one frame time and carries
    // just the bounce, and a frame time of 0 counts as 0.05 s.
    const double length = std::max(1, frames) * std::max(0.05f, info.frameSeconds);
    Runtime::AnimationCurve sprite;
    sprite.path = "Sprite";
    sprite.property = Runtime::AnimatedProperty::Sprite;
    for (int i = 0; i < frames; ++i) {
        Runtime::AnimationKey key;
        key.time = length * i / frames;
        key.text = info.frames[static_cast<std::size_t>(i)];
        sprite.keys.push_back(key);
    }
    if (!sprite.keys.empty()) {
        clip->AddCurve(sprite);
    }
    Runtime::AnimationCurve bounce;
    bounce.path = "Sprite";
    bounce.property = Runtime::AnimatedProperty::ScaleY;
    bounce.components = 1;
    // A bounce of 0.1 takes the height from 1 to 0.9 at mid-clip and back, so a looping clip joins
    // without a jump.
    for (const auto& [time, value] :
         {std::pair{0.0, 1.0f}, std::pair{length / 2, 1.0f - info.bounce}, std::pair{length, 1.0f}}) {
        Runtime::AnimationKey key;
        key.time = time;
        key.value = {value, 0, 0, 0};
        key.ease = Runtime::Ease::InOutQuad;
        bounce.keys.push_back(key);
    }
    clip->AddCurve(bounce);
    clip->SetLength(length);
    clip->SetLooping(loop);
    return clip;
}

}  // namespace

CharacterBase& CharacterBase::Build(Runtime::GameObject& parent, CharacterType type,
                                    const Velk::Sdb::CharacterTemplateInfo& info) {
    // A template scale of zero or less counts as 1, so the character cannot vanish or turn upside
    // down.
    const float scale = info.spriteScale > 0.0f ? info.spriteScale : 1.0f;
    Runtime::GameObject& root = ViewKit::Place(parent, TypeName(type), {0.5f, 0.5f}, {0, 0}, {0, 0});
    Runtime::GameObject& shadow =
        ViewKit::Place(root, "Shadow", {0.5f, 0.5f}, {0, 0}, {0.8f * scale, 0.22f * scale});
    ViewKit::AddImage(shadow, "Sprites/Velk/Map/building_shadow");
    // Pixels become map units here: at scale 1 the picture is 1 by 1.2 units, at scale 1.5 it is
    // 1.5 by 1.8.
    const Runtime::Vector2 size{kPictureSize.x * scale / kPixelsPerUnit,
                                kPictureSize.y * scale / kPixelsPerUnit};
    Runtime::GameObject& picture =
        ViewKit::Place(root, "Sprite", {0.5f, 0.5f}, {0, 0}, size, {0.5f, kFeetPivot});
    ViewKit::AddImage(picture, info.idleClips.empty() || info.idleClips.front().frames.empty()
                                   ? std::string_view{}
                                   : std::string_view{info.idleClips.front().frames.front()});
    auto controller = std::make_shared<Runtime::AnimatorController>();
    for (const Velk::Sdb::CharacterClipInfo& idle : info.idleClips) {
        // Idle clips do not loop, as OneIdle plays one through and moves on. Walking loops because
        // a walk's random duration is unrelated to the clip's length.
        controller->AddState(idle.name, Clip(idle, false));
    }
    controller->AddState("Walking", Clip(info.walkClip, true));
    auto& animator = root.AddComponent<Runtime::Animator>();
    animator.SetController(controller);
    auto& character = root.AddComponent<CharacterBase>();
    character.animator = &animator;
    // These copies are what Init and the walk read, so Build has to finish before Init is called.
    character.spawnPos = {info.spawnPos.x, info.spawnPos.y};
    character.moveEndPos = {info.moveEndPos.x, info.moveEndPos.y};
    character.movingRandomTime = {info.movingRandomTime.x, info.movingRandomTime.y};
    return character;
}

void CharacterBase::Init() {
    // Cleared first so that a second Init does not list the idle names twice.
    idleAnimNames_.clear();
    if (animator && animator->runtimeAnimatorController()) {
        for (const Runtime::AnimatorState& state : animator->runtimeAnimatorController()->states()) {
            if (state.name.find("Idle") != std::string::npos) {
                idleAnimNames_.push_back(state.name);
            }
        }
    }
    // OneWalk mirrors the character with a negative x scale. The absolute value keeps a repeated
    // Init from storing a mirrored scale and reversing the facing from then on.
    oriScaleX_ = std::fabs(transform().LocalScale().x);
    gameObject().SetActive(true);
    transform().SetLocalPosition({spawnPos.x, spawnPos.y, 0.0f});
    // A walk from an earlier Init is stopped, or two routines would move the same character.
    StopRoutine(walk_);
    walk_ = StartRoutine(WalkForever());
}

Runtime::Routine CharacterBase::WalkForever() {
    while (true) {
        co_await OneIdle();
        co_await OneWalk(moveEndPos);
        co_await OneIdle();
        co_await OneWalk(spawnPos);
    }
}

Runtime::Routine CharacterBase::OneIdle() {
    if (idleAnimNames_.empty() || !animator) {
        // Waiting one frame keeps WalkForever yielding even when there is nothing to play.
        co_await Runtime::NextFrame();
        co_return;
    }
    // The pick indexes the list unchecked, so the upper bound has to be exclusive: three names
    // give 0 to 2.
    const int pick = DEZoveDaz::Util::EngineRandom::Range(0, static_cast<int>(idleAnimNames_.size()));
    animator->Play(idleAnimNames_[static_cast<std::size_t>(pick)], 0.0f);
    // The state's length is read a frame after Play, so that the animator has had time to enter
    // the picked clip; the idle then lasts as long as that clip.
    co_await Runtime::NextFrame();
    co_await Runtime::WaitSeconds(animator->GetCurrentAnimatorStateInfo().length);
}

Runtime::Routine CharacterBase::OneWalk(Runtime::Vector2 target) {
    const Runtime::Vector3 here = transform().LocalPosition();
    const Runtime::Vector3 scale = transform().LocalScale();
    // Walking from x 2 to x 5 keeps the scale positive and the way back makes it negative. An
    // equal x also gives the negative side.
    transform().SetLocalScale({target.x > here.x ? oriScaleX_ : -oriScaleX_, scale.y, scale.z});
    if (animator) {
        animator->Play("Walking", 0.0f);
    }
    // The range may be given in either order: {6, 3} still draws between 3 and 6 seconds. The draw
    // is a duration, so the speed differs from walk to walk.
    const float seconds = DEZoveDaz::Util::EngineRandom::Range(
        std::min(movingRandomTime.x, movingRandomTime.y), std::max(movingRandomTime.x, movingRandomTime.y));
    co_await Runtime::Tweens::LocalMove(transform(), {target.x, target.y, 0.0f}, seconds)
        .SetEase(Runtime::Ease::Linear)
        .WaitForCompletion();
}

// Must run before SpawnCharacter. Without the resources, each requested character is logged and
// skipped there.
void CharacterManager::PreInit() {
    resources_ = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    if (resources_ == nullptr) {
        DEZoveDaz::Util::Log::Error(
            "CharacterManager: the hub resources (\"Sdb/Velk\") are not loaded; no "
            "character will walk");
    }
}

void CharacterManager::SpawnCharacter(const std::vector<Velk::Sdb::CharacterSpawnInfo>& spawnInfoArr) {
    for (const Velk::Sdb::CharacterSpawnInfo& spawn : spawnInfoArr) {
        // Without resources the iterator is an empty placeholder. The test below checks the
        // pointer first, so the placeholder is not compared or dereferenced.
        const auto it = resources_ != nullptr ? resources_->characterDictionary.find(spawn.characterType)
                                              : decltype(resources_->characterDictionary.end()){};
        if (resources_ == nullptr || it == resources_->characterDictionary.end()) {
            DEZoveDaz::Util::Log::Error("CharacterManager: no template for '" +
                                        TypeName(spawn.characterType) + "' (building " +
                                        std::to_string(spawn.buildingIndex) + "); not spawned");
            // One missing template does not hold back the other characters of the same building.
            continue;
        }
        CharacterBase::Build(gameObject(), spawn.characterType, it->second).Init();
    }
}

std::vector<CharacterBase*> CharacterManager::Characters() const {
    return GetComponentsInChildren<CharacterBase>(true);
}

}  // namespace Velk::Character
