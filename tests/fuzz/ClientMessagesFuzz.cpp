// Fuzz target: server messages of every code handed to a running client (the whole client on the demo
// folder, in the game on the demo map) through the connection's routing table, a frame after every few
// of them.
// Input: repeated [code][length][length bytes of fields]. Codes that end the program or switch the
// connection to a server address taken from the input are left out.
#include "net/WorldRecords.h"
#include "tests/host/ClientRig.h"
#include "ui/FLogOn.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using namespace kesto;

/// The client, started once for the whole run and taken into the game on the demo map.
struct TRunningClient {
    test::TClientRig Rig;

    TRunningClient()
    {
        if (!Rig.Start())
            __builtin_trap();
        Rig.Connection().SetSendHook([](std::span<const uint8_t>) { return true; });
        Rig.Receive(BuildServerMessage(TSmNewMap { .MapFile = "south.map",
            .OwnName = "Hero",
            .OwnId = 10001,
            .X = 40,
            .Y = 40,
            .ObjectFile = "Southobj.obj",
            .TileFile = "Southtil.til",
            .RoofFile = "Southrof.Obj" }));
        Rig.Receive(BuildServerMessage(TSmShow {
            .Id = 10001, .Direction = 4, .X = 40, .Y = 40, .Feature = { .Kind = 1 }, .Name = "Hero" }));
    }
};

bool EndsTheRun(uint8_t code) { return code >= SM_FORCECLOSE; }

/// Never freed by static destruction: by then the text converters it needs at shutdown are gone. The
/// replay driver frees it through KestoFuzzTearDown; a libFuzzer run leaves it reachable.
TRunningClient* Client = nullptr;

constexpr int kMessagesPerFrame = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (Client == nullptr)
        Client = new TRunningClient();
    std::span<const uint8_t> input(data, size);
    int dispatched = 0;
    while (input.size() >= 2) {
        uint8_t code = input[0];
        size_t length = std::min<size_t>(input[1], input.size() - 2);
        std::vector<uint8_t> message { code };
        message.insert(
            message.end(), input.begin() + 2, input.begin() + 2 + static_cast<std::ptrdiff_t>(length));
        input = input.subspan(2 + length);
        if (EndsTheRun(code))
            continue;
        Client->Rig.Receive(message);
        if (++dispatched % kMessagesPerFrame == 0)
            Client->Rig.Host().AdvanceMilliseconds(30);
    }
    Client->Rig.Host().AdvanceMilliseconds(30);
    return 0;
}

extern "C" void KestoFuzzTearDown()
{
    delete Client;
    Client = nullptr;
}
