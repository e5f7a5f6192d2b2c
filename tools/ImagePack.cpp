// Packing and unpacking image files.
#include "tools/ImagePack.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "gfx/A2Png.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tools/BmpWriter.h"
#include "tools/ByteWriter.h"
#include "tools/ImageLibraryWriter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kesto {

namespace {

    enum class TPackKind { Palette8, Color16, Bmp8 };

    constexpr const char* kKindNames[] = { "BRV0", "BRV1", "BMP8" };

    std::string FrameName(int index)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.png", index);
        return name;
    }

    TResult<int> WriteFrames(
        const std::vector<const TA2Image*>& images, TPackKind kind, const std::filesystem::path& dir)
    {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        std::ostringstream list;
        list << "# kesto-data frames: the kind, then each frame's PNG file and its draw offset Px Py\n";
        list << "kind " << kKindNames[static_cast<int>(kind)] << "\n";
        for (size_t i = 0; i < images.size(); ++i) {
            std::string name = FrameName(static_cast<int>(i));
            if (!SavePng(*images[i], dir / name))
                return TError { (dir / name).string() + ": cannot be written" };
            list << name << " " << images[i]->Px() << " " << images[i]->Py() << "\n";
        }
        std::string text = list.str();
        if (!TByteWriter::Save(
                dir / kFrameListName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
            return TError { (dir / kFrameListName).string() + ": cannot be written" };
        return static_cast<int>(images.size());
    }

    std::optional<int32_t> Integer(std::string_view text)
    {
        int32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    /// A frame name must stay inside the folder: a plain file name ending in ".png".
    bool PlainPngName(const std::string& name)
    {
        return name.size() > 4 && name.find_first_of("/\\:") == std::string::npos && name.front() != '.'
            && name.compare(name.size() - 4, 4, ".png") == 0;
    }

    struct TFrameList {
        TPackKind Kind = TPackKind::Color16;
        std::vector<TLibraryImage> Images;
    };

    TResult<TLibraryImage> ReadFrame(
        const std::filesystem::path& dir, std::istringstream& fields, int lineNumber)
    {
        std::string name, px, py, rest;
        fields >> name >> px >> py >> rest;
        auto x = Integer(px), y = Integer(py);
        std::string where = std::string(kFrameListName) + " line " + std::to_string(lineNumber) + ": ";
        if (!PlainPngName(name) || !x || !y || !rest.empty())
            return TError { where + "expected \"NAME.png PX PY\"" };
        auto png = LoadPng(dir / name);
        if (!png)
            return TError { where + name + ": " + png.Error() };
        return TLibraryImage { png.Value().Width, png.Value().Height, *x, *y, std::move(png.Value().Pixels) };
    }

    TResult<TFrameList> ReadFrameList(const std::filesystem::path& dir)
    {
        std::ifstream file(dir / kFrameListName);
        if (!file)
            return TError { (dir / kFrameListName).string() + ": cannot be read" };
        TFrameList list;
        bool haveKind = false;
        std::string line;
        for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line.front() == '#')
                continue;
            std::istringstream fields(line);
            if (!haveKind) {
                std::string word, kind;
                fields >> word >> kind;
                for (int i = 0; i < 3; ++i)
                    if (word == "kind" && kind == kKindNames[i]) {
                        list.Kind = static_cast<TPackKind>(i);
                        haveKind = true;
                    }
                if (!haveKind)
                    return TError { std::string(kFrameListName)
                        + ": the first line must be \"kind BRV0\", \"kind BRV1\" or \"kind BMP8\"" };
                continue;
            }
            auto frame = ReadFrame(dir, fields, lineNumber);
            if (!frame)
                return TError { frame.Error() };
            list.Images.push_back(std::move(frame.Value()));
        }
        if (!haveKind)
            return TError { std::string(kFrameListName) + ": no kind line" };
        return list;
    }

} // namespace

TResult<int> UnpackImages(const std::filesystem::path& source, const std::filesystem::path& dir)
{
    std::ifstream file(source, std::ios::binary);
    char magic[4] {};
    if (!file || !file.read(magic, sizeof magic))
        return TError { source.string() + ": cannot be read" };
    file.seekg(0);
    if (magic[0] == 'B' && magic[1] == 'M') {
        TPathResolver files(std::filesystem::absolute(source).parent_path());
        TA2Image picture;
        try {
            picture.LoadFromBmp8(files, source.filename().string());
        } catch (const EKesto& error) {
            return TError { source.string() + ": " + error.what() };
        }
        return WriteFrames({ &picture }, TPackKind::Bmp8, dir);
    }
    std::string kind(magic, 4);
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kind != "BRV0" && kind != "BRV1")
        return TError { source.string() + ": neither an image library nor a BMP picture" };
    TA2ImageLib library;
    library.LoadFromStream(file);
    std::vector<const TA2Image*> images;
    for (int32_t i = 0; i < library.Count(); ++i)
        images.push_back(library.Items(i));
    return WriteFrames(images, kind == "BRV0" ? TPackKind::Palette8 : TPackKind::Color16, dir);
}

TResult<int> PackImages(const std::filesystem::path& dir, const std::filesystem::path& target)
{
    auto list = ReadFrameList(dir);
    if (!list)
        return TError { list.Error() };
    const std::vector<TLibraryImage>& images = list.Value().Images;
    std::optional<std::vector<uint8_t>> bytes;
    if (list.Value().Kind == TPackKind::Bmp8) {
        if (images.size() != 1)
            return TError { "a BMP8 picture takes exactly one frame" };
        bytes = EncodeBmp8({ images[0].Pixels, images[0].Width, images[0].Height });
    } else {
        bytes = EncodeImageLibrary(images,
            list.Value().Kind == TPackKind::Palette8 ? TImageLibraryKind::Palette8
                                                     : TImageLibraryKind::Color16);
    }
    if (!bytes)
        return TError { "the frames hold more than 255 colours besides 0, which an 8-bit file cannot" };
    if (!TByteWriter::Save(target, *bytes))
        return TError { target.string() + ": cannot be written" };
    return static_cast<int>(images.size());
}

} // namespace kesto
