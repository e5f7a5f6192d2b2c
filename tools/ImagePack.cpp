// Packing and unpacking image files.
#include "tools/ImagePack.h"
#include "platform/StrUtils.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "gfx/A2Png.h"
#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tools/BmpWriter.h"
#include "tools/ImageLibraryWriter.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace kesto {

namespace {

    // Converts between image files and a folder of PNG frames with a text list. Unpacking looks at
    // the first bytes of the source, loads it as a BMP picture or a library, and hands the images
    // to WriteFrames. Packing goes the other way: ParseFrameList reads the list, LoadFrames the
    // PNG files it names, and an encoder builds the target. Failures travel back as TError values.
    // The names in this table stand in the order of TPackKind, because WriteFrames indexes it by
    // kind and ParseKind casts the index back.
    constexpr const char* kKindNames[] = { "BRV0", "BRV1", "BMP8" };

    std::string FrameName(int index)
    {
        // The longest name, ten digits, ".png" and the ending zero, takes 15 characters. Index 7
        // gives "0007.png".
        char name[16];
        std::snprintf(name, sizeof name, "%04d.png", index);
        return name;
    }

    // The images are only borrowed for the call. The list is saved last, so a frame that cannot be
    // written ends the work before the list is touched.
    TResult<int> WriteFrames(
        const std::vector<const TA2Image*>& images, TPackKind kind, const std::filesystem::path& dir)
    {
        // The error code is not examined here; a folder that could not be made shows up when the
        // first file is saved into it.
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
        // The span only views `text`, which therefore has to stay alive until Save returns.
        if (!TByteWriter::Save(
                dir / kFrameListName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
            return TError { (dir / kFrameListName).string() + ": cannot be written" };
        return static_cast<int>(images.size());
    }

    std::optional<int32_t> Integer(std::string_view text)
    {
        int32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up, so "12x" is refused; an empty text or a number outside
        // int32_t already fails in from_chars.
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

    /// A frame name must stay inside the folder: a plain file name ending in ".png".
    bool PlainPngName(const std::string& name)
    {
        // The length test comes first: it keeps size() - 4 from wrapping around and makes front()
        // valid. It also refuses a bare ".png".
        return name.size() > 4 && name.find_first_of("/\\:") == std::string::npos && name.front() != '.'
            && name.compare(name.size() - 4, 4, ".png") == 0;
    }

    std::string Where(int lineNumber)
    {
        return std::string(kFrameListName) + " line " + std::to_string(lineNumber) + ": ";
    }

    TResult<TFrameEntry> ParseFrame(const std::string& line, int lineNumber)
    {
        std::istringstream fields(line);
        std::string name, px, py, rest;
        // A missing field leaves its string empty and fails the checks below, while a fourth word
        // lands in `rest` and is refused. Fields are split at white space, so a name cannot
        // contain a space.
        fields >> name >> px >> py >> rest;
        auto x = Integer(px), y = Integer(py);
        if (!PlainPngName(name) || !x || !y || !rest.empty())
            return TError { Where(lineNumber) + "expected \"NAME.png PX PY\"" };
        return TFrameEntry { name, *x, *y };
    }

    std::optional<TPackKind> ParseKind(const std::string& line)
    {
        std::istringstream fields(line);
        std::string word, kind, rest;
        fields >> word >> kind >> rest;
        // The index of the matching name is the enum value: "kind BMP8" matches at 2, which is
        // TPackKind::Bmp8.
        for (int i = 0; i < 3; ++i)
            if (word == "kind" && kind == kKindNames[i] && rest.empty())
                return static_cast<TPackKind>(i);
        return std::nullopt;
    }

    TResult<std::vector<TLibraryImage>> LoadFrames(const std::filesystem::path& dir, const TFrameList& list)
    {
        std::vector<TLibraryImage> images;
        // The order of the list becomes the order of the images in the library. The first PNG that
        // cannot be loaded ends the whole load.
        for (const TFrameEntry& frame : list.Frames) {
            auto png = LoadPng(dir / frame.Name);
            if (!png)
                return TError { frame.Name + ": " + png.Error() };
            // The size comes from the PNG and the draw offset from the list. The pixels are moved,
            // as `png` is not used again.
            images.push_back(
                { png.Value().Width, png.Value().Height, frame.Px, frame.Py, std::move(png.Value().Pixels) });
        }
        return images;
    }

} // namespace

TResult<TFrameList> ParseFrameList(std::string_view text)
{
    std::istringstream lines { std::string(text) };
    TFrameList list;
    bool haveKind = false;
    std::string line;
    // The number goes up in the loop header, so lines skipped by `continue` count too and an error
    // names the line as an editor shows it.
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // getline removes only the line feed, so a list saved with CR LF still has its CR here,
        // which would make a blank line look filled.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        // The first line that is neither blank nor a comment has to be the kind. A second kind
        // line would go to ParseFrame and be refused, as "kind" is no PNG name.
        if (!haveKind) {
            auto kind = ParseKind(line);
            if (!kind)
                return TError { std::string(kFrameListName)
                    + ": the first line must be \"kind BRV0\", \"kind BRV1\" or \"kind BMP8\"" };
            list.Kind = *kind;
            haveKind = true;
            continue;
        }
        auto frame = ParseFrame(line, lineNumber);
        if (!frame)
            return TError { frame.Error() };
        list.Frames.push_back(std::move(frame.Value()));
    }
    if (!haveKind)
        return TError { std::string(kFrameListName) + ": no kind line" };
    // A list with a kind and no frames is valid here; PackImages decides whether the kind can do
    // without frames.
    return list;
}

TResult<int> UnpackImages(const std::filesystem::path& source, const std::filesystem::path& dir)
{
    std::ifstream file(source, std::ios::binary);
    char magic[4] {};
    // A file shorter than four bytes fails this read too and gets the same error.
    if (!file || !file.read(magic, sizeof magic))
        return TError { source.string() + ": cannot be read" };
    // The library loader below reads from this same stream, so it has to start again at the first
    // byte.
    file.seekg(0);
    if (magic[0] == 'B' && magic[1] == 'M') {
        // The path is made absolute because a bare name such as "a.bmp" has an empty parent path.
        // The loader then gets the folder and the file name separately.
        TPathResolver files(std::filesystem::absolute(source).parent_path());
        TA2Image picture;
        try {
            picture.LoadFromBmp8(files, source.filename().string());
        } catch (const EKesto& error) {
            return TError { source.string() + ": " + error.what() };
        }
        return WriteFrames({ &picture }, TPackKind::Bmp8, dir);
    }
    // Lower case makes the test accept the magic in either case.
    std::string kind = AsciiLower(std::string_view(magic, 4));
    if (kind != "brv0" && kind != "brv1")
        return TError { source.string() + ": neither an image library nor a BMP picture" };
    TA2ImageLib library;
    library.LoadFromStream(file);
    // These pointers come from `library`, which has to outlive the WriteFrames call.
    std::vector<const TA2Image*> images;
    for (int32_t i = 0; i < library.Count(); ++i)
        images.push_back(library.Items(i));
    return WriteFrames(images, kind == "brv0" ? TPackKind::Palette8 : TPackKind::Color16, dir);
}

TResult<int> PackImages(const std::filesystem::path& dir, const std::filesystem::path& target)
{
    std::ifstream file(dir / kFrameListName, std::ios::binary);
    if (!file)
        return TError { (dir / kFrameListName).string() + ": cannot be read" };
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto list = ParseFrameList(text);
    if (!list)
        return TError { list.Error() };
    auto frames = LoadFrames(dir, list.Value());
    if (!frames)
        return TError { frames.Error() };
    const std::vector<TLibraryImage>& images = frames.Value();
    std::optional<std::vector<uint8_t>> bytes;
    if (list.Value().Kind == TPackKind::Bmp8) {
        // A BMP file holds a single picture, so an empty list is refused as well as a longer one.
        if (images.size() != 1)
            return TError { "a BMP8 picture takes exactly one frame" };
        // Only pixels and size go into the picture; the draw offset from the list is not passed
        // on.
        bytes = EncodeBmp8({ images[0].Pixels, images[0].Width, images[0].Height });
    } else {
        bytes = EncodeImageLibrary(images,
            list.Value().Kind == TPackKind::Palette8 ? TImageLibraryKind::Palette8
                                                     : TImageLibraryKind::Color16);
    }
    if (!bytes)
        return TError { "the frames hold more than 255 colours besides 0, which an 8-bit file cannot" };
    // The target is opened only now, so an error in the list, a frame or the encoding leaves an
    // existing target as it was.
    if (!TByteWriter::Save(target, *bytes))
        return TError { target.string() + ": cannot be written" };
    return static_cast<int>(images.size());
}

} // namespace kesto
