/*
 * Delivers each log line to standard error and to the installed sinks, steered by one state object
 * behind a mutex. Every setter changes its field under the lock and then recomputes an atomic
 * flag, so a debug line that would reach no one is dropped without locking. A line that goes on
 * takes a snapshot of the settings and sinks under the lock and is delivered after the lock is
 * released.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace DEZoveDaz::Util {
namespace {

struct LogState {
    std::mutex mutex;
    // Derived from the fields below; whoever changes one of them must call UpdateListening before
    // unlocking.
    std::atomic<bool> anyoneListening{false};
    bool debugEnabled = false;
    bool consoleEnabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

// Called with the mutex held.
void UpdateListening(LogState& s) {
    s.anyoneListening = (s.debugEnabled && s.consoleEnabled) || !s.sinks.empty();
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

bool Log::IsWritten(LogLevel level) {
    return level != LogLevel::Debug || State().anyoneListening.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view line) {
    if (!IsWritten(level))
        return;
    LogState& s = State();
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        console = s.consoleEnabled && (level != LogLevel::Debug || s.debugEnabled);
        sinks.reserve(s.sinks.size());
        // Sinks are copied so they can run unlocked: one that logs or removes itself would
        // otherwise deadlock on this mutex. A sink removed meanwhile may still get this line.
        for (auto& entry : s.sinks)
            sinks.push_back(entry.second);
    }
    if (console) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    }
    for (auto& sink : sinks)
        sink(level, line);
}

void Log::SetDebugEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().debugEnabled = enabled;
    UpdateListening(State());
}

bool Log::IsDebugEnabled() {
    std::lock_guard lock(State().mutex);
    return State().debugEnabled;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
    UpdateListening(State());
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    UpdateListening(State());
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
    UpdateListening(State());
}

}  // namespace DEZoveDaz::Util
