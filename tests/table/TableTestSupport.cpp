/*
 * Prepares what the table tests need outside the drawn picture: sprite sizes, the presentation
 * table and a laid-out scene. The SVG loader reads a file's declared width and height from its
 * first bytes and makes a sprite from them, without pixels. TableScene builds the canvas and its
 * two roots first, then registers the loader and the data table, fills the card sprites, registers
 * the card template and steps one frame.
 */
#include "TableTestSupport.h"

#include <fstream>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/staticdata/SdbManager.h"
#include "table/CardSpriteManager.h"
#include "table/Hwatoo.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace TableTest {

namespace {

// The number of the attribute `name="..."` in the SVG's root element, or -1.
float RootAttribute(const std::string& head, const std::string& name) {
    // The space before the name keeps "width" from matching inside "stroke-width", and the 3 added
    // to its length skips that space, the equals sign and the quote. std::stof stops at the first
    // character that is no number, so "100px" gives 100.
    const std::size_t root = head.find("<svg");
    const std::size_t close = head.find('>', root);
    const std::size_t at = head.find(" " + name + "=\"", root);
    if (root == std::string::npos || at == std::string::npos || at > close) {
        return -1.0f;
    }
    return std::stof(head.substr(at + name.size() + 3));
}

}  // namespace

void RegisterSvgSizeLoader(Runtime::ResourceStore& store) {
    store.RegisterLoader(
        typeid(Runtime::Sprite), {".svg"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Runtime::Asset> {
            // A file that cannot be read leaves the buffer zeroed, so both sizes come back as -1
            // and the loader returns null.
            std::ifstream in(file);
            std::string head(512, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            const float width = RootAttribute(head, "width");
            const float height = RootAttribute(head, "height");
            if (width <= 0 || height <= 0) {
                return nullptr;
            }
            return std::make_shared<Runtime::Sprite>(file.stem().string(), Runtime::Vector2{width, height});
        });
}

std::string AssetRoot() {
    return std::string(ZANPO_SOURCE_DIR) + "/assets";
}

void RegisterZanpoResources() {
    Zanpo::Sdb::ZanpoGameResources::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(AssetRoot());
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Zanpo"});
}

namespace {

Runtime::HarnessOptions Options() {
    Runtime::HarnessOptions options;
    options.assetRoot = AssetRoot();
    return options;
}

Runtime::Transform& StretchedRoot(Runtime::World& w, Runtime::Transform& canvas, const char* name) {
    Runtime::GameObject& g = w.CreateUiObject(name, &canvas);
    g.rectTransform()->StretchToParent();
    return g.transform();
}

Runtime::Transform& MakeCanvas(Runtime::World& w) {
    Runtime::GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Runtime::Canvas>();
    canvas.AddComponent<Runtime::CanvasScaler>();
    return canvas.transform();
}

}  // namespace

// Members are built in declaration order: the world needs the harness, and the hand root finds the
// canvas as the parent of the table root.
TableScene::TableScene()
    : h(Options()),
      w(h.world()),
      table(StretchedRoot(w, MakeCanvas(w), "Table")),
      hand(StretchedRoot(w, *table.Parent(), "Hand")) {
    RegisterSvgSizeLoader(w.Resources());
    RegisterZanpoResources();
    Zanpo::Ingame::Client::CardSpriteManager::PreInit();
    Zanpo::Ingame::Client::Hwatoo::RegisterPrefab(w.Resources());
    h.Step();  // the canvas lays itself out
}

double TableScene::Elapsed() const {
    return Runtime::Time::TimeSinceStart();
}

}  // namespace TableTest
