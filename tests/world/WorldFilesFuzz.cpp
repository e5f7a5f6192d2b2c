// Fuzz target: map, tile library and object library files read from damaged bytes. The first input byte
// picks a file kind; the next two give a position in a small valid file of that kind, which the rest of
// the input is XORed onto from there, so short inputs reach the counts, sizes and offsets of every part.
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tools/MapFileWriter.h"
#include "tools/WorldLibraryWriter.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

/// Which file of the folder the input damages, and which loader reads the folder.
enum class TTarget { Map, TileLibrary, TileHeader, ObjectVersion2, ObjectVersion3, ObjectHeader };

struct TSample {
    TTarget Target;
    const char* DamagedFile;
    std::string Bytes;
};

/// A folder of its own for this process, removed at exit.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path* folder = [] {
        auto* path = new std::filesystem::path(
            std::filesystem::temp_directory_path() / ("kesto-world-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Folder(), error);
        });
        return path;
    }();
    return *folder;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<uint16_t> Pixels(size_t count)
{
    std::vector<uint16_t> pixels(count);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint16_t>(i * 37 + 1);
    return pixels;
}

/// The valid files every input starts from, written once.
const std::array<TSample, 6>& Samples()
{
    static const std::array<TSample, 6> samples = [] {
        const std::filesystem::path& dir = Folder();
        std::vector<kesto::TMapCell> cells(40 * 40);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = { static_cast<uint16_t>(i % 5), 1, 3, 0, 2, 0, 1, static_cast<uint8_t>(i) };
        kesto::WriteMapFile(dir / "s.map", 40, 40, cells);
        std::vector<kesto::TTileEntryData> tiles { { 1, 1, 1, 2, 32, 24, Pixels(2 * 32 * 24) },
            { 3, 1, 1, 1, 32, 24, Pixels(32 * 24) } };
        kesto::WriteTileLibrary(dir / "s.til", tiles, dir / "s.hdf");
        std::vector<kesto::TObjectEntryData> objects { { 2, 1, 3, 8, 6, -4, -6, 10, Pixels(3 * 8 * 6) },
            { 1, 0, 1, 4, 4, 0, 0, 0, Pixels(16) } };
        kesto::WriteObjectLibraryVersion2(dir / "s2.obj", objects);
        kesto::WriteObjectLibrary(dir / "s3.obj", objects, dir / "s3.hdf");
        std::array<TSample, 6> all { { { TTarget::Map, "f.map", ReadFile(dir / "s.map") },
            { TTarget::TileLibrary, "f.til", ReadFile(dir / "s.til") },
            { TTarget::TileHeader, "f.hdf", ReadFile(dir / "s.hdf") },
            { TTarget::ObjectVersion2, "f.obj", ReadFile(dir / "s2.obj") },
            { TTarget::ObjectVersion3, "f.obj", ReadFile(dir / "s3.obj") },
            { TTarget::ObjectHeader, "f.hdf", ReadFile(dir / "s3.hdf") } } };
        return all;
    }();
    return samples;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void ReadMap(kesto::TPathResolver& files)
{
    kesto::TMap map(files);
    try {
        map.LoadFromFile("f.map", 20, 20);
    } catch (const kesto::EKesto&) {
        return;
    }
    for (int32_t y = -2; y < 130; y += 3)
        for (int32_t x = -2; x < 130; x += 3)
            map.IsMovable(x, y);
}

void ReadTiles(kesto::TPathResolver& files)
{
    kesto::TTileDataList tiles(files);
    tiles.LoadFromFile("f.til");
    for (int32_t id = 0; id < 6; ++id)
        for (int32_t frame = 0; frame < 3; ++frame) {
            const kesto::TA2Image& image = tiles.GetTileImage(id, frame, 1);
            Check(image.Width() == 32 && image.Height() == 24);
        }
}

void ReadObjects(kesto::TPathResolver& files)
{
    kesto::TObjectDataList objects(files);
    objects.LoadFromFile("f.obj");
    auto fileSize = static_cast<int64_t>(std::filesystem::file_size(Folder() / "f.obj"));
    for (int32_t id = 0; id < 6; ++id) {
        const kesto::TObjectInfo* info = objects.GetObjectInfo(id);
        if (info == nullptr)
            continue;
        const kesto::TA2Image& image = objects.GetObjectImage(id, kesto::ObjectFrame(*info, 77), 1);
        // A picture's pixels come from the library file.
        int64_t area = int64_t { image.Width() } * image.Height();
        Check(area <= 32 * 24 || area <= fileSize);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const auto& samples = Samples();
    const TSample& sample = samples[data[0] % samples.size()];
    // Start from the intact files of the kind, then damage one.
    std::filesystem::remove(Folder() / "f.hdf");
    switch (sample.Target) {
    case TTarget::TileHeader:
        WriteFile("f.til", samples[1].Bytes);
        break;
    case TTarget::ObjectHeader:
        WriteFile("f.obj", samples[4].Bytes);
        break;
    default:
        break;
    }
    std::string bytes = sample.Bytes;
    size_t at = (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) % bytes.size();
    for (size_t i = 3; i < size; ++i, ++at) {
        if (at < bytes.size())
            bytes[at] = static_cast<char>(bytes[at] ^ data[i]);
        else
            bytes.push_back(static_cast<char>(data[i]));
    }
    WriteFile(sample.DamagedFile, bytes);

    kesto::TPathResolver files(Folder());
    switch (sample.Target) {
    case TTarget::Map:
        ReadMap(files);
        break;
    case TTarget::TileLibrary:
    case TTarget::TileHeader:
        ReadTiles(files);
        break;
    default:
        ReadObjects(files);
        break;
    }
    return 0;
}
