// Procedural backdrops, icons and the view library.
#include "tools/DemoPictures.h"

#include "gfx/A2Color.h"
#include "tools/BmpWriter.h"
#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"

#include <vector>

namespace kesto {

namespace {

    // Draws the demo's still pictures from shapes and hands them to a TDemoFiles under fixed
    // names. Each backdrop starts as a canvas, gets its scenery first and its panels, wells and
    // buttons on top, and is stored as an 8-bit BMP. Icons and weather pictures are small canvases
    // turned into library images, gathered in a vector and written as one library each. Later
    // shapes cover earlier ones throughout, so the order of the drawing calls is part of each
    // picture. Nothing is returned: failures end up in the list TDemoFiles keeps.
    constexpr int32_t kScreenWidth = 640;
    constexpr int32_t kScreenHeight = 480;
    constexpr int32_t kIcon = 32;

    const uint16_t kWood = A2RGB(15, 9, 4);
    const uint16_t kParchment = A2RGB(26, 23, 17);
    const uint16_t kInk = A2RGB(4, 3, 2);

    void WriteBackdrop(TDemoFiles& files, const char* name, const TDemoCanvas& canvas)
    {
        // The content is a BMP whatever extension the name has. When the encoder gives nothing,
        // Encoded records the name as failed.
        files.Encoded(name, EncodeBmp8({ canvas.Pixels(), canvas.Width(), canvas.Height() }));
    }

    /// A raised panel: a dark rim, a light bevel on the top and left, a darker one on the bottom and right.
    void Panel(TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color)
    {
        // The rim lies outside the given rectangle: one pixel of ink around two of wood. A panel
        // at left 30 and width 300 therefore covers columns 27 to 332, which neighbours must leave
        // free.
        canvas.FillRect(left - 3, top - 3, width + 6, height + 6, kInk);
        canvas.FillRect(left - 2, top - 2, width + 4, height + 4, kWood);
        canvas.FillRect(left, top, width, height, color);
        canvas.FillRect(left, top, width, 1, ShiftColor(color, 3));
        canvas.FillRect(left, top, 1, height, ShiftColor(color, 3));
        // The dark edges come after the light ones and so take the two corners they share with
        // them, top right and bottom left.
        canvas.FillRect(left, top + height - 1, width, 1, ShiftColor(color, -5));
        canvas.FillRect(left + width - 1, top, 1, height, ShiftColor(color, -5));
    }

    /// A button face inside its own rectangle, so that buttons placed side by side stay apart.
    void Button(TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        const uint16_t face = A2RGB(20, 14, 8);
        canvas.FillRect(left, top, width, height, kInk);
        canvas.FillRect(left + 1, top + 1, width - 2, height - 2, face);
        canvas.FillRect(left + 1, top + 1, width - 2, 1, ShiftColor(face, 4));
        canvas.FillRect(left + 1, top + height - 2, width - 2, 1, ShiftColor(face, -5));
    }

    /// A sunken field where an edit, a selector or a list sits.
    void Well(TDemoCanvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        // The rim adds one pixel on each side of the given field. Wells at 120 (width 42) and 165
        // end at column 162 and begin at 164, which leaves one column of panel between them.
        canvas.FillRect(left - 1, top - 1, width + 2, height + 2, A2RGB(9, 7, 5));
        canvas.FillRect(left, top, width, height, A2RGB(3, 3, 4));
    }

    // A ridge of overlapping triangles with light caps, filled downwards from the baseline.
    void Mountains(TDemoCanvas& canvas, int32_t baseline, uint16_t color, int32_t seed)
    {
        // The fixed seed gives the same ridge on every run. Each pass draws the half width, then
        // the peak, then the step to the next x; adding or reordering a draw changes all the
        // mountains after it.
        TDemoRandom random(static_cast<uint32_t>(seed));
        // Starting 80 columns before the left edge and ending 80 after the right one lets slopes
        // run in from outside, so the ridge does not stop short at the borders.
        for (int32_t x = -80; x < kScreenWidth + 80; x += 60 + static_cast<int32_t>(random.Next(70))) {
            int32_t half = 70 + static_cast<int32_t>(random.Next(80)),
                    peak = baseline - 60 - static_cast<int32_t>(random.Next(90));
            canvas.FillTriangle(x - half, baseline, x + half, baseline, x, peak, color);
            canvas.FillTriangle(x - half / 5, peak + 22, x + half / 5, peak + 22, x, peak, A2RGB(28, 28, 30));
        }
        // The ridge fills everything below its baseline, so a nearer ridge or the ground has to be
        // painted after it.
        canvas.FillRect(0, baseline, kScreenWidth, kScreenHeight - baseline, color);
    }

    /// A pagoda of `storeys` roofs standing on `ground` at column x.
    void Pagoda(TDemoCanvas& canvas, int32_t x, int32_t ground, int32_t storeys)
    {
        const uint16_t wall = A2RGB(20, 6, 5), roof = A2RGB(5, 7, 8);
        for (int32_t i = 0; i < storeys; ++i) {
            // Each storey stands 46 rows higher and is 9 columns narrower per side. The wall is 2
            // * half - 32 wide, 88 for the first storey and 16 for the fifth; a sixth would give
            // -2, so five storeys is the limit.
            int32_t bottom = ground - i * 46, half = 60 - i * 9;
            canvas.FillRect(x - half + 16, bottom - 34, 2 * half - 32, 34, wall);
            // Pillars stand 14 columns apart and thin out with the wall: six on the first storey
            // (half 60), two on the fourth (half 33).
            for (int32_t p = x - half + 22; p < x + half - 22; p += 14)
                canvas.FillRect(p, bottom - 30, 4, 26, A2RGB(29, 24, 10));
            // The roof's tip reaches 56 rows above the storey's bottom, 10 more than the storey
            // spacing, so the next wall covers it. This is why the storeys are drawn from the
            // ground up.
            canvas.FillTriangle(x - half - 8, bottom - 32, x + half + 8, bottom - 32, x, bottom - 56, roof);
            // The eaves reach four columns further out and four rows lower than the corners of the
            // main roof.
            canvas.FillTriangle(
                x - half - 12, bottom - 28, x - half + 6, bottom - 36, x - half - 8, bottom - 36, roof);
            canvas.FillTriangle(
                x + half + 12, bottom - 28, x + half - 6, bottom - 36, x + half + 8, bottom - 36, roof);
        }
        // The spire overlaps the top roof's tip. With ground 390 and four storeys that tip is at
        // row 196 and the spire spans rows 180 to 197.
        canvas.FillRect(x - 2, ground - storeys * 46 - 26, 4, 18, roof);
    }

    // The shared scenery, painted from back to front: sky, sun, far ridge, near ridge, ground.
    void Landscape(TDemoCanvas& canvas)
    {
        canvas.Gradient(0, 0, kScreenWidth, 300, A2RGB(8, 12, 24), A2RGB(27, 18, 14));
        canvas.FillEllipse(520, 90, 34, 34, A2RGB(31, 29, 20));
        // The sky ends at row 300. The far ridge's fill covers rows 300 to 349, which would
        // otherwise stay unpainted between the near peaks.
        Mountains(canvas, 300, A2RGB(9, 11, 16), 7);
        Mountains(canvas, 350, A2RGB(5, 9, 8), 9);
        canvas.Gradient(0, 350, kScreenWidth, kScreenHeight - 350, A2RGB(6, 12, 6), A2RGB(3, 6, 3));
    }

    /// The logon window: the account panel holds the information line, the two server selectors, the
    /// account and password edits and the three buttons at the places the window puts its controls.
    TDemoCanvas LogonBackdrop()
    {
        TDemoCanvas canvas(kScreenWidth, kScreenHeight);
        Landscape(canvas);
        Pagoda(canvas, 500, 390, 4);
        Panel(canvas, 30, 220, 300, 176, kParchment);
        Well(canvas, 42, 232, 272, 15);
        Well(canvas, 120, 266, 42, 18);
        Well(canvas, 165, 266, 120, 18);
        Well(canvas, 120, 300, 120, 16);
        Well(canvas, 120, 334, 120, 16);
        // The label bars sit four rows below the top of the wells at 266, 300 and 334, so a well
        // that moves needs its bar moved too.
        for (int32_t y : { 270, 304, 338 })
            canvas.FillRect(48, y, 60, 8, ShiftColor(kParchment, -6));
        // A step of 63 with a width of 60 keeps three columns of panel between the buttons.
        for (int32_t x : { 52, 115, 178 })
            Button(canvas, x, 361, 60, 23);
        return canvas;
    }

    /// The character selection window: the list of characters, a stage for the chosen one, the name
    /// field and the buttons.
    TDemoCanvas SelectionBackdrop()
    {
        TDemoCanvas canvas(kScreenWidth, kScreenHeight);
        Landscape(canvas);
        Panel(canvas, 140, 110, 360, 300, kParchment);
        Well(canvas, 166, 152, 84, 102);
        Panel(canvas, 290, 140, 180, 180, A2RGB(12, 14, 18));
        // The shadow the character stands on is centred on the stage, 290 + 180 / 2 = 380, and
        // must follow the stage's panel, which would cover it.
        canvas.FillEllipse(380, 290, 60, 14, A2RGB(8, 9, 12));
        Well(canvas, 166, 270, 110, 16);
        Well(canvas, 166, 296, 110, 16);
        for (int32_t x : { 166, 232, 298, 364 })
            Button(canvas, x, 356, 60, 23);
        return canvas;
    }

    // A dark framed panel with a warning triangle, an exclamation mark and a dashed line below.
    TDemoCanvas IntroBackdrop()
    {
        TDemoCanvas canvas(kScreenWidth, kScreenHeight);
        canvas.Gradient(0, 0, kScreenWidth, kScreenHeight, A2RGB(3, 3, 6), A2RGB(8, 4, 4));
        Panel(canvas, 120, 140, 400, 200, A2RGB(10, 8, 7));
        canvas.Frame(130, 150, 380, 180, A2RGB(26, 20, 8));
        canvas.FillTriangle(320, 170, 270, 256, 370, 256, A2RGB(29, 23, 4));
        // The smaller triangle repeats the panel's colour to hollow out the yellow one, leaving
        // only an outline. Change both colours together.
        canvas.FillTriangle(320, 182, 282, 249, 358, 249, A2RGB(10, 8, 7));
        canvas.FillRect(316, 198, 8, 30, A2RGB(29, 23, 4));
        canvas.FillRect(316, 234, 8, 8, A2RGB(29, 23, 4));
        for (int32_t x = 150; x < 490; x += 20)
            canvas.FillRect(x, 290, 10, 3, A2RGB(18, 14, 8));
        return canvas;
    }

    // ---- Icons ----

    TDemoCanvas Sword()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.Line(8, 24, 25, 7, A2RGB(24, 25, 27), 3);
        // The thin bright line runs inside the three-pixel blade as its shine; the guard and the
        // grip then cover the blade's lower end.
        icon.Line(9, 23, 25, 7, A2RGB(30, 30, 31));
        icon.Line(6, 19, 13, 26, A2RGB(24, 19, 6), 3);
        icon.Line(4, 28, 8, 24, A2RGB(12, 7, 3), 3);
        return icon;
    }

    // The liquid is two pixels smaller in radius than the glass and centred one row lower, which
    // leaves three rows of glass above it and one below.
    TDemoCanvas Potion(uint16_t liquid)
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillEllipse(16, 20, 9, 8, A2RGB(22, 24, 26));
        icon.FillEllipse(16, 21, 7, 6, liquid);
        icon.FillRect(13, 6, 6, 8, A2RGB(22, 24, 26));
        icon.FillRect(12, 3, 8, 4, A2RGB(16, 10, 5));
        icon.FillEllipse(13, 18, 1, 2, A2RGB(31, 31, 31));
        return icon;
    }

    TDemoCanvas Shield()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillRect(6, 4, 20, 14, A2RGB(14, 9, 5));
        icon.FillTriangle(6, 17, 26, 17, 16, 29, A2RGB(14, 9, 5));
        icon.FillRect(8, 6, 16, 11, A2RGB(20, 6, 6));
        icon.FillTriangle(8, 16, 24, 16, 16, 26, A2RGB(20, 6, 6));
        icon.FillEllipse(16, 13, 4, 4, A2RGB(28, 24, 8));
        return icon;
    }

    TDemoCanvas Helmet()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillEllipse(16, 16, 11, 10, A2RGB(18, 19, 21));
        // Writing 0 over rows 16 to 25 cuts the ellipse down to a dome. The brow band and the two
        // cheek pieces lie in those rows, so they have to come afterwards.
        icon.FillRect(5, 16, 23, 10, 0);
        icon.FillRect(5, 16, 23, 4, A2RGB(14, 15, 17));
        icon.FillRect(14, 4, 4, 8, A2RGB(26, 8, 6));
        icon.FillRect(6, 20, 4, 6, A2RGB(14, 15, 17));
        icon.FillRect(22, 20, 4, 6, A2RGB(14, 15, 17));
        return icon;
    }

    TDemoCanvas Robe(uint16_t cloth)
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillTriangle(8, 8, 24, 8, 16, 4, cloth);
        icon.FillRect(9, 6, 14, 22, cloth);
        icon.FillTriangle(9, 6, 2, 16, 9, 16, cloth);
        icon.FillTriangle(23, 6, 30, 16, 23, 16, cloth);
        icon.FillRect(9, 16, 14, 2, A2RGB(27, 23, 8));
        // The seam is drawn last and therefore runs across the belt as well.
        icon.Line(16, 6, 16, 27, ShiftColor(cloth, -6));
        return icon;
    }

    TDemoCanvas Ring()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillEllipse(16, 18, 9, 8, A2RGB(28, 22, 6));
        // The inner ellipse is written as 0 to open the ring, leaving a band three pixels thick.
        // The stone follows and overlaps the band's top.
        icon.FillEllipse(16, 18, 6, 5, 0);
        icon.FillEllipse(16, 9, 4, 3, A2RGB(8, 24, 28));
        return icon;
    }

    TDemoCanvas Coins()
    {
        TDemoCanvas icon(kIcon, kIcon);
        for (int32_t i = 0; i < 3; ++i) {
            // Each coin is a dark rim with a smaller bright face one row higher. The stack grows
            // upwards by five rows a coin, so each new one partly covers the coin below.
            icon.FillEllipse(16, 24 - i * 5, 10, 4, A2RGB(22, 16, 3));
            icon.FillEllipse(16, 23 - i * 5, 9, 3, A2RGB(30, 25, 6));
        }
        return icon;
    }

    TDemoCanvas Bread()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillEllipse(16, 18, 12, 8, A2RGB(20, 12, 4));
        icon.FillEllipse(16, 16, 10, 6, A2RGB(26, 18, 8));
        for (int32_t x : { 10, 16, 22 })
            icon.Line(x - 2, 14, x + 2, 19, A2RGB(20, 12, 4));
        return icon;
    }

    TDemoCanvas Herb()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.Line(16, 29, 16, 10, A2RGB(6, 14, 4), 2);
        for (int32_t i = 0; i < 3; ++i) {
            // Left leaves sit at rows 12, 18 and 24 and right ones at 9, 15 and 21, so they
            // alternate along the stem.
            icon.FillEllipse(11, 12 + i * 6, 5, 2, A2RGB(8, 22, 6));
            icon.FillEllipse(21, 9 + i * 6, 5, 2, A2RGB(8, 22, 6));
        }
        return icon;
    }

    TDemoCanvas Axe()
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.Line(8, 28, 22, 6, A2RGB(14, 9, 4), 3);
        // The two triangles share the edge from (18, 4) to (22, 16); the darker one on the left
        // shades the side of the head nearer the handle.
        icon.FillTriangle(18, 4, 29, 8, 22, 16, A2RGB(22, 23, 25));
        icon.FillTriangle(18, 4, 22, 16, 15, 11, A2RGB(17, 18, 20));
        return icon;
    }

    TDemoCanvas Bow()
    {
        TDemoCanvas icon(kIcon, kIcon);
        for (int32_t y = 3; y < 29; ++y) {
            // A parabola in whole numbers: row 16 gives 0 and column 12, row 3 gives 169 / 16 = 10
            // and column 22. The limb's ends thus meet the string, which stands in column 22.
            int32_t bend = (y - 16) * (y - 16) / 16;
            icon.FillRect(20 - 8 + bend, y, 3, 1, A2RGB(16, 10, 4));
        }
        icon.Line(22, 3, 22, 28, A2RGB(28, 28, 28));
        return icon;
    }

    std::vector<TLibraryImage> Items()
    {
        // The position here is the image's position in the library: the sword is 0, the two robes
        // 5 and 6, the bow 12. Adding an icon anywhere but at the end shifts those after it.
        std::vector<TDemoCanvas> icons { Sword(), Potion(A2RGB(27, 4, 5)), Potion(A2RGB(5, 9, 28)), Shield(),
            Helmet(), Robe(A2RGB(6, 10, 22)), Robe(A2RGB(23, 6, 9)), Ring(), Coins(), Bread(), Herb(), Axe(),
            Bow() };
        std::vector<TLibraryImage> images;
        for (const TDemoCanvas& icon : icons)
            images.push_back(icon.ToImage(-kIcon / 2, -kIcon / 2));
        return images;
    }

    // `kind` picks the symbol, and a value outside 0 to 4 gives the shield. The darker first fill
    // remains visible as a two-pixel border around `back`.
    TDemoCanvas MagicIcon(uint16_t back, uint16_t glow, int32_t kind)
    {
        TDemoCanvas icon(kIcon, kIcon);
        icon.FillRect(0, 0, kIcon, kIcon, ShiftColor(back, -6));
        icon.FillRect(2, 2, kIcon - 4, kIcon - 4, back);
        switch (kind) {
        case 0: // a fire ball
            icon.FillEllipse(16, 18, 8, 8, glow);
            icon.FillTriangle(9, 16, 23, 16, 16, 3, glow);
            icon.FillEllipse(16, 19, 4, 4, A2RGB(31, 30, 20));
            break;
        case 1: // an ice shard
            icon.FillTriangle(16, 3, 9, 16, 23, 16, glow);
            icon.FillTriangle(16, 29, 9, 16, 23, 16, ShiftColor(glow, -5));
            break;
        case 2: // lightning
            // Each stroke starts where the previous one ended, so the three form one unbroken
            // zigzag.
            icon.Line(19, 3, 11, 17, glow, 3);
            icon.Line(11, 17, 21, 15, glow, 3);
            icon.Line(21, 15, 13, 29, glow, 3);
            break;
        case 3: // healing
            icon.FillRect(13, 6, 6, 20, glow);
            icon.FillRect(6, 13, 20, 6, glow);
            break;
        case 4: // wind
            // Three frames around (16, 16), sized 8 x 4, 16 x 8 and 24 x 12.
            for (int32_t r = 4; r <= 12; r += 4)
                icon.Frame(16 - r, 16 - r / 2, 2 * r, r, glow);
            break;
        default: // a shield of force
            icon.FillEllipse(16, 16, 11, 11, glow);
            // Painting `back` over the middle turns the disc into a ring before the core is added.
            icon.FillEllipse(16, 16, 8, 8, back);
            icon.FillEllipse(16, 16, 3, 3, glow);
            break;
        }
        return icon;
    }

    std::vector<TLibraryImage> Magic()
    {
        // Each pair is background, then glow. The row number becomes the kind, so the rows must
        // stay in the order of MagicIcon's cases; the sixth row, kind 5, reaches the default, as
        // would any row added after it.
        const std::pair<uint16_t, uint16_t> colours[]
            = { { A2RGB(10, 3, 2), A2RGB(31, 14, 3) }, { A2RGB(3, 6, 12), A2RGB(22, 28, 31) },
                  { A2RGB(6, 4, 12), A2RGB(30, 30, 10) }, { A2RGB(3, 10, 4), A2RGB(26, 31, 24) },
                  { A2RGB(4, 9, 9), A2RGB(20, 30, 26) }, { A2RGB(8, 6, 3), A2RGB(29, 24, 12) } };
        std::vector<TLibraryImage> images;
        int32_t kind = 0;
        for (const auto& [back, glow] : colours)
            images.push_back(MagicIcon(back, glow, kind++).ToImage(0, 0));
        return images;
    }

    // ---- Weather ----

    std::vector<TLibraryImage> Rain()
    {
        // Image 0 is the falling drop and images 1 to 3 are the splash as it widens.
        std::vector<TLibraryImage> images;
        TDemoCanvas drop(3, 14);
        drop.Line(2, 0, 0, 13, A2RGB(20, 22, 26));
        images.push_back(drop.ToImage(0, 0));
        for (int32_t r = 1; r <= 3; ++r) {
            TDemoCanvas splash(16, 8);
            // The frame grows around (8, 4), from 4 x 2 to 12 x 6. The offset of (-8, -4) matches
            // that centre, so the splash spreads without shifting.
            splash.Frame(8 - r * 2, 4 - r, r * 4, r * 2, A2RGB(20, 22, 26));
            images.push_back(splash.ToImage(-8, -4));
        }
        return images;
    }

    std::vector<TLibraryImage> Snow()
    {
        std::vector<TLibraryImage> images;
        // The largest flake comes first, with radii 2, 1 and 0. All three share the centre (3, 3)
        // and the matching offset, so changing size does not move a flake.
        for (int32_t r = 2; r >= 0; --r) {
            TDemoCanvas flake(6, 6);
            flake.FillEllipse(3, 3, r, r, A2RGB(30, 30, 31));
            images.push_back(flake.ToImage(-3, -3));
        }
        return images;
    }

} // namespace

// Every name is written regardless of earlier failures. Only the item icons go into an 8-bit
// palette library; the magic icons and the weather are stored as 16-bit colour.
void WriteDemoPictures(TDemoFiles& files)
{
    WriteBackdrop(files, "0.brv", LogonBackdrop());
    WriteBackdrop(files, "1.brv", SelectionBackdrop());
    WriteBackdrop(files, "Warning.brv", IntroBackdrop());
    files.Library("item.brv", Items(), TImageLibraryKind::Palette8);
    files.Library("newmagic.brv", Magic(), TImageLibraryKind::Color16);
    files.Library("ect/rain.brv", Rain(), TImageLibraryKind::Color16);
    files.Library("ect/snow.brv", Snow(), TImageLibraryKind::Color16);
}

} // namespace kesto
