/*
 * Gathers log lines in memory for a test: the constructor mutes the console and registers a sink
 * that appends to lines_, the destructor undoes both, and the other methods read what has arrived
 * so far.
 */
#include "support/LogCapture.h"

namespace ZanpoTest {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;

LogCapture::LogCapture() {
    Log::SetConsoleEnabled(false);
    // The sink keeps this, so it must be removed before the object goes away.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    Log::SetConsoleEnabled(true);
}

int LogCapture::Count(const std::string& text, bool exact) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (exact ? line.text == text : line.text.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        n += line.level == level;
    return n;
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const auto& line : lines_) {
        all += DEZoveDaz::Util::LogLevelName(line.level);
        all += ": ";
        all += line.text;
        all += '\n';
    }
    return all;
}

}  // namespace ZanpoTest
