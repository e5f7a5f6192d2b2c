// kesto-data: the data-file tool for the demo world, modders and tests.
#include "gfx/A2ImageLib.h"
#include "net/FrameText.h"
#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tools/ContactSheet.h"
#include "tools/DemoFolder.h"
#include "tools/FileInfo.h"
#include "tools/ImagePack.h"
#include "tools/MapPreview.h"
#include "tools/SpriteManifest.h"
#include "world/EffectDataClass.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TArgs = std::span<char* const>;

// Runs one data-file command from the command line. main looks the command up in kCommands, checks
// the number of arguments against the entry and calls its handler, whose result becomes the exit
// code. Handlers print results on stdout and errors on stderr, so output can be piped on. Exit
// code 0 means success, 1 a failed command and 2 a call that fits no entry.
constexpr const char* kUsage
    = "Usage: kesto-data COMMAND ARGS\n"
      "\n"
      "  demo DIR                   write the demo game folder into DIR\n"
      "  manifest DIR               print the sprite-check manifest (name=size,md5) of a game folder\n"
      "  info FILE                  print the header and entries of a game data file\n"
      "  unpack FILE DIR            write an image library or 8-bit BMP picture as PNG frames and "
      "frames.txt\n"
      "  pack DIR FILE              build an image library or 8-bit BMP picture from such a folder\n"
      "  frames decode|encode [--game-dir DIR]\n"
      "                             connection bytes on stdin to packet lines on stdout, or back\n"
      "  sheet OUT.png LIBRARY...   draw the images of image libraries (layered) or effect\n                 "
      "            files into a contact sheet\n"
      "  mapview DIR MAP TILES OBJECTS ROOFS X Y OUT.png [noroofs]\n"
      "                             draw the cells of a map around cell X, Y as the game does\n";

// Returns the exit code itself, so a handler can report an error and leave in one statement.
int Fail(const std::string& text)
{
    std::fprintf(stderr, "kesto-data: %s\n", text.c_str());
    return 1;
}

int WriteDemo(TArgs args)
{
    std::vector<std::string> failed = kesto::WriteDemoFolder(args[0]);
    // Names each file that failed before giving up, instead of stopping at the first.
    for (const std::string& name : failed)
        std::fprintf(stderr, "kesto-data: could not write %s\n", name.c_str());
    if (!failed.empty())
        return 1;
    std::error_code error;
    // Counts the regular files found in the folder, including ones that were there before. If the
    // folder cannot be opened, the iterator equals the end and the count is 0.
    auto files = std::count_if(std::filesystem::recursive_directory_iterator(args[0], error),
        std::filesystem::recursive_directory_iterator(),
        [](const auto& entry) { return entry.is_regular_file(); });
    std::printf("kesto-data: demo world of %d files written to %s\n", static_cast<int>(files), args[0]);
    return 0;
}

int PrintManifest(TArgs args)
{
    std::string missing;
    auto lines = kesto::MakeSpriteManifest(args[0], missing);
    if (!lines)
        return Fail(std::string(args[0]) + ": missing or unreadable " + missing);
    for (const std::string& line : *lines)
        std::printf("%s\n", line.c_str());
    return 0;
}

/// The images of an image library, or the bitmaps of an effect file (all lists, in order).
void LoadSheetImages(std::istream& file, kesto::TA2ImageLib& library)
{
    char magic[3] {};
    file.read(magic, sizeof magic);
    // Goes back to the start, because the three bytes were read just to choose the loader, which
    // needs the file from its beginning.
    file.seekg(0);
    if (std::string_view(magic, sizeof magic) != "EFD") {
        library.LoadFromStream(file);
        return;
    }
    kesto::TEffectDataClass effect;
    effect.LoadFromStream(file);
    for (kesto::TEffectLayerId layer : { kesto::TEffectLayerId::A, kesto::TEffectLayerId::B,
             kesto::TEffectLayerId::C, kesto::TEffectLayerId::D })
        for (int32_t i = 0; i < effect.BitmapCount(layer); ++i) {
            const kesto::TXDib& bitmap = *effect.Bitmap(layer, i);
            auto image = std::make_unique<kesto::TA2Image>(bitmap.Width(), bitmap.Height(), 0, 0);
            // Copies row by row with separate strides for source and target, so rows stay aligned
            // even if the image's rows are longer than the bitmap's.
            for (int32_t y = 0; y < bitmap.Height(); ++y)
                std::copy_n(bitmap.Bits().begin() + y * bitmap.Width(), bitmap.Width(),
                    image->Bits().begin() + y * image->Width());
            library.AddImage(std::move(image));
        }
}

int WriteSheet(TArgs args)
{
    // The libraries are owned here and layers holds plain pointers to them. The pointers stay
    // valid while the vector grows, since the objects live on the heap, and libraries must outlive
    // the rendering.
    std::vector<std::unique_ptr<kesto::TA2ImageLib>> libraries;
    std::vector<const kesto::TA2ImageLib*> layers;
    // args[0] is the output picture, so the inputs start at index 1; their order is the drawing
    // order from bottom to top.
    for (const char* name : args.subspan(1)) {
        std::ifstream file(name, std::ios::binary);
        if (!file)
            return Fail(std::string(name) + ": cannot be read");
        libraries.push_back(std::make_unique<kesto::TA2ImageLib>());
        LoadSheetImages(file, *libraries.back());
        layers.push_back(libraries.back().get());
    }
    kesto::TPngPixels sheet = kesto::RenderContactSheet(layers, 10);
    if (sheet.Pixels.empty())
        return Fail("no images to draw");
    return kesto::SavePng(sheet.Width, sheet.Height, sheet.Pixels, args[0])
        ? 0
        : Fail(std::string(args[0]) + ": cannot be written");
}

int PrintInfo(TArgs args)
{
    auto report = kesto::DescribeFile(args[0]);
    if (!report)
        return Fail(report.Error());
    std::fputs(report.Value().c_str(), stdout);
    return 0;
}

int Unpack(TArgs args)
{
    auto count = kesto::UnpackImages(args[0], args[1]);
    if (!count)
        return Fail(count.Error());
    std::printf("%d frames written to %s\n", count.Value(), args[1]);
    return 0;
}

int Pack(TArgs args)
{
    auto count = kesto::PackImages(args[0], args[1]);
    if (!count)
        return Fail(count.Error());
    std::printf("%d frames packed into %s\n", count.Value(), args[1]);
    return 0;
}

/// "decode" or "encode", optionally followed by "--game-dir DIR" (whose protocol.ini is used).
int Frames(TArgs args)
{
    std::string_view mode = args[0];
    // The command table lets 1 to 3 arguments through. Two are refused here, because "--game-dir"
    // would lack its folder or a stray word would be ignored.
    if ((mode != "decode" && mode != "encode") || args.size() == 2
        || (args.size() == 3 && std::string_view(args[1]) != "--game-dir"))
        return Fail("usage: frames decode|encode [--game-dir DIR]");
    kesto::TPathResolver files(args.size() == 3 ? args[2] : ".");
    // Messages about the settings go to stderr, since stdout carries the converted data.
    kesto::TProtocolSettings settings = kesto::LoadProtocolSettings(files, [](std::string_view text) {
        std::fprintf(stderr, "kesto-data: %.*s\n", static_cast<int>(text.size()), text.data());
    });
    // Input is read to its end before anything is converted, so this does not work as a live
    // filter.
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (mode == "decode") {
        kesto::TSystemClock clock;
        std::string lines = kesto::FramesToLines(
            std::vector<uint8_t>(input.begin(), input.end()), settings.Alphabet, files, clock);
        std::fwrite(lines.data(), 1, lines.size(), stdout);
        return 0;
    }
    auto frames = kesto::LinesToFrames(input, settings.Alphabet);
    // Nothing has been written to stdout at this point, so input that cannot be converted leaves
    // no partial output.
    if (!frames)
        return Fail(frames.Error());
    std::fwrite(frames.Value().data(), 1, frames.Value().size(), stdout);
    return 0;
}

/// A whole decimal argument, or nothing.
std::optional<int32_t> Number(std::string_view text)
{
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and is refused, as are "", "+5" and
    // numbers beyond 32 bits, while "-3" is accepted.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int WriteMapView(TArgs args)
{
    auto x = Number(args[5]), y = Number(args[6]);
    if (!x || !y)
        return Fail("X and Y must be whole numbers");
    // The optional ninth argument turns the roofs off only when it is exactly "noroofs"; another
    // word there is ignored.
    kesto::TMapPreviewRequest request { .GameDir = args[0],
        .MapFile = args[1],
        .TileFile = args[2],
        .ObjectFile = args[3],
        .RoofFile = args[4],
        .CenterX = *x,
        .CenterY = *y,
        .Roofs = args.size() < 9 || std::string_view(args[8]) != "noroofs" };
    auto picture = kesto::RenderMapPreview(request);
    if (!picture)
        return Fail(picture.Error());
    const kesto::TPngPixels& pixels = picture.Value();
    return kesto::SavePng(pixels.Width, pixels.Height, pixels.Pixels, args[7])
        ? 0
        : Fail(std::string(args[7]) + ": cannot be written");
}

// The argument limits do not count the command name. Handlers index args without checking, so
// MinArgs must cover the highest index they read unconditionally: WriteMapView uses args[7] and
// needs 8.
struct TCommand {
    std::string_view Name;
    size_t MinArgs;
    size_t MaxArgs;
    int (*Run)(TArgs);
};

constexpr TCommand kCommands[] = {
    { "demo", 1, 1, WriteDemo },
    { "manifest", 1, 1, PrintManifest },
    { "info", 1, 1, PrintInfo },
    { "unpack", 2, 2, Unpack },
    { "pack", 2, 2, Pack },
    { "frames", 1, 3, Frames },
    { "sheet", 2, 64, WriteSheet },
    { "mapview", 8, 9, WriteMapView },
};

} // namespace

int main(int argc, char** argv)
{
    std::string_view command = argc > 1 ? argv[1] : "";
    // Skips the program and command names without running past the end of argv. With argc = 5 this
    // leaves 3 arguments, with argc = 1 none.
    TArgs args(argv + std::min(argc, 2), static_cast<size_t>(std::max(argc - 2, 0)));
    // A known command with a wrong number of arguments falls through to the usage text, just like
    // an unknown one.
    for (const TCommand& entry : kCommands)
        if (entry.Name == command && args.size() >= entry.MinArgs && args.size() <= entry.MaxArgs)
            return entry.Run(args);
    std::fputs(kUsage, command == "--help" ? stdout : stderr);
    return command == "--help" ? 0 : 2;
}
