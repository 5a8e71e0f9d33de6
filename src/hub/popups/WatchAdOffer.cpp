#include "hub/popups/WatchAdOffer.h"

#include "base/Log.h"
#include "hub/economy/HubAds.h"

namespace Velk::Popup {

using DEZoveDaz::Util::Log;

WatchAdOffer::WatchAdOffer() : _state(std::make_shared<State>()) {}

bool WatchAdOffer::Request(const std::string& placement, std::function<void()> onRewarded) {
    if (_state->waitingId != 0) {
        Log::Debug("WatchAdOffer: a video of \"" + placement + "\" is on its way; the press is ignored");
        return false;
    }
    const int id = _state->nextId++;
    _state->waitingId = id;
    _state->open.insert(id);
    const std::weak_ptr<State> weak = _state;
    // The ads may answer at once (inside this call) or frames later.
    Zanpo::Util::HubAds::Current().ShowRewardVideo(
        placement, [weak, id, placement, onRewarded = std::move(onRewarded)](
                       const std::string& endedPlacement, bool rewarded) {
            const std::shared_ptr<State> state = weak.lock();
            if (state == nullptr || state->open.count(id) == 0)
                return;  // the offer is gone, or this video has answered already
            if (endedPlacement != placement) {
                // The end of another placement's video: this one is still to answer.
                Log::Debug("WatchAdOffer: an end of \"" + endedPlacement + "\" is not the video of \"" +
                           placement + "\"");
                return;
            }
            state->open.erase(id);
            if (state->waitingId == id)
                state->waitingId = 0;
            if (!rewarded) {
                Log::Debug("WatchAdOffer: the video of \"" + placement + "\" ended without a reward");
                return;
            }
            if (onRewarded)
                onRewarded();
        });
    return true;
}

bool WatchAdOffer::IsWaiting() const {
    return _state->waitingId != 0;
}

void WatchAdOffer::NewShowing() {
    _state->waitingId = 0;
}

}  // namespace Velk::Popup
