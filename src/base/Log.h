#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace DEZoveDaz::Util {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// The program's one log facility. Lines go to every installed sink; the default sink writes to
// standard error, debug lines only while debug logging is on (the developer switch).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // False when a line of this level would reach no one (debug lines with debug logging off and no
    // sink installed); lets hot paths skip building the text.
    static bool IsWritten(LogLevel level);

    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();

    // Silences the default standard-error sink (tests and tools that own their output).
    static void SetConsoleEnabled(bool enabled);

    // Adds a sink that sees every line, debug lines included; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace DEZoveDaz::Util
