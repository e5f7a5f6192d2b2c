// Program entry of the kesto client.
#include "generated/SpriteManifestData.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/MainLoop.h"
#include "platform/MixerAudioDevice.h"
#include "platform/SdlBackend.h"
#include "shell/AppContext.h"
#include "shell/ClientGuard.h"
#include "shell/CommandLine.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <signal.h>
#include <span>
#include <system_error>

namespace {

/// The folder of the running executable; the current folder when it cannot be found.
std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

/// Set by SIGTERM and SIGINT; the loop looks at it and closes the client normally.
volatile std::sig_atomic_t StopRequested = 0;

void RequestStop(int) { StopRequested = 1; }

/// SIGTERM and SIGINT close the main window as its own close does, so the settings are written; a
/// second signal of the same kind ends the process at once, for a client that does not close.
void CatchStopSignals()
{
    struct sigaction action { };
    action.sa_handler = RequestStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

/// How often the loop looks for a stop signal, in milliseconds.
constexpr uint32_t kStopCheckInterval = 50;

/// The client guards are built in unless the build turns them off for development (KESTO_CLIENT_GUARD).
constexpr bool kClientGuard = KESTO_CLIENT_GUARD != 0;

} // namespace

int main(int argc, char** argv)
{
    using namespace kesto;
    TCommandLine options
        = ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
    if (!options.Error.empty()) {
        std::fprintf(stderr, "kesto: %s\n%s", options.Error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.ShowHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.ShowVersion) {
        std::puts("kesto " KESTO_VERSION);
        return 0;
    }
    if (options.GameDir.empty())
        options.GameDir = ExecutableFolder();

    TSystemClock clock;
    std::unique_ptr<IBackend> backend;
    std::unique_ptr<IAudioDevice> audio;
    if (!options.Headless) {
        backend = CreateSdlBackend([](std::string_view text) {
            std::fprintf(stderr, "kesto: %.*s\n", static_cast<int>(text.size()), text.data());
        });
        audio = OpenMixerAudioDevice();
    }
    if (!backend) {
        if (!options.Headless) {
            std::fputs("kesto: no display; use --headless to run without one\n", stderr);
            return 1;
        }
        backend = std::make_unique<THeadlessBackend>();
    }
    TMainLoop loop(*backend, clock);
    TClientPlatform platform { .Clock = clock, .Backend = *backend, .Loop = loop, .Audio = audio.get() };
    if (kClientGuard)
        platform.Guard = ProcessGuardInputs(clock);
    TAppContext context(platform, options, kBuiltInSpriteManifest);
    // After the display is made: SDL installs handlers of its own, which these replace.
    CatchStopSignals();
    if (!context.Start())
        return context.ExitStatus();
    TTimerId stopCheck = loop.CreateTimer(kStopCheckInterval, [&context] {
        if (StopRequested != 0)
            context.Main()->CloseMainWindow();
    });
    int status = context.Run();
    loop.DestroyTimer(stopCheck);
    return status;
}
