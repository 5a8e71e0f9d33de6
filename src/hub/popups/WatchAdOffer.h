#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Velk::Popup {

// One watch-an-ad offer's videos, through the hub's ads seam (Zanpo::Util::HubAds). A press asks for the
// rewarded video of the offer's placement; while that video is on its way further presses are refused,
// so one press plays one video. Each video answers once: its first end for the requested placement
// counts, and only a rewarded one runs the reward; an unrewarded end changes nothing and lets the player
// ask again. An end that names another placement is not this video's and is ignored. A video still on
// its way when its owner is destroyed rewards nothing.
//
//     if (!_ad.Request(HubRewardPlacement::CoinEvent, [this] { Pay(); })) { /* a video is on its way */ }
class WatchAdOffer {
public:
    WatchAdOffer();

    // Plays the placement's video; false when one of this offer is still on its way.
    bool Request(const std::string& placement, std::function<void()> onRewarded);
    // A video of this offer is on its way.
    bool IsWaiting() const;
    // A new showing of the offer: presses are taken again. A video still on its way keeps its one answer.
    void NewShowing();

private:
    struct State {
        int nextId = 1;
        int waitingId = 0;   // the video presses wait for (0: none)
        std::set<int> open;  // videos that have not answered yet
    };
    std::shared_ptr<State> _state;
};

}  // namespace Velk::Popup
