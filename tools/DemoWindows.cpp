// Procedural window pictures: framed panels, buttons, slots, badges and emblems.
#include "tools/DemoWindows.h"

#include "gfx/A2Color.h"
#include "tools/BmpWriter.h"
#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto {

namespace {

    const uint16_t kInk = A2RGB(3, 2, 2);
    const uint16_t kFrame = A2RGB(15, 10, 5);
    const uint16_t kFace = A2RGB(24, 21, 15);
    const uint16_t kDeep = A2RGB(5, 5, 6);

    /// A window: a dark rim, a wooden frame with a bevel, a parchment face.
    TDemoCanvas Window(int32_t width, int32_t height)
    {
        TDemoCanvas canvas(width, height);
        canvas.Fill(kInk);
        canvas.FillRect(1, 1, width - 2, height - 2, kFrame);
        canvas.FillRect(1, 1, width - 2, 1, ShiftColor(kFrame, 5));
        canvas.FillRect(1, 1, 1, height - 2, ShiftColor(kFrame, 5));
        canvas.FillRect(6, 6, width - 12, height - 12, kInk);
        canvas.FillRect(7, 7, width - 14, height - 14, kFace);
        TDemoRandom random(static_cast<uint32_t>(width * 31 + height));
        canvas.Speckle(random, 7, 7, width - 14, height - 14, width * height / 40, ShiftColor(kFace, -2));
        return canvas;
    }

    void Sunken(TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        canvas.FillRect(left, top, width, height, ShiftColor(kFace, -10));
        canvas.FillRect(left + 1, top + 1, width - 1, height - 1, kDeep);
    }

    void Backdrop(TDemoFiles& files, const char* name, const TDemoCanvas& canvas)
    {
        files.Encoded(name, EncodeBmp8({ canvas.Pixels(), canvas.Width(), canvas.Height() }));
    }

    /// A raised button face at (left, top) with a coloured mark in the middle.
    void RaisedButton(
        TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, uint16_t mark)
    {
        canvas.FillRect(left, top, width, height, kInk);
        canvas.FillRect(left + 1, top + 1, width - 2, height - 2, ShiftColor(kFrame, 6));
        canvas.FillRect(left + 2, top + 2, width - 3, height - 3, kFrame);
        canvas.FillEllipse(left + width / 2, top + height / 2, width / 5, height / 5, mark);
    }

    /// The bottom bar's backdrop: 33 rows that rise over the world (transparent but for the rail and
    /// the tabs of the shortcut slots), then the 118 rows of the bar itself, with wells and button faces
    /// where the bar's controls sit.
    TDemoCanvas BottomBar()
    {
        constexpr int32_t kRise = 33;
        TDemoCanvas bar(640, kRise + 118);
        bar.Fill(0);
        bar.Draw(Window(640, 118), 0, kRise);
        bar.FillRect(0, kRise - 5, 640, 5, kFrame);
        bar.FillRect(0, kRise - 5, 640, 1, ShiftColor(kFrame, 5));
        for (int32_t left : { 160, 345 }) {
            bar.FillRect(left, kRise - 12, 120, 12, kInk);
            bar.FillRect(left + 1, kRise - 11, 118, 11, kFrame);
        }
        auto well = [&bar](int32_t left, int32_t top, int32_t width, int32_t height) {
            Sunken(bar, left, kRise + top, width, height);
        };
        well(152, 27, 334, 60); // chat rows
        well(154, 91, 289, 19); // chat line
        well(12, 32, 136, 54); // martial arts in use
        well(46, 94, 48, 18); // position
        well(33, 8, 56, 11); // level gauges
        for (int32_t slot : { 167, 194, 221, 248, 352, 379, 406, 433 })
            well(slot - 1, -1, 26, 26);
        const uint16_t gaugeMarks[]
            = { A2RGB(28, 24, 4), A2RGB(6, 12, 28), A2RGB(8, 24, 8), A2RGB(20, 8, 26), A2RGB(28, 6, 6) };
        const int32_t gaugeRows[] = { 20, 34, 48, 61, 75 };
        for (size_t i = 0; i < 5; ++i) {
            well(565, gaugeRows[i] - 2, 64, 10);
            bar.FillEllipse(556, kRise + gaugeRows[i] + 3, 3, 3, gaugeMarks[i]);
        }
        RaisedButton(bar, 101, kRise + 88, 45, 22, A2RGB(8, 20, 28));
        RaisedButton(bar, 448, kRise + 88, 45, 22, A2RGB(28, 20, 8));
        RaisedButton(bar, 458, kRise - 2, 27, 27, A2RGB(10, 26, 10));
        const uint16_t pageMarks[] = { A2RGB(26, 18, 6), A2RGB(24, 6, 6), A2RGB(6, 14, 26), A2RGB(26, 24, 4),
            A2RGB(10, 22, 10), A2RGB(18, 4, 4) };
        for (int32_t i = 0; i < 6; ++i)
            RaisedButton(bar, 499 + 23 * i, kRise + 93, 23, 21, pageMarks[i]);
        return bar;
    }

    TDemoCanvas LeftEdge()
    {
        // As tall as the character window, so it ends where the bottom bar begins.
        constexpr int32_t kHeight = 363;
        TDemoCanvas edge(12, kHeight);
        edge.Fill(kInk);
        edge.FillRect(1, 0, 10, kHeight, kFrame);
        for (int32_t y = 20; y < kHeight; y += 40)
            edge.FillEllipse(6, y, 2, 2, A2RGB(26, 21, 8));
        return edge;
    }

    TDemoCanvas ListWindow(int32_t width, int32_t height)
    {
        TDemoCanvas canvas = Window(width, height);
        Sunken(canvas, 16, 40, width - 32, height - 80);
        return canvas;
    }

    /// The duel list: a window with a sheet of paper under the list, whose dark text needs a light ground.
    TDemoCanvas DuelListWindow()
    {
        TDemoCanvas canvas = Window(400, 329);
        canvas.FillRect(50, 64, 300, 168, ShiftColor(kFace, 4));
        return canvas;
    }

    TDemoCanvas SlotWindow()
    {
        TDemoCanvas canvas = Window(371, 233);
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t column = 0; column < 10; ++column)
                Sunken(canvas, 16 + 34 * column, 32 + 34 * row, 32, 32);
        return canvas;
    }

    TLibraryImage Blank() { return TDemoCanvas(4, 4).ToImage(0, 0); }

    TDemoCanvas ButtonFace(int32_t width, int32_t height, bool down)
    {
        TDemoCanvas button(width, height);
        uint16_t face = down ? A2RGB(15, 10, 5) : A2RGB(20, 14, 8);
        button.Fill(kInk);
        button.FillRect(1, 1, width - 2, height - 2, face);
        button.FillRect(1, 1, width - 2, 1, ShiftColor(face, down ? -4 : 5));
        button.FillRect(1, height - 2, width - 2, 1, ShiftColor(face, down ? 4 : -5));
        return button;
    }

    TDemoCanvas Arrow(bool up, bool down)
    {
        TDemoCanvas arrow = ButtonFace(16, 16, down);
        int32_t shift = down ? 1 : 0;
        if (up)
            arrow.FillTriangle(8 + shift, 4 + shift, 3 + shift, 11 + shift, 13 + shift, 11 + shift, kFace);
        else
            arrow.FillTriangle(8 + shift, 12 + shift, 3 + shift, 5 + shift, 13 + shift, 5 + shift, kFace);
        return arrow;
    }

    // clang-format off
    /// The marks on the demo's buttons, so that a player can tell them apart without a caption.
    constexpr const char* kCheckMark[] = {
        "..........#",
        ".........##",
        "#.......##.",
        "##.....##..",
        ".##...##...",
        "..##.##....",
        "...###.....",
        "....#......",
    };
    constexpr const char* kCrossMark[] = {
        "##.....##",
        ".##...##.",
        "..##.##..",
        "...###...",
        "..##.##..",
        ".##...##.",
        "##.....##",
    };
    constexpr const char* kSwordsMark[] = {
        "#.........#",
        ".#.......#.",
        "..#.....#..",
        "...#...#...",
        "....#.#....",
        ".....#.....",
        "....#.#....",
        ".##.....##.",
        ".##.....##.",
    };
    constexpr const char* kEyeMark[] = {
        "...#####...",
        ".##.....##.",
        "#...###...#",
        "#..#####..#",
        "#...###...#",
        ".##.....##.",
        "...#####...",
    };
    constexpr const char* kHammerMark[] = {
        "######.....",
        "######.....",
        "######.....",
        "..##.......",
        "...##......",
        "....##.....",
        ".....##....",
        "......##...",
    };
    constexpr const char* kManMark[] = {
        "..###..",
        "..###..",
        "...#...",
        "#######",
        "...#...",
        "..#.#..",
        ".#...#.",
        "#.....#",
    };
    constexpr const char* kWomanMark[] = {
        "..###..",
        "..###..",
        "...#...",
        ".#####.",
        "..###..",
        ".#####.",
        "#######",
        "..#.#..",
    };
    constexpr const char* kPodiumMark[] = {
        "....###....",
        "....###....",
        "###.###....",
        "###.###.###",
        "###.###.###",
        "###.###.###",
    };
    // clang-format on

    /// A button face (up or pressed) with a mark drawn in its middle; pressed, the mark moves down a pixel.
    template <size_t Rows>
    TDemoCanvas MarkedFace(int32_t width, int32_t height, bool down, const char* const (&mark)[Rows])
    {
        TDemoCanvas button = ButtonFace(width, height, down);
        const int32_t markWidth = static_cast<int32_t>(std::char_traits<char>::length(mark[0]));
        const int32_t left = (width - markWidth) / 2 + (down ? 1 : 0);
        const int32_t top = (height - static_cast<int32_t>(Rows)) / 2 + (down ? 1 : 0);
        for (size_t row = 0; row < Rows; ++row)
            for (int32_t column = 0; column < markWidth; ++column)
                if (mark[row][column] == '#')
                    button.Plot(left + column, top + static_cast<int32_t>(row), kFace);
        return button;
    }

    template <size_t Rows>
    TLibraryImage MarkedButton(int32_t width, int32_t height, bool down, const char* const (&mark)[Rows])
    {
        return MarkedFace(width, height, down, mark).ToImage(0, 0);
    }

    /// Both faces of a marked button at `up` and `up + 1`.
    template <size_t Rows>
    void ButtonPair(std::vector<TLibraryImage>& images, size_t up, int32_t width, int32_t height,
        const char* const (&mark)[Rows])
    {
        images[up] = MarkedButton(width, height, false, mark);
        images[up + 1] = MarkedButton(width, height, true, mark);
    }

    /// The pieces of a list's framed background: the corners 70 (top left) and 71 (bottom left), the
    /// edge 72 repeated along the top and the bottom, the edge 73 down the left side.
    void ListFrame(std::vector<TLibraryImage>& images)
    {
        const uint16_t rim = ShiftColor(kFace, -10);
        TDemoCanvas top(12, 12);
        top.FillRect(0, 0, 12, 2, rim);
        top.FillRect(0, 0, 2, 12, rim);
        images[70] = top.ToImage(0, 0);
        TDemoCanvas bottom(12, 12);
        bottom.FillRect(0, 10, 12, 2, rim);
        bottom.FillRect(0, 0, 2, 12, rim);
        images[71] = bottom.ToImage(0, 0);
        TDemoCanvas edge(84, 2);
        edge.Fill(rim);
        images[72] = edge.ToImage(0, 0);
        TDemoCanvas side(2, 90);
        side.Fill(rim);
        images[73] = side.ToImage(0, 0);
    }

    /// Shared pieces: the OK and Cancel button pairs of the small dialogs (47/48, 49/50: up, down), scroll
    /// arrows and tracks (52..57), the scroll column (68, 69), a list's frame (70..73), caption plates
    /// (75..96) and the duel list's buttons: OK 58, 62 and 108, Cancel 60, fight 64, show 66, ranking 106
    /// and 110.
    std::vector<TLibraryImage> Etc()
    {
        std::vector<TLibraryImage> images(112, Blank());
        ButtonPair(images, 47, 48, 25, kCheckMark);
        ButtonPair(images, 49, 48, 25, kCrossMark);
        for (size_t ok : { 58, 62, 108 })
            ButtonPair(images, ok, 48, 25, kCheckMark);
        ButtonPair(images, 60, 48, 25, kCrossMark);
        ButtonPair(images, 64, 48, 25, kSwordsMark);
        ButtonPair(images, 66, 48, 25, kEyeMark);
        for (size_t ranking : { 106, 110 })
            ButtonPair(images, ranking, 48, 25, kPodiumMark);
        images[52] = Arrow(true, false).ToImage(0, 0);
        images[53] = Arrow(true, true).ToImage(0, 0);
        images[54] = Arrow(false, false).ToImage(0, 0);
        images[55] = Arrow(false, true).ToImage(0, 0);
        images[56] = ButtonFace(16, 16, false).ToImage(0, 0);
        images[57] = ButtonFace(16, 16, true).ToImage(0, 0);
        TDemoCanvas column(16, 84);
        column.Fill(kDeep);
        column.FillRect(7, 0, 2, 84, ShiftColor(kDeep, 4));
        images[68] = column.ToImage(0, 0);
        images[69] = column.ToImage(0, 0);
        ListFrame(images);
        for (size_t i = 75; i <= 96; ++i) {
            TDemoCanvas plate(60, 16);
            plate.Fill(kFrame);
            plate.FillRect(1, 1, 58, 14, ShiftColor(kFrame, 3));
            images[i] = plate.ToImage(0, 0);
        }
        return images;
    }

    TDemoCanvas Slot(bool empty)
    {
        TDemoCanvas slot(32, 32);
        slot.Fill(ShiftColor(kFace, -10));
        slot.FillRect(1, 1, 31, 31, empty ? kDeep : A2RGB(9, 8, 7));
        return slot;
    }

    /// The storage window's slot pictures: 0 a filled slot, 1 the empty slot.
    std::vector<TLibraryImage> Storage() { return { Slot(false).ToImage(0, 0), Slot(true).ToImage(0, 0) }; }

    /// Function-key badges 10..17 (F5..F12, one pip more for each key) and the two lock marks 24 and 25.
    std::vector<TLibraryImage> Functions()
    {
        std::vector<TLibraryImage> images(26, Blank());
        for (int32_t key = 0; key < 8; ++key) {
            TDemoCanvas badge(14, 10);
            badge.Fill(kInk);
            badge.FillRect(1, 1, 12, 8, A2RGB(8, 12, 24));
            for (int32_t pip = 0; pip <= key; ++pip)
                badge.Plot(2 + pip % 4 * 3, 3 + pip / 4 * 3, A2RGB(31, 31, 28));
            images[static_cast<size_t>(10 + key)] = badge.ToImage(0, 0);
        }
        for (int32_t lock = 0; lock < 2; ++lock) {
            TDemoCanvas mark(12, 14);
            uint16_t metal = lock == 0 ? A2RGB(28, 23, 6) : A2RGB(26, 8, 6);
            mark.FillEllipse(6, 4, 4, 4, metal);
            mark.FillEllipse(6, 4, 2, 2, 0);
            mark.FillRect(1, 6, 10, 8, metal);
            mark.FillRect(5, 8, 2, 3, kInk);
            images[static_cast<size_t>(24 + lock)] = mark.ToImage(0, 0);
        }
        return images;
    }

    /// The guild energy label's pictures 0..9: a banner filling up level by level.
    std::vector<TLibraryImage> GuildEnergy()
    {
        std::vector<TLibraryImage> images;
        for (int32_t level = 0; level < 10; ++level) {
            TDemoCanvas banner(60, 74);
            banner.FillRect(8, 2, 3, 70, A2RGB(14, 9, 4));
            banner.FillRect(11, 6, 40, 50, kInk);
            banner.FillRect(12, 7, 38, 48, A2RGB(8, 8, 10));
            int32_t fill = 48 * level / 9;
            banner.FillRect(12, 55 - fill, 38, fill, A2RGB(6 + level * 2, 8, 24 - level));
            banner.FillTriangle(
                11, 56, 51, 56, 31, 66, level > 0 ? A2RGB(6 + level * 2, 8, 24 - level) : A2RGB(8, 8, 10));
            images.push_back(banner.ToImage(0, 0));
        }
        return images;
    }

    /// The energy emblem: 105 frames (5 a level for levels 1..11, 10 a level for 12..16) of an orb that
    /// grows and warms with the level, a spark running round it; the last image is the unlit orb.
    std::vector<TLibraryImage> Energy()
    {
        constexpr int32_t sparkX[10] = { 0, 9, 14, 9, 0, -9, -14, -9, 0, 5 },
                          sparkY[10] = { -14, -9, 0, 9, 14, 9, 0, -9, -14, -12 };
        std::vector<TLibraryImage> images;
        for (int32_t level = 1; level <= 16; ++level) {
            int32_t frames = level <= 11 ? 5 : 10;
            uint16_t color = MixColor(A2RGB(6, 12, 28), A2RGB(31, 12, 4), (level - 1) * 100 / 15);
            for (int32_t frame = 0; frame < frames; ++frame) {
                TDemoCanvas orb(36, 36);
                orb.FillEllipse(18, 18, 17, 17, kInk);
                orb.FillEllipse(18, 18, 8 + level / 2, 8 + level / 2, ShiftColor(color, -6));
                orb.FillEllipse(18, 18, 5 + level / 3, 5 + level / 3, color);
                orb.FillEllipse(15, 15, 2, 2, A2RGB(31, 31, 31));
                int32_t at = frame * 10 / frames;
                orb.FillEllipse(18 + sparkX[at], 18 + sparkY[at], 2, 2, A2RGB(31, 30, 20));
                images.push_back(orb.ToImage(0, 0));
            }
        }
        TDemoCanvas unlit(36, 36);
        unlit.FillEllipse(18, 18, 17, 17, kInk);
        unlit.FillEllipse(18, 18, 8, 8, A2RGB(8, 8, 9));
        images.push_back(unlit.ToImage(0, 0));
        return images;
    }

    /// The duel display's pictures 0..9 in the places the display draws them: the contestants' plaques (0
    /// left, 3 right), the gauge frames (1 left, 2 right) around the 140 x 8 gauges, the crossed swords
    /// between the names (4), the gauge colours in the first column of 5, the score marks (6 to play,
    /// 7 won) and the announcement box (8, dark glass, with its right end 9).
    std::vector<TLibraryImage> Duel()
    {
        const uint16_t gold = A2RGB(29, 24, 6);
        auto plaque = [&](uint16_t color) {
            TDemoCanvas canvas(48, 40);
            canvas.FillRect(4, 0, 40, 26, kInk);
            canvas.FillTriangle(4, 25, 43, 25, 24, 39, kInk);
            canvas.FillRect(6, 2, 36, 23, color);
            canvas.FillTriangle(6, 24, 41, 24, 24, 36, color);
            canvas.Frame(6, 2, 36, 23, ShiftColor(color, 6));
            canvas.FillEllipse(24, 15, 6, 6, gold);
            return canvas.ToImage(0, 0);
        };
        // Frames of 150 x 10 around a gauge's rows 1..8: a cap of 9 columns at the outer end.
        auto gaugeFrame = [&](bool capLeft) {
            TDemoCanvas canvas(150, 10);
            canvas.Frame(capLeft ? 8 : 0, 0, 142, 10, kInk);
            canvas.FillRect(capLeft ? 0 : 141, 0, 9, 10, kFrame);
            canvas.Frame(capLeft ? 0 : 141, 0, 9, 10, kInk);
            canvas.FillEllipse(capLeft ? 4 : 145, 4, 2, 2, gold);
            return canvas.ToImage(0, 0);
        };
        std::vector<TLibraryImage> images;
        images.push_back(plaque(A2RGB(6, 10, 24)));
        images.push_back(gaugeFrame(true));
        images.push_back(gaugeFrame(false));
        images.push_back(plaque(A2RGB(22, 6, 6)));
        TDemoCanvas swords(32, 28);
        swords.Line(3, 3, 28, 24, kInk, 3);
        swords.Line(28, 3, 3, 24, kInk, 3);
        swords.Line(4, 4, 27, 23, A2RGB(26, 26, 28));
        swords.Line(27, 4, 4, 23, A2RGB(26, 26, 28));
        swords.FillEllipse(16, 14, 4, 4, gold);
        images.push_back(swords.ToImage(0, 0));
        TDemoCanvas colours(4, 8);
        colours.Gradient(0, 0, 4, 8, A2RGB(31, 20, 12), A2RGB(16, 2, 2));
        images.push_back(colours.ToImage(0, 0));
        TDemoCanvas toPlay(14, 14);
        toPlay.FillEllipse(7, 7, 6, 6, kInk);
        toPlay.FillEllipse(7, 7, 4, 4, A2RGB(12, 12, 13));
        images.push_back(toPlay.ToImage(0, 0));
        TDemoCanvas won(14, 14);
        won.FillEllipse(7, 7, 6, 6, kInk);
        won.FillEllipse(7, 7, 5, 5, gold);
        won.FillEllipse(5, 5, 1, 1, A2RGB(31, 31, 24));
        images.push_back(won.ToImage(0, 0));
        // The box's face is the shade marker: the view shows through it darkened.
        TDemoCanvas box(244, 60);
        box.Fill(kInk);
        box.FillRect(1, 1, 242, 58, kFrame);
        box.FillRect(3, 3, 240, 54, kA2ShadowMarker);
        images.push_back(box.ToImage(0, 0));
        TDemoCanvas end(10, 56);
        end.Fill(kInk);
        end.FillRect(0, 1, 9, 54, kFrame);
        end.FillRect(0, 3, 6, 50, kA2ShadowMarker);
        images.push_back(end.ToImage(0, 0));
        return images;
    }

    /// The seller's sign: a small board on which the client writes the stall's title.
    TDemoCanvas Sign()
    {
        TDemoCanvas sign(88, 22);
        sign.FillRect(0, 0, 88, 22, kInk);
        sign.FillRect(1, 1, 86, 20, A2RGB(18, 11, 5));
        sign.Frame(3, 3, 82, 16, A2RGB(26, 19, 8));
        return sign;
    }

    /// The on-screen keyboard: one key cap over every key's hit area; the client writes the labels.
    TDemoCanvas Keyboard()
    {
        TDemoCanvas keyboard(340, 110);
        keyboard.FillRect(0, 0, 340, 110, kInk);
        keyboard.FillRect(2, 2, 336, 106, A2RGB(12, 10, 8));
        auto key = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            keyboard.FillRect(left, top, right - left, bottom - top, A2RGB(6, 5, 4));
            keyboard.FillRect(left + 1, top + 1, right - left - 2, bottom - top - 2, A2RGB(22, 20, 16));
            keyboard.FillRect(left + 1, bottom - 3, right - left - 2, 2, A2RGB(16, 14, 11));
        };
        const int32_t digits[][2] = { { 30, 51 }, { 56, 77 }, { 81, 103 }, { 107, 129 }, { 133, 154 },
            { 158, 180 }, { 184, 206 }, { 210, 231 }, { 235, 257 }, { 261, 283 }, { 287, 334 } };
        for (const auto& range : digits)
            key(range[0], 4, range[1] + 1, 26);
        for (int32_t i = 0; i < 10; ++i) {
            int32_t left = 42 + i * 252 / 10 + (i > 4 ? 1 : 0);
            key(left, 30, left + 23, 52);
        }
        for (int32_t i = 0; i < 9; ++i) {
            int32_t left = 49 + i * 206 / 8;
            key(left, 56, left + 23, 78);
        }
        for (int32_t i = 0; i < 7; ++i) {
            int32_t left = 62 + i * 155 / 6;
            key(left, 82, left + 23, 104);
        }
        key(300, 30, 334, 78);
        key(280, 56, 300, 78);
        keyboard.FillRect(301, 54, 18, 4, A2RGB(22, 20, 16));
        key(10, 82, 56, 104);
        key(270, 82, 334, 104);
        return keyboard;
    }

    /// The view library: the help window's list background and scroll bar back (0 and 2, and 1 and 3
    /// beside a picture), the seller's sign (11), a closed stall slot (12), the history window's frame
    /// (13..16), scroll arrows and track (18..23) and the on-screen keyboard (24).
    std::vector<TLibraryImage> View()
    {
        std::vector<TLibraryImage> images(25, Blank());
        for (size_t i = 0; i < 4; ++i) {
            TDemoCanvas list(i >= 2 ? 16 : i == 0 ? 364 : 240, i % 2 == 0 ? 140 : 108);
            list.Fill(kDeep);
            list.Frame(0, 0, list.Width(), list.Height(), ShiftColor(kFace, -10));
            images[i] = list.ToImage(0, 0);
        }
        images[11] = Sign().ToImage(-44, -30);
        TDemoCanvas closed = Slot(true);
        closed.Line(6, 6, 25, 25, A2RGB(20, 6, 5), 2);
        closed.Line(25, 6, 6, 25, A2RGB(20, 6, 5), 2);
        images[12] = closed.ToImage(0, 0);
        const int32_t frame[4][2] = { { 458, 20 }, { 16, 321 }, { 6, 321 }, { 458, 21 } };
        for (size_t i = 0; i < 4; ++i) {
            TDemoCanvas piece(frame[i][0], frame[i][1]);
            piece.Fill(kFrame);
            piece.Frame(0, 0, piece.Width(), piece.Height(), kInk);
            images[13 + i] = piece.ToImage(0, 0);
        }
        images[18] = Arrow(false, false).ToImage(0, 0);
        images[19] = Arrow(false, true).ToImage(0, 0);
        images[20] = Arrow(true, false).ToImage(0, 0);
        images[21] = Arrow(true, true).ToImage(0, 0);
        images[22] = ButtonFace(16, 16, false).ToImage(0, 0);
        images[23] = ButtonFace(16, 16, true).ToImage(0, 0);
        images[24] = Keyboard().ToImage(0, 0);
        return images;
    }

    // ---- Skill and recipe windows ------------------------------------------------------------------

    /// The skill window: wells behind the job texts, the tool picture, the gathering texts and the five
    /// slots (four materials and the product).
    TDemoCanvas SkillWindow()
    {
        TDemoCanvas canvas = Window(146, 207);
        Sunken(canvas, 14, 5, 60, 60);
        Sunken(canvas, 76, 4, 60, 60);
        Sunken(canvas, 14, 69, 120, 35);
        const int32_t slots[5][2] = { { 56, 127 }, { 96, 127 }, { 56, 166 }, { 96, 166 }, { 17, 168 } };
        for (const auto& slot : slots)
            Sunken(canvas, slot[0], slot[1], 33, 33);
        return canvas;
    }

    /// The recipe window: a plate for the craft and grade, one well for the categories, the gender
    /// buttons, the materials and the goods.
    TDemoCanvas ManufactureWindow()
    {
        TDemoCanvas canvas = Window(236, 336);
        Sunken(canvas, 20, 11, 198, 21);
        Sunken(canvas, 10, 36, 216, 254);
        return canvas;
    }

    /// A control's picture in the skin folder of its window: "skin\<form>\<name>.bmp".
    void Skin(TDemoFiles& files, std::string_view form, std::string_view name, const TDemoCanvas& canvas)
    {
        files.Encoded("skin/" + std::string(form) + "/" + std::string(name) + ".bmp",
            EncodeBmp8({ canvas.Pixels(), canvas.Width(), canvas.Height() }));
    }

    /// The up and down pictures of a marked button.
    template <size_t Rows>
    void SkinButton(TDemoFiles& files, std::string_view form, std::string_view name, int32_t width,
        int32_t height, const char* const (&mark)[Rows])
    {
        Skin(files, form, std::string(name) + "-up", MarkedFace(width, height, false, mark));
        Skin(files, form, std::string(name) + "-down", MarkedFace(width, height, true, mark));
    }

    void SkillSkins(TDemoFiles& files)
    {
        SkinButton(files, "frmSkill", "btnMake", 36, 18, kHammerMark);
        SkinButton(files, "frmSkill", "btnClose", 36, 18, kCrossMark);
        constexpr std::string_view kRecipes = "frmSkillManufact";
        Skin(files, kRecipes, "btnOrder-up", ButtonFace(52, 25, false));
        Skin(files, kRecipes, "btnOrder-down", ButtonFace(52, 25, true));
        Skin(files, kRecipes, "imgGoodsUp", ButtonFace(80, 25, false));
        Skin(files, kRecipes, "btnGoods-down", ButtonFace(80, 25, true));
        TDemoCanvas disabled(80, 25);
        disabled.Fill(kInk);
        disabled.FillRect(1, 1, 78, 23, A2RGB(9, 9, 9));
        Skin(files, kRecipes, "imgGoodsDisable", disabled);
        Skin(files, kRecipes, "imgManUp", MarkedFace(70, 22, false, kManMark));
        Skin(files, kRecipes, "btnMan-down", MarkedFace(70, 22, true, kManMark));
        Skin(files, kRecipes, "imgWomanUp", MarkedFace(70, 22, false, kWomanMark));
        Skin(files, kRecipes, "btnWoman-down", MarkedFace(70, 22, true, kWomanMark));
        SkinButton(files, kRecipes, "btnSelect", 56, 22, kCheckMark);
        SkinButton(files, kRecipes, "btnRun", 56, 22, kHammerMark);
        SkinButton(files, kRecipes, "btnClose", 56, 22, kCrossMark);
    }

    constexpr int32_t kToolSize = 56;
    constexpr int32_t kToolFrames = 4;

    /// The smith's tool "m01.brv": a hammer that rises, falls on the anvil with sparks, and rises again.
    std::vector<TLibraryImage> Hammer()
    {
        const int32_t heads[kToolFrames][2] = { { 26, 8 }, { 18, 16 }, { 14, 30 }, { 18, 16 } };
        std::vector<TLibraryImage> frames;
        for (int32_t frame = 0; frame < kToolFrames; ++frame) {
            TDemoCanvas tool(kToolSize, kToolSize);
            tool.FillRect(6, 38, 34, 6, A2RGB(10, 10, 11));
            tool.FillTriangle(6, 38, 0, 38, 6, 42, A2RGB(10, 10, 11));
            tool.FillRect(16, 44, 14, 8, A2RGB(7, 7, 8));
            const int32_t x = heads[frame][0];
            const int32_t y = heads[frame][1];
            tool.Line(48, 42, x, y, A2RGB(18, 11, 5), 3);
            tool.FillRect(x - 6, y - 4, 12, 8, A2RGB(20, 20, 22));
            if (frame == 2)
                for (int32_t spark = 0; spark < 5; ++spark)
                    tool.FillEllipse(4 + 6 * spark, 33 - (spark % 2) * 4, 1, 1, A2RGB(31, 28, 6));
            frames.push_back(tool.ToImage(-kToolSize / 2, -kToolSize / 2));
        }
        return frames;
    }

    /// The tailor's tool "m02.brv": a needle that goes through the cloth and out again.
    std::vector<TLibraryImage> Needle()
    {
        const int32_t depths[kToolFrames] = { 6, 14, 22, 14 };
        std::vector<TLibraryImage> frames;
        for (int32_t frame = 0; frame < kToolFrames; ++frame) {
            TDemoCanvas tool(kToolSize, kToolSize);
            tool.FillRect(6, 32, 44, 16, A2RGB(6, 10, 22));
            tool.Line(6, 40, 50, 40, A2RGB(10, 15, 28));
            const int32_t top = depths[frame];
            tool.Line(40, 40, 30, top + 4, A2RGB(28, 6, 6));
            tool.Line(30, top, 26, top + 22, A2RGB(26, 26, 28), 2);
            frames.push_back(tool.ToImage(-kToolSize / 2, -kToolSize / 2));
        }
        return frames;
    }

} // namespace

void WriteDemoWindows(TDemoFiles& files)
{
    Backdrop(files, "ect/upbottom.brv", BottomBar());
    Backdrop(files, "ect/attribleft.brv", LeftEdge());
    Backdrop(files, "ect/mubase.brv", DuelListWindow());
    Backdrop(files, "ect/mess.brv", Window(400, 195));
    Backdrop(files, "ect/magicwnd.brv", ListWindow(256, 256));
    Backdrop(files, "ect/Deposits.brv", SlotWindow());
    Backdrop(files, "ect/manufacture.brv", ManufactureWindow());
    Backdrop(files, "ect/skill.brv", SkillWindow());
    SkillSkins(files);
    files.Library("sprite/m01.brv", Hammer(), TImageLibraryKind::Color16);
    files.Library("sprite/m02.brv", Needle(), TImageLibraryKind::Color16);
    struct TPlain {
        const char* Name;
        int32_t Width;
        int32_t Height;
    };
    const TPlain plain[] = { { "ect/marketcount.brv", 140, 96 }, { "ect/market.brv", 140, 228 },
        { "ect/Search.brv", 208, 92 }, { "ect/MemberList.brv", 106, 190 }, { "ect/GuildInfo.brv", 307, 122 },
        { "ect/Confirm.brv", 250, 105 }, { "ect/CharAttrib.brv", 248, 298 },
        { "ect/itembase2.brv", 256, 187 }, { "ect/base.brv", 388, 276 } };
    for (const TPlain& window : plain)
        Backdrop(files, window.Name, Window(window.Width, window.Height));
    files.Library("ect/munetc.brv", Etc(), TImageLibraryKind::Color16);
    files.Library("ect/view.brv", View(), TImageLibraryKind::Color16);
    files.Library("ect/Deposi.brv", Storage(), TImageLibraryKind::Color16);
    files.Library("ect/funcimg.brv", Functions(), TImageLibraryKind::Color16);
    files.Library("ect/guildimg.brv", GuildEnergy(), TImageLibraryKind::Color16);
    files.Library("ect/energy10.brv", Energy(), TImageLibraryKind::Color16);
    files.Library("ect/persw.Brv", Duel(), TImageLibraryKind::Color16);
}

} // namespace kesto
