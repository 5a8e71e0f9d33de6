/*
 * Turns live objects into stable text that can be compared with a stored dump. The tree walk
 * writes each object's line before those of its children, and every line is built by the same
 * object formatter. Floats go through one number formatter, so tiny differences and trailing zeros
 * do not change the output.
 */
#include "engine/harness/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/World.h"

namespace Runtime {
namespace {

std::string Number(float v) {
    // Without this a value such as -0.001 would print as "-0.00" and end up as "-0".
    if (std::fabs(v) < 0.005f) {
        v = 0.0f;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s(buf);
    // Trims only the decimals, because the loop stops at the point: "1.50" becomes "1.5", and
    // "200.00" becomes "200." and then "200".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

void DumpTree(const GameObject& object, std::string& out) {
    out += DumpObject(object);
    out += '\n';
    for (const Transform* child : object.transform().Children()) {
        DumpTree(child->gameObject(), out);
    }
}

}  // namespace

std::string DumpObject(const GameObject& object) {
    std::string line = object.Path();
    line += !object.activeSelf() ? " inactive" : (object.activeInHierarchy() ? " active" : " hidden");
    if (const RectTransform* rt = object.rectTransform()) {
        const Rect r = rt->WorldRect();
        line += " rect=(" + Number(r.x) + "," + Number(r.y) + " " + Number(r.width) + "x" + Number(r.height) +
                ")";
    }
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic != nullptr || object.GetComponent<CanvasGroup>() != nullptr) {
        // An object with a group but no graphic has no drawn alpha of its own, so the effective
        // group alpha is shown.
        const float alpha = graphic != nullptr ? graphic->DrawnAlpha() : CanvasGroup::EffectiveAlpha(object);
        line += " alpha=" + Number(alpha);
    }
    if (graphic != nullptr && !graphic->enabled()) {
        line += " off";  // the graphic is switched off: not drawn, takes no rays
    }
    if (const Text* text = object.GetComponent<Text>()) {
        line += " text=\"" + text->text() + "\"";
    }
    if (const Image* image = object.GetComponent<Image>()) {
        line += " sprite=" + (image->sprite() ? image->sprite()->name() : std::string("none"));
    }
    return line;
}

std::string DumpSceneTree(const World& world, std::string_view rootPath) {
    std::string out;
    if (!rootPath.empty()) {
        // A path that matches nothing gives an empty string, not an error.
        if (const GameObject* g = world.FindByPath(rootPath, true)) {
            DumpTree(*g, out);
        }
        return out;
    }
    for (const GameObject* root : world.RootObjects()) {
        DumpTree(*root, out);
    }
    return out;
}

}  // namespace Runtime
