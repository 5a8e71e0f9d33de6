#include "WidgetTestSupport.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameSetting.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace WidgetTest {

namespace {

std::unique_ptr<Runtime::PreferenceStore> MakeStore() {
    return Runtime::PreferenceStore::OpenInMemory();
}

// Registers a blank sprite under its full path but names it by the part after the last slash:
// "Sprites/sp_ingame/go_text" is named "go_text". The tests compare these short names.
void Add(Runtime::World& w, const std::string& path, Runtime::Vector2 size) {
    const std::string name = path.substr(path.rfind('/') + 1);
    w.Resources().Add(path, std::make_shared<Runtime::Sprite>(name, size));
}

}  // namespace

void AddStandInSprites(Runtime::World& w) {
    const std::string in = "Sprites/sp_ingame/";
    for (int m = 2; m <= 9; ++m) {
        Add(w, in + "multiply_" + std::to_string(m), {80, 50});
    }
    for (const char* arrow : {"arrow_me_get", "arrow_other_get", "pang_gold_arrow", "pang_empty_arrow"}) {
        Add(w, in + arrow, {32, 40});
    }
    Add(w, in + "pang_empty_multiply", {80, 50});
    for (int g = 1; g <= 9; ++g) {
        Add(w, in + "go_count_" + std::to_string(g), {90, 110});
    }
    Add(w, in + "go_text", {120, 110});
    Add(w, in + "go_text_big", {120, 110});
    for (const char* alert : {"alert_godori", "alert_cheongdan", "alert_hongdan", "alert_chodan"}) {
        Add(w, in + alert, {260, 90});
    }
    Add(w, in + "coong_mark", {120, 80});
    Add(w, in + "jjak_mark", {120, 80});
    for (const char* digits : {"score_digit_", "count_digit_"}) {
        for (int d = 0; d <= 9; ++d) {
            Add(w, in + digits + std::to_string(d), {30, 44});
        }
        // The plus sign is narrower than the digits, 24 against 30.
        Add(w, in + digits + "plus", {24, 44});
    }
    Add(w, in + "score_box", {120, 90});
    Add(w, in + "score_box_big", {150, 90});
    // The index is appended to a fixed "portrait_0", which gives two-digit names only while it
    // stays below 10.
    for (int p = 0; p < 8; ++p) {
        Add(w, "Sprites/Velk/Portraits/portrait_0" + std::to_string(p), {110, 110});
    }
}

// Members are initialised in the order they are declared: the store and its scope come before the
// scene, and h, w and silent refer into the scene. Destruction runs backwards, so the scene goes
// while its store is still in force.
WidgetScene::WidgetScene()
    : store(MakeStore()),
      scopedStore(std::make_unique<Runtime::ScopedPreferenceStore>(*store)),
      scene(),
      h(scene.h),
      w(scene.w),
      silent(*Runtime::AudioSystem::Of(scene.w).Silent()) {
    // The types have to be known before InitSdbManager reads the folders that hold their data.
    Zanpo::Sdb::ZanpoGameResources::RegisterSdbType();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    Velk::Sdb::VelkSetting::RegisterSdbType();  // the hub's settings share the folder
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Zanpo", "Sdb/Common"});
    AddStandInSprites(w);
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(false, true, true, "Sounds/SFX/Zanpo", "Sounds/BGM",
                                                        "Main", 1.0f, 1.0f);
}

WidgetScene::~WidgetScene() = default;

std::vector<std::string> WidgetScene::Sounds() const {
    std::vector<std::string> out;
    for (const auto& p : silent.Played()) {
        // Music is left out, so a track that starts cannot disturb a count of effects.
        if (!p.music) {
            out.push_back(p.clip);
        }
    }
    return out;
}

// Matches the whole clip name, and gives 0 for a clip that was not played.
int WidgetScene::CountSound(const std::string& clip) const {
    const auto sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
}

}  // namespace WidgetTest
