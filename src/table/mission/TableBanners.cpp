/*
 * Fills three animated table banners with the sprites, sounds and sparks that fit the data of each
 * show. Every banner loads what it needs in PreInit, and PrepareShow casts the general show data
 * to the banner's own type, changing no picture when the type does not match. The BuildTemplate
 * functions put the banner objects together in code, RegisterPrefabs stores them as prefabs by
 * path, and AddTemplates enters their components in a pool by key. The Go banner also keeps its
 * count from PrepareShow until an animation event asks for the sparks.
 */
#include "table/mission/TableBanners.h"

#include <string>
#include <utility>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/InfoTextPool.h"
#include "table/mission/MissionWidgets.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Effect {

using Client::AlertDeckInfoTextShowData;
using Client::CoongJjakInfoTextShowData;
using Client::CoongType;
using Client::GoInfoTextShowData;
using Sdb::ZanpoGameResources;

namespace {

constexpr const char* kGoController = "Animations/TableWidgets/GoBanner";
constexpr const char* kBannerController = "Animations/Common/InfoTextBanner";
constexpr int kHighGoCount = 3;

// The banner's own object: a canvas group for the animator's alpha, the animator, its size.
void BannerRoot(Runtime::GameObject& root, const char* controller, Runtime::Vector2 size) {
    root.rectTransform()->SetSizeDelta(size);
    // The banner only informs, so touches pass through it to what lies beneath.
    root.AddComponent<Runtime::CanvasGroup>().SetBlocksRaycasts(false);
    root.AddComponent<Runtime::Animator>().SetController(Runtime::AnimatorController::Load(controller));
}

Runtime::Image& Picture(Runtime::GameObject& root, const char* name, Runtime::Vector2 position) {
    // The 100 x 100 size is provisional: ShowSprite later sets the sprite's native size. Until
    // then the image has no sprite and stays disabled.
    Runtime::GameObject& g = Widgets::UiObject(root.transform(), name, {100, 100}, position);
    return Widgets::AddImage(g, {});
}

// Gold and red sparks thrown up and out from the banner's middle.
Runtime::ParticleSystem& Sparks(Runtime::GameObject& root, const char* name, Runtime::Color a,
                                Runtime::Color b) {
    Runtime::GameObject& g = Widgets::UiObject(root.transform(), name, {10, 10}, {0, 0});
    Runtime::ParticleSystem& ps = g.AddComponent<Runtime::ParticleSystem>();
    // No looping and no play on awake: the sparks wait for an explicit Play and then run once.
    ps.main.loop = false;
    ps.main.duration = 0.6f;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.6f, 1.0f};
    ps.main.startSpeed = {350.0f, 700.0f};
    ps.main.startSize = {8.0f, 16.0f};
    ps.main.startRotation = {0.0f, 90.0f};
    ps.main.startColor = {a, b};
    ps.main.gravity = 900.0f;
    // With a rate of 0 all particles come from the single burst at time 0, between 24 and 32 of
    // them.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, {24.0f, 32.0f}}};
    ps.shape.shape = Runtime::ParticleShape::Circle;
    ps.shape.radius = 60.0f;
    ps.colorOverLifetime.enabled = true;
    // Alpha stays full for the first 70% of a particle's life and then falls to 0. One that lives
    // 1.0 s starts to fade at 0.7 s, one that lives 0.6 s at 0.42 s.
    ps.colorOverLifetime.color.keys = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    g.AddComponent<Runtime::ParticleSystemRenderer>().SetRaycastTarget(false);
    return ps;
}

}  // namespace

// ---- Go --------------------------------------------------------------------------------------------------

void GoInfoText::PreInit() {
    AnimatorInfoText::PreInit();
    gameResources = Widgets::GameResourcesOrError("GoInfoText");
}

void GoInfoText::PrepareShow(const InfoTextShowData& data) {
    AnimatorInfoText::PrepareShow(data);
    const auto* go = dynamic_cast<const GoInfoTextShowData*>(&data);
    // Data of another type leaves the pictures and curGoCount as the last show set them, and plays
    // no voice.
    if (go == nullptr) {
        return;
    }
    const std::string voice = (go->isUser ? "Child_Go_" : "Man_Go_") + std::to_string(go->goCount);
    // The banner's own delay is added so that the voice stays in step with a banner that starts
    // late. A user's second go with a delay of 0.3 s plays "Child_Go_2" after 0.8 s.
    DEZoveDaz::Sound::SoundManager::Instance()->PlayEffect(voice, data.delay + kVoiceDelay);
    const ZanpoGameResources* res = gameResources.get();
    // Every assigned image in the list gets the same count sprite, and empty references are
    // skipped. Without the resources table the images draw nothing.
    for (const auto& ref : goCountImages) {
        if (Runtime::Image* image = ref.Get()) {
            Widgets::ShowSprite(*image,
                                res ? Widgets::LoadSprite(res->GetGoCountSprite(go->goCount)) : nullptr);
        }
    }
    for (const auto& ref : goTextImages) {
        if (Runtime::Image* image = ref.Get()) {
            Widgets::ShowSprite(*image,
                                res ? Widgets::LoadSprite(res->GetGoTextSprite(go->goCount)) : nullptr);
        }
    }
    // Kept for OnPlayHighGoEffect, which is called from the animation later on and has no show
    // data of its own.
    curGoCount = go->goCount;
}

void GoInfoText::OnPlayHighGoEffect() {
    // The animation can send its event at every go, so the threshold is tested here: a count of 2
    // plays nothing, while 3 and above play every assigned spark system.
    if (curGoCount < kHighGoCount) {
        return;
    }
    for (const auto& ref : go3ParticleSystems) {
        if (Runtime::ParticleSystem* ps = ref.Get()) {
            ps->Play();
        }
    }
}

void GoInfoText::OnAnimationEvent(const Runtime::AnimationEvent& event) {
    // Events are told apart by name, so the string has to match the one in the animation clip
    // exactly; other events are ignored.
    if (event.functionName == "OnPlayHighGoEffect") {
        OnPlayHighGoEffect();
    }
}

void GoInfoText::BuildTemplate(Runtime::GameObject& root) {
    root.SetName("GoInfoText");
    BannerRoot(root, kGoController, {420, 200});
    GoInfoText& banner = root.AddComponent<GoInfoText>();
    banner.textCount = 1;
    banner.duration = 0.7f;
    // The sparks are created before the two pictures and so come first among the children, which
    // places them behind the count and the word.
    banner.go3ParticleSystems.emplace_back(&Sparks(root, "Sparks", Widgets::kGold, Widgets::kRed));
    banner.goCountImages.emplace_back(&Picture(root, "GoCount", {-115, 0}));
    banner.goTextImages.emplace_back(&Picture(root, "GoText", {75, 0}));
}

// ---- the alert of a set one card short --------------------------------------------------------------------

void AlertDeckInfoText::PreInit() {
    AnimatorInfoText::PreInit();
    gameResources = Widgets::GameResourcesOrError("AlertDeckInfoText");
}

void AlertDeckInfoText::PrepareShow(const InfoTextShowData& data) {
    AnimatorInfoText::PrepareShow(data);
    const auto* alert = dynamic_cast<const AlertDeckInfoTextShowData*>(&data);
    Runtime::Image* image = alertDeckImage.Get();
    // Either the wrong data type or an unassigned image ends the call here, before the picture is
    // touched.
    if (alert == nullptr || image == nullptr) {
        return;
    }
    const ZanpoGameResources* res = gameResources.get();
    // The card status selects the sprite in the table; with no table loaded a null sprite is
    // passed and the image draws nothing.
    Widgets::ShowSprite(
        *image, res ? Widgets::LoadSprite(res->GetAlertDeckByCardStatus(alert->cardStatus)) : nullptr);
}

void AlertDeckInfoText::BuildTemplate(Runtime::GameObject& root) {
    root.SetName("AlertDeckInfoText");
    BannerRoot(root, kBannerController, {300, 120});
    AlertDeckInfoText& banner = root.AddComponent<AlertDeckInfoText>();
    banner.textCount = 2;
    banner.duration = 1.0f;
    banner.alertDeckImage = &Picture(root, "Alert", {0, 0});
}

// ---- coong and jjak --------------------------------------------------------------------------------------

void CoongJjakInfoText::PreInit() {
    AnimatorInfoText::PreInit();
    gameResources = Widgets::GameResourcesOrError("CoongJjakInfoText");
}

void CoongJjakInfoText::PrepareShow(const InfoTextShowData& data) {
    AnimatorInfoText::PrepareShow(data);
    const auto* mark = dynamic_cast<const CoongJjakInfoTextShowData*>(&data);
    Runtime::Image* image = coongJjakImage.Get();
    if (mark == nullptr || image == nullptr) {
        return;
    }
    // Any type other than Coong shows the jjak mark, so a further CoongType value would need its
    // own case here.
    Widgets::ShowSprite(*image, mark->coongType == CoongType::Coong ? coongSprite : jjakSprite);
}

void CoongJjakInfoText::BuildTemplate(Runtime::GameObject& root) {
    root.SetName("CoongJjakInfoText");
    BannerRoot(root, kBannerController, {160, 100});
    CoongJjakInfoText& banner = root.AddComponent<CoongJjakInfoText>();
    banner.textCount = 2;
    banner.duration = 0.4f;
    banner.coongJjakImage = &Picture(root, "Mark", {0, 0});
    // Both marks are loaded while the template is built, so PrepareShow only chooses between two
    // pointers and looks up no path.
    banner.coongSprite = root.world().Resources().Load<Runtime::Sprite>("Sprites/sp_ingame/coong_mark");
    banner.jjakSprite = root.world().Resources().Load<Runtime::Sprite>("Sprites/sp_ingame/jjak_mark");
}

// ---- templates -------------------------------------------------------------------------------------------

std::string BannerPrefabPath(const std::string& key) {
    // Registration and lookup both build their paths here, so a change of folder reaches both at
    // once.
    return "Prefabs/Table/InfoText/" + key;
}

void RegisterPrefabs(Runtime::ResourceStore& store) {
    const std::pair<const char*, Runtime::PrefabBuilder> templates[] = {
        {GoInfoText::kKey, &GoInfoText::BuildTemplate},
        {AlertDeckInfoText::kKey, &AlertDeckInfoText::BuildTemplate},
        {CoongJjakInfoText::kKey, &CoongJjakInfoText::BuildTemplate},
    };
    for (const auto& [key, builder] : templates) {
        const std::string path = BannerPrefabPath(key);
        // A path that already holds a prefab is left alone, so calling this again, for instance
        // for a second pool in the same world, does not replace the templates.
        if (!store.Load<Runtime::Prefab>(path)) {
            store.RegisterPrefab(path, builder);
        }
    }
}

void AddTemplates(DEZoveDaz::UI::InfoTextPool& pool) {
    Runtime::ResourceStore& store = pool.world().Resources();
    // This must come before the loop, which uses each loaded prefab without a null test and relies
    // on all three paths being registered.
    RegisterPrefabs(store);
    for (const char* key : {GoInfoText::kKey, AlertDeckInfoText::kKey, CoongJjakInfoText::kKey}) {
        const auto prefab = store.Load<Runtime::Prefab>(BannerPrefabPath(key));
        // The component is fetched by its base type InfoText, so one line serves all three banner
        // classes. An entry already in the pool under the same key is overwritten.
        pool.infoTextTemplateDic[key] = prefab->Template().GetComponent<DEZoveDaz::UI::InfoText>();
    }
}

}  // namespace Zanpo::Ingame::Effect
