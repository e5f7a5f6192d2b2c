// The message trace.
#include "net/MessageTrace.h"

#include "net/ClientRecords.h"
#include "platform/Clock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Writes client and server messages to a trace file and reads the text back. A line holds the
    // direction, the clock's tick, the message name and its fields, with passwords masked. Sent
    // takes a flag that selects "send" or "drop"; Received writes "recv".
    TEST(TMessageTrace, OneLinePerMessageWithTickAndNoPassword)
    {
        test::TTempDir dir;
        TTestClock clock;
        {
            // The inner scope destroys the trace, and so finishes the file, before it is read.
            TMessageTrace trace(dir.Path() / "trace.txt", clock);
            ASSERT_TRUE(trace.IsOpen());
            clock.AdvanceTicks(42);
            auto logon = BuildClientMessage(
                TCmLogon { .Account = "hero", .Password = "secret1", .Fingerprint = "F" });
            trace.Sent(logon, true);
            trace.Sent(logon, false);
            trace.Sent(BuildClientMessage(TCmPassword { .Password = "pass9876", .Kind = 3 }), true);
            // Code 2, window 1 as a little-endian word, text length 2, then the text.
            uint8_t logonMessage[] = { 2, 1, 0, 2, 0, 'o', 'k' };
            trace.Received(logonMessage);
        }
        std::string text = dir.Read("trace.txt");
        for (const char* password : { "secret1", "pass9876" })
            EXPECT_EQ(text.find(password), std::string::npos) << text;
        EXPECT_NE(text.find("send 42 CM_PASSWORD password=*** kind=3\n"), std::string::npos) << text;
        EXPECT_NE(text.find("send 42 CM_LOGON account=\"hero\" password=***"), std::string::npos) << text;
        EXPECT_NE(text.find("drop 42 CM_LOGON"), std::string::npos) << text;
        EXPECT_NE(text.find("recv 42 SM_LOGONMESSAGE window=1 text=\"ok\"\n"), std::string::npos) << text;
    }

    TEST(TMessageTrace, UnopenableFileWritesNothing)
    {
        test::TTempDir dir;
        TTestClock clock;
        // The folder "missing" was not created, so opening fails; Received must still be callable.
        TMessageTrace trace(dir.Path() / "missing" / "trace.txt", clock);
        EXPECT_FALSE(trace.IsOpen());
        uint8_t message[] = { 3 };
        trace.Received(message);
    }

} // namespace
} // namespace kesto
