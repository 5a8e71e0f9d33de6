#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// A service's event: handlers added with Add run, in the order they were added, each time the service
// raises it. A handler may add or remove handlers while the event runs: one added then waits for the
// next raise, one removed is not called any more. Main thread only.
template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    // The id to remove the handler with (never 0).
    int Add(Handler handler) {
        const int id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(int id) {
        handlers_.erase(
            std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
            handlers_.end());
    }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id) || !*e.handler) {
                continue;
            }
            (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    bool Contains(int id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace Platform
