// The log file: written through line by line; a file that stops taking lines is said once.
#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace pf {
namespace {

TEST(LogFile, AFileThatCannotBeWrittenIsReportedOnceAndTheLinesGoOnElsewhere) {
    LogCapture console;
    FileLogSink full("/dev/full");
    ASSERT_TRUE(full.Ok());
    AddLogSink(&full);
    LogInfo("first");
    LogInfo("second");
    LogWarning("third");
    RemoveLogSink(&full);

    EXPECT_EQ(console.Count("first"), 1);
    EXPECT_EQ(console.Count("second"), 1);
    EXPECT_EQ(console.Count("third"), 1);
    int failures = 0;
    for (const LogCapture::Line& line : console.lines) {
        if (line.message.find("/dev/full") == std::string::npos) continue;
        ++failures;
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.message.find("No space left on device"), std::string::npos) << line.message;
    }
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(console.Messages());
}

}  // namespace
}  // namespace pf
