// Web addresses: only http(s) reaches the launcher, and it gets the address as one argument, no shell.
#include "platform/WebOpener.h"

#include "platform/HeadlessBackend.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kesto {
namespace {

    // Checks the address filter on its own, then through the two callers that apply it. TWebOpener
    // is given a real script as its launcher, so the test can read back what reached the child
    // process. THeadlessBackend only records addresses, which lets the same rule be checked
    // without starting anything. In both callers a refused address shows as a false return.
    TEST(IsWebAddressAllowed, TakesOnlyHttpAndHttps)
    {
        EXPECT_TRUE(IsWebAddressAllowed("http://example.com/register"));
        EXPECT_TRUE(IsWebAddressAllowed("HTTPS://example.com/a?b=c&d=e"));
        EXPECT_FALSE(IsWebAddressAllowed("http://"));
        EXPECT_FALSE(IsWebAddressAllowed("file:///etc/passwd"));
        EXPECT_FALSE(IsWebAddressAllowed("javascript:alert(1)"));
        EXPECT_FALSE(IsWebAddressAllowed("-e http://example.com"));
        EXPECT_FALSE(IsWebAddressAllowed("example.com"));
        EXPECT_FALSE(IsWebAddressAllowed("http://example.com/\nsecond line"));
        EXPECT_FALSE(IsWebAddressAllowed(""));
    }

    TEST(TWebOpener, PassesTheAddressAsOneArgumentWithoutAShell)
    {
        test::TTempDir dir;
        // The script writes its argument count and first argument, each followed by a bar, to its
        // own path plus ".out". An address split into two words would start the file with "2|".
        auto launcher = dir.Write("launcher.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" > \"$0.out\"\n");
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
        TWebOpener opener(launcher.string());
        // A shell would end the command at the semicolon, expand $IFS to a separator and run
        // touch, which would create "pwned".
        std::string address
            = "http://example.com/?q=1;touch$IFS" + dir.Path().string() + "/pwned&x=`id` $(id)";
        ASSERT_TRUE(opener.Open(address));
        std::string out;
        // The script may still be running when Open returns, so its output is polled for up to 300
        // times 10 ms, about 3 seconds.
        for (int i = 0; i < 300 && (out = dir.Read("launcher.sh.out")).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(out, "1|" + address + "|");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned"));
        EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    }

    TEST(TWebOpener, ReportsALauncherThatCannotStart)
    {
        TWebOpener opener("/nonexistent/kesto-no-such-launcher");
        EXPECT_FALSE(opener.Open("http://example.com"));
    }

    TEST(THeadlessBackend, RecordsAllowedAddressesOnly)
    {
        THeadlessBackend backend;
        EXPECT_TRUE(backend.OpenWebAddress("https://example.com"));
        EXPECT_FALSE(backend.OpenWebAddress("ftp://example.com"));
        EXPECT_EQ(backend.OpenedAddresses(), std::vector<std::string> { "https://example.com" });
    }

} // namespace
} // namespace kesto
