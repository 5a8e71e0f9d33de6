#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace Velk::Popup {

// Logs the filling steps of `popupName` dropped because their shows never ran (0 logs nothing).
void LogDroppedFillings(const std::string& popupName, std::size_t dropped);
// Logs a show of `popupName` that found no filling step ("Need Update Data.. ").
void LogMissingFilling(const std::string& popupName);
// Show entries of the popup still waiting in the queue (Kit::QueuedShows).
int LaterShows(const std::string& popupName);

// The filling steps of a popup that callers may queue several times. The caller fills the popup right
// after ShowPopup<T> or AddWaitingPopupQueue<T> handed it out, long before it shows; each fill adds one
// step, and each show takes the oldest one, so the n-th show displays the n-th fill.
//
// A show the queue drops (the popup was showing already: "Popup is overlap..") leaves its step behind.
// Such steps are older than every show still queued, so a show first drops the steps beyond one for
// itself and one for each show still to come (logged), and the later shows keep their own data.
template <class Step>
class FillingQueue {
public:
    void Add(Step step) { steps_.push_back(std::move(step)); }

    // The step of the show of `popupName` that starts now; nullopt (logged) when none waits.
    std::optional<Step> TakeForShow(const std::string& popupName) {
        const std::size_t keep = static_cast<std::size_t>(LaterShows(popupName)) + 1;
        if (steps_.size() > keep) {
            LogDroppedFillings(popupName, steps_.size() - keep);
            while (steps_.size() > keep)
                steps_.pop_front();
        }
        if (steps_.empty()) {
            LogMissingFilling(popupName);
            return std::nullopt;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        return step;
    }

    std::size_t Waiting() const { return steps_.size(); }

private:
    std::deque<Step> steps_;
};

}  // namespace Velk::Popup
