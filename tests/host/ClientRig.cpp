// The running-client fixture over a copy of the build's demo folder.
#include "tests/host/ClientRig.h"

#include "net/uClientMsg.h"
#include "shell/FMain.h"
#include "tools/SpriteManifest.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"

#include <gtest/gtest.h>

namespace kesto::test {

const std::filesystem::path& DemoFolderFixture()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::filesystem::path folder = KESTO_DEMO_FIXTURE;
    return folder;
}

TClientRig::TClientRig()
{
    std::filesystem::copy(DemoFolderFixture(), FDir.Path(), std::filesystem::copy_options::recursive);
    // Done before the manifest is made, so the manifest is taken from the folder after this
    // change.
    ClosePort();
    std::string missing;
    auto manifest = MakeSpriteManifest(FDir.Path(), missing);
    // A constructor cannot use ASSERT, which returns from the function. The failure is recorded,
    // construction goes on and FManifest stays empty.
    EXPECT_TRUE(manifest.has_value()) << missing;
    if (manifest)
        FManifest = *manifest;
    FOptions.GameDir = FDir.Path();
    FOptions.Display.FullScreen = false;
}

TClientRig::~TClientRig() = default;

void TClientRig::ClosePort()
{
    // The demo list names the demo server's port; a server running there (the demo itself, say) would
    // answer the tests' clients. Port 1 refuses at once.
    std::string list = FDir.Read("line.brv");
    // The commas belong to the search text so that 3051 inside a longer number does not match. The
    // first match is replaced; a list without one is written back as it was.
    const std::string demoPort = ",3051,";
    if (size_t at = list.find(demoPort); at != std::string::npos)
        list.replace(at, demoPort.size(), ",1,");
    FDir.Write("line.brv", list);
}

bool TClientRig::Start()
{
    // The views point into the strings of FManifest. Entries changed before Start are picked up
    // here; changing them later can leave views to freed text.
    FManifestViews.assign(FManifest.begin(), FManifest.end());
    // The context works on parts of FHost. FContext is declared after FHost and so is destroyed
    // first, while the clock and loop still exist.
    FContext = std::make_unique<TAppContext>(TClientPlatform { .Clock = FHost.Clock(),
                                                 .Backend = FHost.Backend(),
                                                 .Loop = FHost.Loop(),
                                                 .Boxes = &FHost.Boxes(),
                                                 .LogLevel = FLogLevel },
        FOptions, FManifestViews);
    return FContext->Start();
}

std::vector<std::vector<uint8_t>>& TClientRig::RecordSent()
{
    // The span is copied because it is just a view of the message. Call this after Start, since
    // Connection() needs the context; a second call keeps the messages already collected.
    Connection().SetSendHook([this](std::span<const uint8_t> message) {
        FSent.emplace_back(message.begin(), message.end());
        return true;
    });
    return FSent;
}

std::vector<TClientRecord> DecodeAll(const std::vector<std::vector<uint8_t>>& messages)
{
    std::vector<TClientRecord> records;
    for (const std::vector<uint8_t>& message : messages)
        records.push_back(ReadClientMessage(message));
    return records;
}

void Receive(TConnection& connection, std::span<const uint8_t> message)
{
    std::vector<uint8_t> payload(2 + message.size());
    // The payload opens with the message length, low byte first: 300 bytes is 0x012C and gives 2C
    // 01. Lengths above 65535 do not fit the two bytes.
    payload[0] = static_cast<uint8_t>(message.size() & 0xFF);
    payload[1] = static_cast<uint8_t>(message.size() >> 8);
    std::copy(message.begin(), message.end(), payload.begin() + 2);
    connection.DispatchPayload(payload);
}

int TClientRig::FramesIn(int64_t ms)
{
    // The backend counts presents over its whole life, so the difference gives the frames of this
    // stretch.
    int before = FHost.Backend().PresentCount();
    FHost.AdvanceMilliseconds(ms);
    return FHost.Backend().PresentCount() - before;
}

void TClientRig::ShowGameWindows()
{
    Main().FindToolWindow("FrmIntro")->Hide();
    Main().ShowToolWindow(*Windows().FrmBottom, false);
}

TA2Image TClientRig::WindowPicture(const TForm& window)
{
    TA2Image picture(window.Width(), window.Height(), 0, 0);
    Main().BackScreen().Surface().GetImage(&picture, window.Left(), window.Top());
    return picture;
}

TA2Image TClientRig::ShownWindowPicture(TForm& window)
{
    // The other windows would be drawn into the same back buffer and could cover this one. They
    // stay hidden after the call.
    for (const TFrmM::TToolWindow& entry : Main().ToolWindows())
        if (entry.Form != &window)
            entry.Form->Hide();
    window.SetVisible(true);
    // WindowPicture reads the back buffer, which shows the new visibility only once frames have
    // been composed.
    FramesIn(10 * TFrmM::kFrameInterval);
    return WindowPicture(window);
}

} // namespace kesto::test
