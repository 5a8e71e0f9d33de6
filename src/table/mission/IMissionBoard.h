#pragma once

#include <memory>

#include "table/mission/MissionInfo.h"

namespace Zanpo::Ingame {

// One board of the mission panel: the board of one mission type. The mission board controller prepares
// it once, shows it after the deal, hides it at each game's start and hands it the mission's state after
// every change.
class IMissionBoard {
public:
    virtual ~IMissionBoard() = default;
    virtual void PreInit() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The mission's record; a board ignores records of another kind.
    virtual void UpdateInfo(std::shared_ptr<MissionInfo> missionInfo) = 0;
};

}  // namespace Zanpo::Ingame
