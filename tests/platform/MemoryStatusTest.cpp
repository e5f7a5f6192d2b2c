// Free physical memory: reading the kernel's report.
#include "platform/MemoryStatus.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    // Feeds ParseMemAvailable short texts laid out like /proc/meminfo and compares the byte count
    // it returns. Each row of the table becomes one run of the parameterised test, named through
    // test::RowName. A last test asks the running system instead, through TSystemMemoryStatus.
    struct TMeminfoCase {
        std::string Name;
        std::string Text;
        // No value means the text gave no usable figure, which differs from a reading of 0 bytes.
        std::optional<int64_t> Bytes;
    };

    class ParseMemAvailableTest : public testing::TestWithParam<TMeminfoCase> { };

    TEST_P(ParseMemAvailableTest, ReadsTheAvailableLineInBytes)
    {
        EXPECT_EQ(ParseMemAvailable(GetParam().Text), GetParam().Bytes);
    }

    // The figure is in kB of 1024 bytes, so 2048 kB is 2097152. Twenty nines do not fit in
    // int64_t, and that row expects no value instead of a wrapped number.
    INSTANTIATE_TEST_SUITE_P(Texts, ParseMemAvailableTest,
        testing::Values(
            TMeminfoCase { .Name = "AmongOtherLines",
                .Text = "MemTotal:       8000000 kB\nMemFree:          100 kB\nMemAvailable:    2048 kB\n",
                .Bytes = 2048 * 1024 },
            TMeminfoCase { .Name = "FirstLine", .Text = "MemAvailable: 1 kB", .Bytes = 1024 },
            TMeminfoCase {
                .Name = "Missing", .Text = "MemTotal: 5 kB\nMemFree: 4 kB\n", .Bytes = std::nullopt },
            TMeminfoCase { .Name = "NotAtLineStart", .Text = "XMemAvailable: 5 kB\n", .Bytes = std::nullopt },
            TMeminfoCase { .Name = "NoNumber", .Text = "MemAvailable: kB\n", .Bytes = std::nullopt },
            TMeminfoCase { .Name = "NoUnit", .Text = "MemAvailable: 12\n", .Bytes = std::nullopt },
            TMeminfoCase { .Name = "TooManyDigits",
                .Text = "MemAvailable: 99999999999999999999 kB\n",
                .Bytes = std::nullopt },
            TMeminfoCase { .Name = "Empty", .Text = "", .Bytes = std::nullopt }),
        test::RowName {});

    TEST(TSystemMemoryStatus, ReportsSomeFreeMemory)
    {
        // The amount depends on the machine running the test, so only its sign is checked.
        EXPECT_GT(TSystemMemoryStatus().AvailablePhysicalBytes(), 0);
    }

} // namespace
} // namespace kesto
