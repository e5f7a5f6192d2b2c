// Fuzz target: server messages of every code handed to a running client (the whole client on the demo
// folder, in the game on the demo map) through the logon window's dispatcher, a frame after every
// few of them.
// Input: repeated [code][length][length bytes of fields]. Codes that end the program or switch the
// connection to a server address taken from the input are left out.
#include "net/WorldRecords.h"
#include "net/uWorkBuffer.h"
#include "tests/host/ClientRig.h"
#include "ui/FLogOn.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using namespace kesto;

void Dispatch(TFrmLogOn& logon, std::span<const uint8_t> message)
{
    std::vector<uint8_t> payload { static_cast<uint8_t>(message.size()),
        static_cast<uint8_t>(message.size() >> 8) };
    payload.insert(payload.end(), message.begin(), message.end());
    static TWorkBuffer work;
    if (work.Load(payload))
        logon.DispatchServerMessage(work.Payload());
}

/// The client, started once for the whole run and taken into the game on the demo map.
struct TRunningClient {
    test::TClientRig Rig;
    TFrmLogOn* LogOn = nullptr;

    TRunningClient()
    {
        if (!Rig.Start())
            __builtin_trap();
        LogOn = dynamic_cast<TFrmLogOn*>(Rig.Main().FindToolWindow("FrmLogOn"));
        if (LogOn == nullptr)
            __builtin_trap();
        Rig.Main().Sender = [](std::span<const uint8_t>) { return true; };
        Dispatch(*LogOn,
            BuildServerMessage(TSmNewMap { .MapFile = "south.map",
                .OwnName = "Hero",
                .OwnId = 10001,
                .X = 40,
                .Y = 40,
                .ObjectFile = "Southobj.obj",
                .TileFile = "Southtil.til",
                .RoofFile = "Southrof.Obj" }));
        Dispatch(*LogOn,
            BuildServerMessage(TSmShow {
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
        Dispatch(*Client->LogOn, message);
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
