#pragma once

#include <string>
#include <string_view>

namespace Runtime {

class GameObject;
class World;

// The scene tree as text, one line per object, depth first in sibling order:
//   Canvas/Popup/OkButton active rect=(860,500 200x80) alpha=1 text="확인" sprite=btn_ok
// "inactive" marks an object that is off itself, "hidden" one whose parent is off; rect is the world
// rectangle of UI objects; alpha (canvas groups times the graphic's own alpha) is shown where an object
// has a group or a graphic, followed by "off" for a graphic that is switched off; text and sprite where it
// has a text or an image. Numbers have at most two decimals. Survivors of scene loads are listed like the
// scene's own roots.
std::string DumpSceneTree(const World& world, std::string_view rootPath = {});
std::string DumpObject(const GameObject& object);

}  // namespace Runtime
