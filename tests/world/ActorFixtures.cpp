// The actor tests' game folder.
#include "tests/world/ActorFixtures.h"

#include "gfx/A2Color.h"
#include "tools/ImageLibraryWriter.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::test {

namespace {

    using TPaint = std::function<uint16_t(int32_t x, int32_t y)>;

    // Builds the files the actor tests read, all generated in a temporary folder: an animation
    // table, sprite libraries and picture libraries. A picture starts as a paint function that
    // gives the colour of each pixel; it is rendered row by row, repeated or gathered into a list,
    // encoded and written. The script rows name pictures by index, so the figure's libraries must
    // hold more images than the highest frame number used. The folder's constructor runs the
    // writers, and the feature functions return looks whose numbers match the file names written
    // here.
    TLibraryImage Picture(int32_t width, int32_t height, int32_t px, int32_t py, const TPaint& paint)
    {
        TLibraryImage image { .Width = width, .Height = height, .Px = px, .Py = py, .Pixels = {} };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.Pixels.push_back(paint(x, y));
        return image;
    }

    // The colour is captured by value because the returned function runs after this call has
    // ended.
    TPaint Solid(uint16_t color)
    {
        return [color](int32_t, int32_t) { return color; };
    }

    // The fatal assertion works only in a function that returns void. A failed encoding ends just
    // this call, before its file is written, and the caller goes on to the next library.
    void WriteLibrary(const TTempDir& dir, const std::string& name, const std::vector<TLibraryImage>& images)
    {
        auto bytes = EncodeImageLibrary(images, TImageLibraryKind::Color16);
        ASSERT_TRUE(bytes.has_value()) << name;
        // Building the string from a range keeps zero bytes, which would end a C string early.
        dir.Write(name, std::string(bytes->begin(), bytes->end()));
    }

    /// A library of `count` copies of one image.
    void WriteLibrary(const TTempDir& dir, const std::string& name, int32_t count, const TLibraryImage& image)
    {
        WriteLibrary(dir, name, std::vector<TLibraryImage>(static_cast<size_t>(count), image));
    }

    // A figure 24 pixels wide, standing with its feet 28 pixels below the reference point: a head, a
    // body and legs, and a shadow (the colour that darkens the ground) around the feet.
    uint16_t BodyPixel(int32_t x, int32_t y)
    {
        const uint16_t skin = A2RGB(28, 21, 15);
        int32_t dx = x - 12;
        // The head is a disc around (12, 5) with a squared radius of 20, so its middle row spans x
        // = 8 to 16.
        if (y < 10)
            return dx * dx + (y - 5) * (y - 5) <= 20 ? skin : 0;
        if (y < 32)
            return dx >= -7 && dx <= 6 ? skin : 0;
        if (y < 44)
            return (dx >= -5 && dx <= -2) || (dx >= 1 && dx <= 4) ? A2RGB(10, 7, 4) : 0;
        // Dividing by 4 stretches the shadow sideways. At y = 45 it reaches 6 pixels each way,
        // since 36 / 4 is 9 while 49 / 4 is already 12.
        return dx * dx / 4 + (y - 45) * (y - 45) <= 9 ? kA2ShadowMarker : 0;
    }

    /// Grey levels kept in green, which tinting recolours.
    uint16_t GreenShade(int32_t x, int32_t y, int32_t width)
    {
        // The left, right and top borders are darkest at 10; the inside cycles through 14, 18 and
        // 22. At (1, 1) the sum 2 gives 14 + 2 * 4 = 22.
        bool edge = x == 0 || x == width - 1 || y == 0;
        return A2RGB(0, edge ? 10 : 14 + (x + y) % 3 * 4, 0);
    }

    void WriteFigure(const TTempDir& dir)
    {
        // Gives indices 0 to 7, and kStandFrame is the last of them. Lowering this would leave
        // script rows pointing past the end.
        constexpr int32_t frames = 8;
        WriteLibrary(dir, "sprite/010.brv", frames, Picture(24, 48, -12, -20, BodyPixel));
        // These 22 rows cover the torso exactly: body rows 10 to 31, shifted by -20, also run from
        // -10 to 11.
        WriteLibrary(dir, "sprite/a10.brv", frames,
            Picture(18, 22, -9, -10, [](int32_t x, int32_t y) { return GreenShade(x, y, 18); }));
        WriteLibrary(dir, "sprite/b10.brv", frames,
            Picture(12, 5, -6, -21, [](int32_t x, int32_t) { return A2RGB(8 + x % 2 * 3, 4, 1); }));
        WriteLibrary(dir, "sprite/g10.brv", frames, Picture(3, 30, 8, -18, [](int32_t x, int32_t) {
            return A2RGB(20 + x * 4, 22 + x * 3, 24 + x * 2);
        }));
        // A sash from the left shoulder down to the right hip.
        WriteLibrary(dir, "sprite/j10.brv", frames, Picture(18, 22, -9, -10, [](int32_t x, int32_t y) {
            // The value is zero on the diagonal of the 18 x 22 box, and the limits of 60 give the
            // band its width. In row 9 it covers x = 5 to 10, where the value goes from -52 to 58.
            int32_t along = x * 22 - y * 18;
            return along > -60 && along < 60 ? GreenShade(x, y, 18) : 0;
        }));
    }

    /// The squares of layers 6 and 9 for every sprite group, with images up to 36.
    void WriteSquares(const TTempDir& dir)
    {
        for (int32_t group = 0; group <= 5; ++group) {
            // Look number, then group number: look 2 in group 3 gives "23.brv", hence "g23.brv"
            // and "j23.brv".
            std::string suffix = std::to_string(kSquareLook) + std::to_string(group) + ".brv";
            WriteLibrary(dir, "sprite/g" + suffix, 37, Picture(4, 4, 0, 0, Solid(kSquareSixColor)));
            WriteLibrary(dir, "sprite/j" + suffix, 37, Picture(4, 4, 0, 0, Solid(kSquareNineColor)));
        }
    }

    void WriteOthers(const TTempDir& dir)
    {
        std::string monster = "sprite/z" + std::to_string(kMonsterSprite);
        WriteLibrary(dir, monster + ".brv", 8, Picture(20, 16, -10, -8, Solid(A2RGB(20, 10, 5))));
        WriteLibrary(dir, monster + "m.brv", 8, Picture(8, 8, -4, -20, Solid(A2RGB(10, 10, 31))));
        WriteLibrary(dir, "sprite/" + std::string(kAttackOverlay), 8,
            Picture(10, 10, -5, -5, Solid(A2RGB(31, 31, 0))));
        WriteLibrary(dir, "item.brv", 1, Picture(4, 4, 0, 0, Solid(1)));
        WriteLibrary(dir, "newmagic.brv", 1, Picture(4, 4, 0, 0, Solid(1)));
        // The filler pictures only make index 11 exist; that one is the real picture, centred
        // across and starting 30 pixels below its reference point.
        std::vector<TLibraryImage> view(12, Picture(4, 4, 0, 0, Solid(1)));
        view[11] = Picture(40, 12, -20, 30, Solid(A2RGB(16, 10, 4)));
        WriteLibrary(dir, "ect/view.brv", view);
    }

    /// One frame of an action: picture frame number and offsets.
    struct TFrame {
        int32_t Image = 0;
        int32_t Px = 0;
        int32_t Py = 0;
    };

    /// The script table's columns for frames A, B and C, the most any fixture action has.
    constexpr int32_t kScriptLetters = 3;

    std::string ScriptHeader()
    {
        std::string header = "Name,Action,Direction,Frame,FrameTime";
        for (int32_t i = 0; i < kScriptLetters; ++i) {
            char letter = static_cast<char>('A' + i);
            // The leading std::string is needed: adding a char to a plain literal would move a
            // pointer instead of joining text.
            header += std::string(",") + letter + "F," + letter + "px," + letter + "py";
        }
        return header;
    }

    // Frame receives the number of frames, and unused letters are filled with zeros so that each
    // row has the header's 14 columns. One frame of image 7 for key 1 gives
    // "1,TURN,DR_2,1,10,7,0,0,0,0,0,0,0,0". Pass at most kScriptLetters frames, because later ones
    // would be counted but not written.
    std::string ScriptRow(size_t key, std::string_view action, int32_t direction, int32_t frameTime,
        const std::vector<TFrame>& frames)
    {
        std::string row = std::to_string(key) + "," + std::string(action) + ",DR_" + std::to_string(direction)
            + "," + std::to_string(frames.size()) + "," + std::to_string(frameTime);
        for (size_t i = 0; i < static_cast<size_t>(kScriptLetters); ++i) {
            TFrame frame = i < frames.size() ? frames[i] : TFrame {};
            row += "," + std::to_string(frame.Image) + "," + std::to_string(frame.Px) + ","
                + std::to_string(frame.Py);
        }
        return row;
    }

    std::vector<TFrame> Frames(std::initializer_list<int32_t> images)
    {
        std::vector<TFrame> frames;
        for (int32_t image : images)
            frames.push_back({ image, 0, 0 });
        return frames;
    }

    void WriteScript(const TTempDir& dir)
    {
        std::vector<std::string> lines { ScriptHeader() };
        std::vector<TFrame> walk;
        for (int32_t i = 0; i < 3; ++i)
            walk.push_back({ i, kWalkOffsets[i], 0 });
        for (int32_t direction : { 2, kScriptedDirection }) {
            // The header is already in the list, so its size serves as the next key: direction 2
            // gets keys 1 to 15 and direction 4 gets 16 to 30.
            auto add = [&](std::string_view name, const std::vector<TFrame>& frames, int32_t time = 10) {
                lines.push_back(ScriptRow(lines.size(), name, direction, time, frames));
            };
            for (const char* name : { "TURN", "TURN2", "TURN3", "TURN4" })
                add(name, Frames({ kStandFrame }));
            for (const char* name : { "MOVE", "MOVE2", "MOVE3", "MOVE4" })
                add(name, walk, kWalkFrameTime);
            // Sitting down and standing up use the same two images in opposite order, so a test
            // can tell which way the motion runs.
            add("SEATDOWN", Frames({ 3, 4 }));
            add("STANDUP", Frames({ 4, 3 }));
            add("DIE", Frames({ 5, 6 }));
            add("SHIT2R", Frames({ 0, 1, 2 }), kWalkFrameTime);
            add("HIT", Frames({ 1, 2 }), kWalkFrameTime);
            add("TURNNING", Frames({ 6 }));
            add("HIT10R", Frames({ 3 }));
        }
        auto bytes = EncodeRecordTable(lines);
        ASSERT_TRUE(bytes.has_value());
        dir.Write("0.atd", std::string(bytes->begin(), bytes->end()));
    }

} // namespace

// Layers 0, 1, 6 and 9 correspond to the libraries with letters a, b, g and j. Only the clothes
// and the sash take a colour.
TFeature FigureFeature(uint8_t clothesColor, uint8_t sashColor)
{
    TFeature feature;
    feature.Kind = 1;
    for (size_t layer : { 0, 1, 6, 9 })
        feature.Layers[layer].Image = kFigureLook;
    feature.Layers[0].Color = clothesColor;
    feature.Layers[9].Color = sashColor;
    return feature;
}

TFeature SquaresFeature()
{
    TFeature feature;
    feature.Kind = 1;
    feature.Layers[6].Image = kSquareLook;
    feature.Layers[9].Image = kSquareLook;
    return feature;
}

// The look comes from MonsterSprite, so the layers keep their defaults.
TFeature MonsterFeature()
{
    TFeature feature;
    feature.Kind = 3;
    feature.MonsterSprite = kMonsterSprite;
    return feature;
}

// Dir is a member and therefore exists before this body runs. The writers use different file
// names, so their order is free.
TActorFolder::TActorFolder()
{
    WriteScript(Dir);
    WriteFigure(Dir);
    WriteSquares(Dir);
    WriteOthers(Dir);
}

// Actors share one name and, by default, one id; pass different ids when a test needs to tell two
// apart.
std::unique_ptr<TCharClass> TActorWorldFixture::NewActor(
    const TFeature& feature, int32_t id, int32_t x, int32_t y, int32_t dir)
{
    auto actor = std::make_unique<TCharClass>(Services);
    actor->Initialize("Actor", id, feature, x, y, dir);
    return actor;
}

} // namespace kesto::test
