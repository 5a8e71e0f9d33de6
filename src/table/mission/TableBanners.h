#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/InfoText.h"
#include "gostop/cards/ZanpoCard.h"
#include "table/TableInfoTextShowData.h"

namespace DEZoveDaz::UI {
class InfoTextPool;
}
namespace Runtime {
class ResourceStore;
}
namespace Zanpo::Sdb {
class ZanpoGameResources;
}

// The three banners of the table that carry more than a picture: the Go banner, the alert of a set one
// card short and the coong / jjak mark of the pang-pang mission. Each is shown by key through the table's
// info-text pool with the table's show data of TableInfoTextShowData.h, the same the board sends:
//     pool.ShowInfoText("Go", GoInfoTextShowData{/*goCount*/ 2, /*isUser*/ true, pos});
//     pool.ShowInfoText("ALERT_DECK", AlertDeckInfoTextShowData{CardStatus::HONG_DAN, pos});
//     pool.ShowInfoText("COONGJJAK", CoongJjakInfoTextShowData{CoongType::Jjak, pos});
// RegisterPrefabs puts their templates under "Prefabs/Table/InfoText/<key>"; AddTemplates enters them in
// a pool's template table before the pool's PreInit (the board's scene does so for its pool).
namespace Zanpo::Ingame::Effect {

using DEZoveDaz::UI::AnimatorInfoText;
using DEZoveDaz::UI::InfoTextShowData;

// "Go": the go count and the word, the voice of the seat that called it ("Child_Go_<n>" for the user,
// "Man_Go_<n>" for the opponent) half a second into the show, and sparks from the third go on, at the
// animation's event "OnPlayHighGoEffect".
class GoInfoText : public AnimatorInfoText, public Runtime::AnimationEventReceiver {
public:
    static constexpr const char* kKey = "Go";
    static constexpr float kVoiceDelay = 0.5f;

    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::Image>> goCountImages;
    std::vector<Runtime::Ref<Runtime::Image>> goTextImages;
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> go3ParticleSystems;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;
    int curGoCount = 0;

    void PreInit() override;
    void PrepareShow(const InfoTextShowData& data) override;
    void OnPlayHighGoEffect();
    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;

    static void BuildTemplate(Runtime::GameObject& root);
};

// "ALERT_DECK": the alert picture of the set that is one card short.
class AlertDeckInfoText : public AnimatorInfoText {
public:
    static constexpr const char* kKey = "ALERT_DECK";

    Runtime::Ref<Runtime::Image> alertDeckImage;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;

    void PreInit() override;
    void PrepareShow(const InfoTextShowData& data) override;

    static void BuildTemplate(Runtime::GameObject& root);
};

// "COONGJJAK": the coong or the jjak mark.
class CoongJjakInfoText : public AnimatorInfoText {
public:
    static constexpr const char* kKey = "COONGJJAK";

    Runtime::Ref<Runtime::Image> coongJjakImage;
    std::shared_ptr<Runtime::Sprite> coongSprite;
    std::shared_ptr<Runtime::Sprite> jjakSprite;
    std::shared_ptr<Sdb::ZanpoGameResources> gameResources;

    void PreInit() override;
    void PrepareShow(const InfoTextShowData& data) override;

    static void BuildTemplate(Runtime::GameObject& root);
};

// The template paths of the three banners.
std::string BannerPrefabPath(const std::string& key);
// Registers the three templates (once per world).
void RegisterPrefabs(Runtime::ResourceStore& store);
// Enters the three templates in the pool's table under their keys.
void AddTemplates(DEZoveDaz::UI::InfoTextPool& pool);

}  // namespace Zanpo::Ingame::Effect
