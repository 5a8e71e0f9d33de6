#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Transform.h"
#include "engine/World.h"

namespace Runtime::Sdl {
class OffscreenView;
}

// What the tests of the hub's popups share: a fresh save and the shipped hub and rules tables, the popup
// canvas with its queue, copies of the tables with a change, and drawing over the hub's green.
namespace HubPopupTest {

// A fresh save held by the save store, the hub and rules table types known, "Sdb/Velk" and "Sdb/Common"
// loaded from the shipped assets. EndSaveAndTables forgets both.
void StartSaveAndTables();
void EndSaveAndTables();

// "PopupCanvas" (sorting order 10, scaled to 1920 x 1080) with its stretched "PopupRoot", filled by `build`
// inside a build scope. Returns the root.
Runtime::Transform& BuildPopupCanvas(Runtime::World& w,
                                     const std::function<void(Runtime::Transform& root)>& build);
// The popup queue on the root: one popup at a time, dimming 0.2 s.
void StartPopupQueue(Runtime::Transform& popupRoot);

// Copies the shipped "Sdb/Velk" and "Sdb/Common" tables under root; `edit` may change each (by its folder and
// file name, "Sdb/Common/VelkSetting.json") before it is written.
void WriteTableCopy(const std::filesystem::path& root,
                    const std::function<void(const std::string& file, nlohmann::json& table)>& edit);

// A scene's beforeBuild that draws the world offscreen over a plain hub-green background; `view` is set to
// the drawing view, which lives as long as the returned attachment.
std::function<std::shared_ptr<void>(Runtime::World&)> DrawOverGreen(Runtime::Sdl::OffscreenView** view);

}  // namespace HubPopupTest
