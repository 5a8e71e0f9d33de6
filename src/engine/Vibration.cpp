/*
 * Keeps one process-wide pointer to the installed vibrator and falls back to a logging one while
 * it is null.
 */
#include "engine/Vibration.h"

#include "base/Log.h"

namespace Runtime {

namespace {
Vibrator* g_installed = nullptr;
}  // namespace

void LoggingVibrator::Vibrate() {
    ++count_;
    DEZoveDaz::Util::Log::Info("Vibrate");
}

Vibrator& Vibration::Current() {
    static LoggingVibrator fallback;
    return g_installed != nullptr ? *g_installed : fallback;
}

void Vibration::Install(Vibrator* vibrator) {
    g_installed = vibrator;
}

// Saving the previous pointer lets nested scopes unwind in reverse order.
ScopedVibrator::ScopedVibrator(Vibrator& vibrator) : previous_(g_installed) {
    g_installed = &vibrator;
}

ScopedVibrator::~ScopedVibrator() {
    g_installed = previous_;
}

}  // namespace Runtime
