#pragma once

#include <string>

namespace Runtime {
class World;
}

namespace Zanpo::App {

// The save, the tables the program reads before any scene, the ads and the program's scenes, as the
// program sets them up before its first scene loads. With atTheTable the stake grade is the one the saved
// money allows, as the stake list would open it, so the card table can open first. Leaving the card table
// goes through the interstitial gate to the hub.
void PrepareTheGame(Runtime::World& world, bool atTheTable);

// With --autoplay each scene that has finished loading prints "scene NAME" on standard output.
void PrintLoadedScenes(Runtime::World& world);

}  // namespace Zanpo::App
