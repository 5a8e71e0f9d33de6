#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

namespace ZanpoTest {

struct LogLine {
    DEZoveDaz::Util::LogLevel level;
    std::string text;
};

// Records every log line written while it lives, and keeps the console quiet meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // How many lines hold the text (whole line equal when exact, else a substring).
    int Count(const std::string& text, bool exact = true) const;
    int CountLevel(DEZoveDaz::Util::LogLevel level) const;
    void Clear() { lines_.clear(); }
    std::string Joined() const;

private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace ZanpoTest
