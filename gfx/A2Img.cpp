// TA2Image: life cycle, geometry, fills and conversions from and to bitmaps (the blits are in A2ImgBlit.cpp).
#include "gfx/A2Img.h"

#include "gfx/Bmp8.h"
#include "gfx/detail/Clip.h"
#include "gfx/detail/OpaqueRuns.h"
#include "platform/Errors.h"

#include <algorithm>
#include <memory>
#include <new>

namespace kesto {

namespace {

    /// Larger pictures than this (8192 x 8192) are refused as allocation failures: no file or caller
    /// of the client needs one, and a lying size field must not reserve gigabytes.
    constexpr int64_t kMaxPixels = int64_t { 1 } << 26;

    constexpr const char* kBitsFailure = "TA2Image: GemMem Failed for Bits";

    // The sum is made in 64 bits so a width near the int32_t limit does not overflow. 5 gives 8
    // and 8 stays 8; a result of 2^31 turns negative in the cast, and Allocate refuses it.
    int32_t RoundUpTo4(int32_t width) { return static_cast<int32_t>((int64_t { width } + 3) / 4 * 4); }

    // Both corners are inclusive, so the width is MaxX - MinX + 1.
    struct TScanBox {
        int32_t MinX, MinY, MaxX, MaxY;
        bool Found() const { return MinX <= MaxX; }
    };

    template <class TPred> TScanBox ScanBox(const TA2Image& image, TPred&& marked)
    {
        // Starting inverted makes the first hit set all four sides: in an 8 x 4 image { 8, 4, -1,
        // -1 } becomes { 3, 2, 3, 2 } after a hit at (3, 2). Without a hit MinX stays above MaxX,
        // which Found reports.
        TScanBox box { image.Width(), image.Height(), -1, -1 };
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                if (marked(image.Pixel(x, y))) {
                    box = { std::min(box.MinX, x), std::min(box.MinY, y), std::max(box.MaxX, x),
                        std::max(box.MaxY, y) };
                }
        return box;
    }

    /// Runs shorter than this on average make a run table slower than testing every pixel.
    constexpr size_t kMinAverageRun = 16;

    /// A 5-bit-channel colour as the presenter's 0x00RRGGBB, for every colour value.
    const std::array<uint32_t, 65536>& XrgbTable()
    {
        static const auto table = [] {
            // The table takes 256 KiB, so it is built on the heap rather than the stack, once, at
            // the first call.
            auto built = std::make_unique<std::array<uint32_t, 65536>>();
            for (uint32_t c = 0; c < 65536; ++c) {
                uint32_t r, g, b;
                A2SplitRGB(static_cast<uint16_t>(c), r, g, b);
                // Repeating the top bits in the low ones spans the full 8-bit range: 31 gives 248
                // | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
                auto widen = [](uint32_t v) { return (v << 3) | (v >> 2); };
                (*built)[c] = widen(r) << 16 | widen(g) << 8 | widen(b);
            }
            return built;
        }();
        return *table;
    }

    // Keeps the top 5 bits of each 8-bit channel and ignores the highest byte: 0xFF8000 gives the
    // channels 31, 16, 0.
    uint16_t XrgbToA2(uint32_t c) { return A2RGB((c >> 19) & 31, (c >> 11) & 31, (c >> 3) & 31); }

} // namespace

TA2Image::TA2Image(int32_t width, int32_t height, int32_t px, int32_t py)
    : FPx(px)
    , FPy(py)
{
    SetSize(width, height);
}

uint16_t TA2Image::Pixel(int32_t x, int32_t y) const
{
    KESTO_ASSERT(x >= 0 && y >= 0 && x < FWidth && y < FHeight);
    return FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x)];
}

std::span<uint16_t> TA2Image::Bits()
{
    FRuns.reset();
    return FBits;
}

// Scans each row for stretches of non-zero pixels: the row 0 5 7 0 0 9 yields { 1, 2 } and { 5, 1
// } as start and length. The test is against 0, not the key colour.
void TA2Image::PrepareOpaqueRuns()
{
    // An image without pixels may still claim a huge height (0 x 2^31 from a damaged file): nothing to
    // index, and a row table for it would be gigabytes.
    if (FBits.empty()) {
        FRuns.reset();
        return;
    }
    auto runs = std::make_shared<detail::TOpaqueRuns>();
    runs->RowFirst.reserve(static_cast<size_t>(FHeight) + 1);
    for (int32_t y = 0; y < FHeight; ++y) {
        runs->RowFirst.push_back(static_cast<uint32_t>(runs->Runs.size()));
        const uint16_t* row = FBits.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth);
        for (int32_t x = 0; x < FWidth;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            int32_t start = x;
            while (x < FWidth && row[x] != 0)
                ++x;
            runs->Runs.push_back({ start, x - start });
        }
    }
    // The closing entry lets the runs of row y be found as RowFirst[y] up to RowFirst[y + 1], the
    // last row included; a blank row has two equal entries.
    runs->RowFirst.push_back(static_cast<uint32_t>(runs->Runs.size()));
    // A 64 x 32 image has 2048 pixels, so 128 runs are kept and 129 are not.
    if (runs->Runs.size() * kMinAverageRun <= FBits.size())
        FRuns = std::move(runs);
    else
        FRuns.reset();
}

void TA2Image::Allocate(int32_t width, int32_t height)
{
    // Refusing before anything is changed leaves the image as it was. A zero width passes with any
    // non-negative height.
    if (width < 0 || height < 0 || int64_t { width } * height > kMaxPixels)
        throw EKesto(kBitsFailure);
    FRuns.reset();
    try {
        FBits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        // Size and buffer must agree, as Pixel and the fills index by FWidth and FHeight.
        FBits.clear();
        FWidth = FHeight = 0;
        throw EKesto(kBitsFailure);
    }
    FWidth = width;
    FHeight = height;
}

// Right and Bottom are inclusive here, unlike the rectangle FillRect takes; an empty image gets -1
// for both.
void TA2Image::SetClipRect() { FClipRect = { 0, 0, FWidth - 1, FHeight - 1 }; }

void TA2Image::SetSize(int32_t width, int32_t height)
{
    // Tested before rounding, because RoundUpTo4 turns small negative widths such as -1 into 0,
    // which Allocate would accept.
    if (width < 0)
        throw EKesto(kBitsFailure);
    Allocate(RoundUpTo4(width), height);
    SetClipRect();
}

void TA2Image::Resize(int32_t width, int32_t height)
{
    // Allocate zeroes the pixels, so the samples have to come from a copy.
    TA2Image old = *this;
    Allocate(width, height);
    if (old.FWidth == 0 || old.FHeight == 0)
        return;
    // Each target position scales down to a source one: going from 4 to 8 columns, column 5 reads
    // 4 * 5 / 8 = 2. As i stays below FWidth, the result stays below the old width.
    for (int32_t j = 0; j < FHeight; ++j)
        for (int32_t i = 0; i < FWidth; ++i)
            FBits[static_cast<size_t>(j) * static_cast<size_t>(FWidth) + static_cast<size_t>(i)]
                = old.Pixel(static_cast<int32_t>(int64_t { old.FWidth } * i / FWidth),
                    static_cast<int32_t>(int64_t { old.FHeight } * j / FHeight));
    // Integer division rounds toward zero: Px -15 going from width 32 to 20 becomes -9.
    FPx = static_cast<int32_t>(int64_t { FPx } * FWidth / old.FWidth);
    FPy = static_cast<int32_t>(int64_t { FPy } * FHeight / old.FHeight);
}

// The copy shares the run table too. That table is const, and a change to either image resets only
// that image's own pointer.
void TA2Image::CopyTo(TA2Image& dest) const { dest = *this; }

void TA2Image::Crop()
{
    // Kept at 32 bits: a key above 0xFFFF matches no pixel, so the box then spans the whole image.
    uint32_t key = FTransparentColor;
    TScanBox box = ScanBox(*this, [key](uint16_t c) { return c != key; });
    if (!box.Found() || (box.MinX == box.MaxX && box.MinY == box.MaxY)) {
        Allocate(4, 4);
        return;
    }
    TA2Image old = *this;
    Allocate(RoundUpTo4(box.MaxX - box.MinX + 1), box.MaxY - box.MinY + 1);
    // The rounded width may reach past the old right edge, hence the second bound. With an old
    // width of 8 and a box from 3 to 7, the new width is 8 but only 5 columns are copied; the rest
    // stay 0.
    for (int32_t y = 0; y < FHeight; ++y)
        for (int32_t x = 0; x < FWidth && box.MinX + x < old.FWidth; ++x)
            FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x)]
                = old.Pixel(box.MinX + x, box.MinY + y);
    // Adding the corner to the offset keeps the remaining pixels where they were relative to the
    // anchor.
    FPx += box.MinX;
    FPy += box.MinY;
}

void TA2Image::TrimWidth()
{
    TScanBox box = ScanBox(*this, [](uint16_t c) { return c != 0; });
    if (box.Found()) {
        if (box.MinX > 1)
            --box.MinX;
        if (box.MaxX < FWidth - 1)
            ++box.MaxX;
    }
    if (!box.Found() || box.MaxX <= box.MinX) {
        Allocate(4, 4);
        SetClipRect();
        return;
    }
    TA2Image old = *this;
    // The width is exact here, not rounded to 4: ink in column 5 alone of a wide image gives the
    // box 4 to 6, width 3, and moves Px by 4. Rows are all kept, so Py stays.
    Allocate(box.MaxX - box.MinX + 1, old.FHeight);
    for (int32_t y = 0; y < FHeight; ++y)
        std::copy_n(&old.FBits[static_cast<size_t>(y) * static_cast<size_t>(old.FWidth)
                        + static_cast<size_t>(box.MinX)],
            FWidth, &FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth)]);
    FPx += box.MinX;
    SetClipRect();
}

void TA2Image::Clear(uint16_t color)
{
    auto bits = Bits();
    std::fill(bits.begin(), bits.end(), color);
}

void TA2Image::FillRect(const TRect& rect, uint16_t color)
{
    // After clipping, a rectangle that is inverted or wholly outside has left >= right or top >=
    // bottom, and the loops do nothing.
    int64_t left = std::max<int64_t>(rect.Left, 0), top = std::max<int64_t>(rect.Top, 0);
    int64_t right = std::min<int64_t>(rect.Right, FWidth), bottom = std::min<int64_t>(rect.Bottom, FHeight);
    FRuns.reset();
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            FBits[static_cast<size_t>(y * FWidth + x)] = color;
}

void TA2Image::HLine(int32_t x, int32_t y, int32_t length, uint16_t color)
{
    // On an image 8 wide, a line from x = 3 may have length 4 but not 5.
    if (x < 0 || y < 0 || y >= FHeight || int64_t { x } + length >= FWidth || length <= 0)
        return;
    FRuns.reset();
    std::fill_n(
        &FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x)], length, color);
}

void TA2Image::FillBox(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t color)
{
    // The column loop includes its end, so x = 2 and width = 3 write columns 2 to 5 and need an
    // image at least 6 wide.
    if (x < 0 || y < 0 || int64_t { x } + width >= FWidth || int64_t { y } + height >= FHeight)
        return;
    FRuns.reset();
    for (int32_t row = 0; row < height; ++row)
        for (int64_t column = 0; column <= width; ++column)
            FBits[static_cast<size_t>((int64_t { y } + row) * FWidth + x + column)] = color;
}

void TA2Image::LoadFromGraphic(const TBitmap& graphic)
{
    FTransparentColor = graphic.TransparentColor();
    try {
        // The exact width matters: the pixels are copied as one sequence, and rounded rows would
        // shift every row after the first.
        Allocate(graphic.Width(), graphic.Height());
        SetClipRect();
        // 32-bit pixels are reduced to 5 bits per channel; 16-bit ones only lose their top bit.
        if (graphic.PixelFormat() == TPixelFormat::Pf32bit)
            std::transform(graphic.Pixels32().begin(), graphic.Pixels32().end(), FBits.begin(), XrgbToA2);
        else
            std::transform(graphic.Pixels16().begin(), graphic.Pixels16().end(), FBits.begin(),
                [](uint16_t c) { return static_cast<uint16_t>(c & 0x7FFF); });
    } catch (const EKesto&) {
        // A size refused by Allocate leaves the old pixels in place, so the image is emptied
        // explicitly. The key colour taken above remains.
        FRuns.reset();
        FBits.clear();
        FWidth = FHeight = 0;
        SetClipRect();
    }
}

void TA2Image::LoadFromBmp8(TPathResolver& files, std::string_view fileName)
{
    TBmp8 picture = LoadBmp8(files, fileName);
    if (picture.Bits.empty())
        return;
    std::array<uint16_t, 256> palette;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = A2ConvertIndexed(picture.Colors[i].Red, picture.Colors[i].Green, picture.Colors[i].Blue);
    // The height is negated because picture.Height is taken as negative; a positive one would make
    // Allocate raise.
    Allocate(picture.Width, -picture.Height);
    SetClipRect();
    for (int32_t y = 0; y < FHeight; ++y) {
        // Source rows advance by RowLength and target rows by FWidth, so the two may differ in
        // padding.
        const uint8_t* row = &picture.Bits[static_cast<size_t>(y) * static_cast<size_t>(picture.RowLength)];
        uint16_t* out = &FBits[static_cast<size_t>(y) * static_cast<size_t>(FWidth)];
        for (int32_t x = 0; x < FWidth; ++x)
            out[x] = palette[row[x]];
    }
}

void A2DrawToCanvas(TCanvas& canvas, int32_t x, int32_t y, const TA2Image& image)
{
    TBitmap& bitmap = canvas.Bitmap();
    auto clip = detail::ClipDraw(bitmap.Width(), bitmap.Height(), image.Width(), image.Height(), x, y);
    if (!clip)
        return;
    // The formats match here, so rows are copied unchanged, zero pixels included; otherwise each
    // colour goes through the table.
    if (bitmap.PixelFormat() == TPixelFormat::Pf16bit) {
        detail::ForEachRow(*clip, bitmap.Pixels16().data(), bitmap.Width(), image.Bits().data(),
            image.Width(), [](uint16_t* d, const uint16_t* s, int32_t n, int32_t) { std::copy_n(s, n, d); });
        return;
    }
    const auto& table = XrgbTable();
    detail::ForEachRow(*clip, bitmap.Pixels32().data(), bitmap.Width(), image.Bits().data(), image.Width(),
        [&table](uint32_t* d, const uint16_t* s, int32_t n, int32_t) {
            for (int32_t i = 0; i < n; ++i)
                d[i] = table[s[i]];
        });
}

TBitmap MakeBitmapInfo(int32_t width, int32_t height, int32_t bitCount)
{
    // Multiplying in 64 bits keeps large sizes from overflowing before the limit is applied.
    if ((bitCount != 16 && bitCount != 32) || width < 0 || height < 0
        || int64_t { width } * height > kMaxPixels)
        throw EKesto("TNoryImage: Failed to allocate a DIB");
    try {
        return TBitmap(width, height, bitCount == 16 ? TPixelFormat::Pf16bit : TPixelFormat::Pf32bit);
    } catch (const std::bad_alloc&) {
        throw EKesto("TNoryImage: Failed to allocate a DIB");
    }
}

TA2Image CreateA2CellImage()
{
    // 32 is already a multiple of 4, so the constructor's rounding leaves the width alone.
    TA2Image cell(32, 24, -16, -12);
    cell.Clear(0x4210);
    return cell;
}

} // namespace kesto
