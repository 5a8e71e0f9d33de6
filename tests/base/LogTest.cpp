/*
 * Checks that a capturing sink receives debug lines while debug output is switched off, and that
 * its effect ends with its scope. The switch is global, so the test sets it first.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;

TEST(LogTest, SinksSeeEveryLevelEvenWithDebugOff) {
    Log::SetDebugEnabled(false);
    EXPECT_FALSE(Log::IsWritten(LogLevel::Debug)) << "nobody listens to debug lines";
    {
        ZanpoTest::LogCapture log;
        EXPECT_TRUE(Log::IsWritten(LogLevel::Debug));
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        ASSERT_EQ(log.Lines().size(), 4u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
        // Lines are kept in the order written, so index 3 is the error.
        EXPECT_EQ(log.Lines()[3].text, "e");
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count("w"), 1);
    }
    EXPECT_FALSE(Log::IsWritten(LogLevel::Debug));
    EXPECT_TRUE(Log::IsWritten(LogLevel::Error));
}

}  // namespace
