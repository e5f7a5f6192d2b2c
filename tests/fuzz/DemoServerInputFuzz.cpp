// Fuzz target: a demo server client session fed arbitrary bytes, or arbitrary messages in sound frames.
#include "net/PacketSocket.h"
#include "net/uPackets.h"
#include "platform/Clock.h"
#include "tools/demoserver/ClientSession.h"
#include "tools/demoserver/DemoRealm.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace kesto;

/// Takes every byte, as a client that reads all its answers.
struct TSink final : IPacketSocket {
    int32_t SendBuf(std::span<const uint8_t> bytes) override { return static_cast<int32_t>(bytes.size()); }
};

/// A folder of its own for the account file, removed at exit; in memory where the system offers it,
/// since every change of the store is flushed to the disk.
struct TDataFolder {
    std::filesystem::path Path;

    TDataFolder()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kesto-fuzz-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
    }
    ~TDataFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
};

/// Each byte run [n][n bytes] becomes one message, framed with the sequence numbers the client uses,
/// so the logon handler sees messages instead of the reader stopping at the first stray byte.
std::vector<uint8_t> FrameMessages(std::span<const uint8_t> input)
{
    std::vector<uint8_t> wire;
    std::array<uint8_t, kMaxFrameSize> frame;
    int32_t sequence = 0;
    for (size_t at = 0; at < input.size();) {
        size_t n = std::min<size_t>(input[at] + 1u, input.size() - at - 1);
        std::vector<uint8_t> payload { static_cast<uint8_t>(n), 0 };
        payload.insert(payload.end(), input.begin() + at + 1, input.begin() + at + 1 + n);
        at += n + 1;
        if (n == 0)
            continue;
        auto size = EncodeFrame(DefaultProtocolSettings().Alphabet, sequence++, 0, 0, payload, frame);
        wire.insert(wire.end(), frame.begin(), frame.begin() + *size);
    }
    return wire;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TTestClock clock;
    static const TDataFolder folder;
    if (size < 2)
        return 0;
    std::filesystem::remove(folder.Path / "accounts.txt");
    TServerSettings settings;
    settings.DataDir = folder.Path;
    settings.PasswordIterations = TPasswordHash::kMinIterations;
    TDemoRealm realm(settings, TAccountStore::Open(folder.Path / "accounts.txt").Value(), clock, {});
    TSink sink;
    TClientSession session(realm, sink);
    std::span<const uint8_t> input(data + 2, size - 2);
    std::vector<uint8_t> framed;
    if (data[0] & 1) {
        framed = FrameMessages(input);
        input = framed;
    }
    // The second byte chooses the read size, so frames are split across reads in many ways.
    size_t chunk = std::max<size_t>(data[1] % 97 + 1, input.size() / 64);
    for (size_t at = 0;
         at < input.size() && session.Receive(input.subspan(at, std::min(chunk, input.size() - at)));
         at += chunk)
        session.Flush();
    if (session.Dropped() == session.Reason().empty())
        __builtin_trap();
    return 0;
}
