// TClientRig: the whole client on a copy of the demo folder, run by the headless host's clock, display,
// loop and message-box recorder. The standard fixture of every test that needs a running client.
#pragma once

#include "gfx/A2Img.h"
#include "net/Connection.h"
#include "shell/AppContext.h"
#include "tests/host/HeadlessHost.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {
class TClientRecord;
class TForm;
}

namespace kesto::test {

/// Hands a server message (code first) to its receivers as the connection does with a received packet:
/// through the zero-padded work buffer.
void Receive(TConnection& connection, std::span<const uint8_t> message);

/// The client messages kept by TClientRig::RecordSent, decoded.
std::vector<TClientRecord> DecodeAll(const std::vector<std::vector<uint8_t>>& messages);

/// The demo folder the build wrote once (kesto-data demo); tests copy it, never change it.
const std::filesystem::path& DemoFolderFixture();

class TClientRig {
public:
    /// Copies the demo folder (its server list pointed at a closed port) and makes the sprite manifest of
    /// the copy.
    TClientRig();
    ~TClientRig();
    TClientRig(const TClientRig&) = delete;
    TClientRig& operator=(const TClientRig&) = delete;

    const std::filesystem::path& Dir() const { return FDir.Path(); }
    /// The sprite check's entries; a test may change them before Start.
    std::vector<std::string>& Manifest() { return FManifest; }
    /// The command line Start uses (the game folder is set; a window, not full screen).
    TCommandLine& Options() { return FOptions; }
    THeadlessHost& Host() { return FHost; }
    /// The log's level Start gives the run (the program's is 0: the log writes nothing).
    int32_t& LogLevel() { return FLogLevel; }
    void WriteFile(const char* name, std::string_view bytes) { FDir.Write(name, bytes); }

    /// Makes the context and runs the program entry; the sprite check's result.
    bool Start();
    TAppContext& Context() { return *FContext; }
    TFrmM& Main() { return *FContext->Main(); }
    TConnection& Connection() { return *FContext->Connection(); }
    TWindows& Windows() { return FContext->Windows(); }
    /// Makes the connection's send routine accept every message and keep it; returns the kept ones.
    std::vector<std::vector<uint8_t>>& RecordSent();
    /// Hands a server message to its receivers as a received packet does.
    void Receive(std::span<const uint8_t> message) { test::Receive(Connection(), message); }
    /// Ends the run as the program does: forms, then the context.
    void Stop() { FContext.reset(); }

    /// Advances the clock by ms and returns how many frames were presented meanwhile.
    int FramesIn(int64_t ms);
    /// The game as a player finds it: the intro gone and the bottom bar shown.
    void ShowGameWindows();
    /// The window's rectangle of the last composed frame (the back buffer).
    TA2Image WindowPicture(const TForm& window);
    /// Hides every other tool window, shows this one, runs ten frames and returns its rectangle.
    TA2Image ShownWindowPicture(TForm& window);

private:
    void ClosePort();

    TTempDir FDir;
    std::vector<std::string> FManifest;
    std::vector<std::string_view> FManifestViews;
    std::vector<std::vector<uint8_t>> FSent;
    TCommandLine FOptions;
    int32_t FLogLevel = 0;
    THeadlessHost FHost;
    std::unique_ptr<TAppContext> FContext;
};

} // namespace kesto::test
