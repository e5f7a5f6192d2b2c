// Opening web addresses in the system's browser, without a shell and only for http and https.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kesto {

/// True for an address the client may hand to the browser: it begins with "http://" or "https://"
/// (any letter case), has something after that, and holds no control characters. Anything else
/// (file:, javascript:, a bare path, an option-like "-x") is refused.
bool IsWebAddressAllowed(std::string_view address);

/// Starts the browser launcher ("xdg-open" by default) with the address as its only argument. The
/// launcher is run directly, never through a shell, so no character of the address can change the
/// command. Finished launchers are reaped on the next call and at destruction.
class TWebOpener {
public:
    explicit TWebOpener(std::string launcher = "xdg-open");
    ~TWebOpener();
    TWebOpener(const TWebOpener&) = delete;
    TWebOpener& operator=(const TWebOpener&) = delete;

    /// False when the address is refused or the launcher cannot be started.
    bool Open(std::string_view address);

private:
    void ReapFinished();

    std::string FLauncher;
    std::vector<pid_t> FChildren;
};

} // namespace kesto
