// What the client guard reads of its process: the tracer in the status text and the raw clock.
#include "platform/ProcessWatch.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Parses the TracerPid line out of sample process status texts, then reads the real status and
    // the clock of the test process itself. The rows need no tracer, as TracerPidOf works on text
    // alone.
    struct TStatusCase {
        const char* Name;
        const char* Status;
        int64_t TracerPid;
    };

    class TracerPidOfStatus : public testing::TestWithParam<TStatusCase> { };

    TEST_P(TracerPidOfStatus, ReadsTheTracerLine)
    {
        EXPECT_EQ(TracerPidOf(GetParam().Status), GetParam().TracerPid);
    }

    // 0 stands for no tracer, for a missing line and for a value that is no number, so callers
    // cannot tell these apart. The name counts only at the start of a line, and tabs or spaces may
    // precede the number.
    INSTANTIATE_TEST_SUITE_P(Rows, TracerPidOfStatus,
        testing::Values(
            TStatusCase { "Untraced", "Name:\tkesto\nState:\tR (running)\nTracerPid:\t0\nUid:\t1000\n", 0 },
            TStatusCase { "Traced", "Name:\tkesto\nPPid:\t7\nTracerPid:\t4242\nUid:\t1000\n", 4242 },
            TStatusCase { "LastLineWithoutLineEnd", "PPid:\t7\nTracerPid:  99", 99 },
            TStatusCase { "NoTracerLine", "Name:\tkesto\nPPid:\t7\n", 0 }, TStatusCase { "Empty", "", 0 },
            TStatusCase { "NotANumber", "TracerPid:\tgdb\n", 0 },
            TStatusCase { "NameOnlyInsideALine", "Comment: TracerPid: 5\n", 0 }),
        test::RowName {});

    TEST(ProcessWatch, ReadsItsOwnStatusAndARawClockThatNeverGoesBack)
    {
        EXPECT_NE(ReadOwnProcessStatus().find("\nTracerPid:"), std::string::npos);
        std::optional<int64_t> first = IndependentClockMilliseconds();
        ASSERT_TRUE(first.has_value());
        // Two readings may fall in the same millisecond, so equal values are accepted.
        EXPECT_GE(*IndependentClockMilliseconds(), *first);
    }

} // namespace
} // namespace kesto
