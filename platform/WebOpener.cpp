// Browser launcher: address check, posix_spawnp without a shell, reaping of finished launchers.
#include "platform/WebOpener.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

// Hands web addresses to a launcher process and keeps the process ids until the launchers end.
// Open first collects finished launchers, then checks the address, then spawns; a refused address
// starts nothing.
extern char** environ;

namespace kesto {

namespace {

    bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix)
    {
        // The prefix must be given in lower case, since only the text is lowered. A shorter text
        // just compares unequal.
        return AsciiLower(text.substr(0, lowerPrefix.size())) == lowerPrefix;
    }

} // namespace

bool IsWebAddressAllowed(std::string_view address)
{
    size_t schemeLength = StartsWithIgnoringCase(address, "https://") ? 8
        : StartsWithIgnoringCase(address, "http://")                  ? 7
                                                                      : 0;
    if (schemeLength == 0 || address.size() == schemeLength)
        return false;
    // Refusing control bytes also refuses NUL, which would cut the argument short in Open. Bytes
    // from 0x80 up pass.
    return std::none_of(address.begin(), address.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

TWebOpener::TWebOpener(std::string launcher)
    : FLauncher(std::move(launcher))
{
}

TWebOpener::~TWebOpener() { ReapFinished(); }

bool TWebOpener::Open(std::string_view address)
{
    ReapFinished();
    if (!IsWebAddressAllowed(address))
        return false;
    // A view need not end in NUL and argv needs writable characters, hence the copy.
    std::string argument(address);
    char* argv[] = { FLauncher.data(), argument.data(), nullptr };
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session, so a terminal's Ctrl+C aimed at the client does not reach the browser.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    // Returns an error number instead of setting errno. Success means the launcher started, not
    // that a page opened.
    int failed = posix_spawnp(&child, FLauncher.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return false;
    FChildren.push_back(child);
    return true;
}

void TWebOpener::ReapFinished()
{
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed. A reaped child
    // or an error drops the id, and nothing here blocks.
    std::erase_if(FChildren, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace kesto
