// kesto-demo-server: the demo game server on 127.0.0.1 for the client and its end-to-end tests.
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "tools/demoserver/DemoServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using namespace kesto;

// Starts the server from the command line and runs it until SIGINT or SIGTERM. Settings are
// completed first, from the options and then the game folder, because the realm takes its own copy
// of them. After that the account store is opened, the realm and server are built on it, and the
// port is bound before the signals are redirected to a descriptor that Run watches. The exit code
// is 2 for unusable options, 1 when the accounts or the port cannot be opened, and 0 after a
// normal stop.
constexpr std::string_view kUsage
    = "usage: kesto-demo-server [--port N] [--data-dir DIR] [--game-dir DIR]\n"
      "  --port N        TCP port on 127.0.0.1 (default 3051)\n"
      "  --data-dir DIR  folder of the account file (default ./demo-server-data)\n"
      "  --game-dir DIR  game folder to read protocol.ini, line.brv and the map from\n";

struct TOptions {
    kesto::TServerSettings Settings;
    std::optional<std::filesystem::path> GameDir;
};

/// The options, or nothing after printing why they are not usable.
std::optional<TOptions> ParseOptions(int argc, char** argv)
{
    TOptions options;
    options.Settings.DataDir = "demo-server-data";
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "--help") {
            std::cout << kUsage;
            std::exit(0);
        }
        // Each option but --help needs a value, so one standing last, such as a lone "--port",
        // prints the usage.
        if (i + 1 == argc || (option != "--port" && option != "--data-dir" && option != "--game-dir")) {
            std::cerr << kUsage;
            return std::nullopt;
        }
        // Steps over the value too, so the loop goes on at the next option.
        std::string value = argv[++i];
        if (option == "--data-dir")
            options.Settings.DataDir = value;
        else if (option == "--game-dir")
            options.GameDir = value;
        else if (int32_t port = StrToIntSafe(value); port > 0 && port < 65536)
            options.Settings.Port = static_cast<uint16_t>(port);
        else {
            // Ports 1 to 65535 pass. 0 is refused here, although Listen would take it as a request
            // for any free port.
            std::cerr << "kesto-demo-server: " << value << " is not a port\n";
            return std::nullopt;
        }
    }
    return options;
}

/// Blocks SIGINT and SIGTERM and returns a descriptor that becomes readable when one arrives.
int StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals must be blocked: otherwise their default action would end the process before the
    // descriptor could report them.
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

} // namespace

int main(int argc, char** argv)
{
    auto options = ParseOptions(argc, argv);
    if (!options)
        return 2;
    TSystemClock clock;
    auto report = [&clock](std::string_view line) {
        std::cerr << "[" << FormatLogDateTime(clock) << "] " << Big5ToUtf8(line) << std::endl;
    };
    TServerSettings& settings = options->Settings;
    // Without a game folder the map, grid and population keep the defaults of TServerSettings.
    if (options->GameDir) {
        TPathResolver game(*options->GameDir, report);
        ReadGameFolder(game, settings, report);
    }
    const TPopulation& population = settings.Population;
    report(settings.Map.MapFile + ": " + std::to_string(settings.Grid.Width()) + " x "
        + std::to_string(settings.Grid.Height()) + " cells, start " + std::to_string(settings.Map.StartX)
        + "," + std::to_string(settings.Map.StartY) + ", " + std::to_string(population.Creatures.size())
        + " creatures, " + std::to_string(population.Items.size()) + " items, "
        + std::to_string(population.Chests.size()) + " chests");
    std::error_code error;
    // The error_code overload does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(settings.DataDir, error);
    auto accounts = TAccountStore::Open(settings.DataDir / "accounts.txt");
    if (!accounts) {
        report(accounts.Error());
        return 1;
    }
    // The realm must outlive the server, whose sessions refer to it; declared first, it is
    // destroyed last.
    TDemoRealm realm(settings, std::move(accounts.Value()), clock, report);
    TDemoServer server(realm);
    auto port = server.Listen(settings.Port);
    if (!port) {
        report(port.Error());
        return 1;
    }
    report("listening on 127.0.0.1:" + std::to_string(port.Value()) + " as \"" + settings.ServerName + "\"");
    int stopFd = StopSignals();
    server.Run(stopFd);
    ::close(stopFd);
    report("stopped");
    return 0;
}
