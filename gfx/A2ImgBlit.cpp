// The blit family of TA2Image: every image-to-image draw, clipped to the destination.
#include "gfx/A2Img.h"

#include "gfx/XDib.h"
#include "gfx/detail/Clip.h"
#include "gfx/detail/OpaqueRuns.h"

#include <algorithm>
#include <cstring>

namespace kesto {

namespace {

    /// Runs rowFn(dstRow, srcRow, count, dstY) over the part of a source placed at (x, y) that lies on dest.
    template <class TRowFn>
    void BlitRows(TA2Image& dest, std::span<const uint16_t> bits, int32_t width, int32_t height, int32_t x,
        int32_t y, TRowFn&& rowFn)
    {
        auto clip = detail::ClipDraw(dest.Width(), dest.Height(), width, height, x, y);
        if (clip)
            detail::ForEachRow(*clip, dest.Bits().data(), dest.Width(), bits.data(), width, rowFn);
    }

    template <class TRowFn>
    void BlitRows(TA2Image& dest, const TA2Image& source, int32_t x, int32_t y, TRowFn&& rowFn)
    {
        BlitRows(dest, source.Bits(), source.Width(), source.Height(), x, y, rowFn);
    }

    /// Hands the clip and the source's prepared runs of non-zero pixels to
    /// draw(clip, runs, dst, dstStride, src, srcStride); false (and nothing drawn) when it has none.
    template <class TDrawFn>
    bool BlitRuns(TA2Image& dest, const TA2Image& source, int32_t x, int32_t y, TDrawFn&& draw)
    {
        // Taking the destination's pixels first drops its own runs, so drawing an image onto itself
        // finds none and takes the per-pixel path.
        uint16_t* pixels = dest.Bits().data();
        const detail::TOpaqueRuns* runs = source.OpaqueRuns();
        if (runs == nullptr)
            return false;
        auto clip = detail::ClipDraw(dest.Width(), dest.Height(), source.Width(), source.Height(), x, y);
        if (clip)
            draw(*clip, *runs, pixels, dest.Width(), source.Bits().data(), source.Width());
        return true;
    }

    /// BlitRuns with a function called for every clipped run.
    template <class TRunFn>
    bool BlitEachRun(TA2Image& dest, const TA2Image& source, int32_t x, int32_t y, TRunFn&& runFn)
    {
        return BlitRuns(dest, source, x, y, [&runFn](auto&&... args) { detail::ForEachRun(args..., runFn); });
    }

    /// Copies whole runs of a prepared source.
    void CopyRuns(const detail::TClip& clip, const detail::TOpaqueRuns& runs, uint16_t* dst,
        int32_t dstStride, const uint16_t* src, int32_t srcStride)
    {
        detail::ForEachRun(clip, runs, dst, dstStride, src, srcStride,
            [](uint16_t* d, const uint16_t* s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(n) * 2); });
    }

    void CopyRow(uint16_t* d, const uint16_t* s, int32_t n, int32_t) { std::copy_n(s, n, d); }

    KESTO_VECTOR_LOOP void CopyOpaquePixels(uint16_t* d, const uint16_t* s, int32_t n, int32_t)
    {
        for (int32_t i = 0; i < n; ++i)
            d[i] = s[i] != 0 ? s[i] : d[i];
    }

    KESTO_VECTOR_LOOP void FillOpaquePixels(uint16_t* d, const uint16_t* s, int32_t n, uint16_t color)
    {
        for (int32_t i = 0; i < n; ++i)
            d[i] = s[i] != 0 ? color : d[i];
    }

    struct TTint {
        uint32_t R, G, B, Bright;
    };

    // Written without branches so that the compiler can vectorise it: the tinted colour is computed for
    // every pixel and then selected.
    KESTO_VECTOR_LOOP void TintRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t key, TTint tint)
    {
        for (int32_t i = 0; i < n; ++i) {
            uint32_t c = s[i];
            uint32_t k = ((c >> 5) & 31) + 1;
            uint32_t r = std::min<uint32_t>(((k * tint.R) >> 5) + tint.Bright, 31);
            uint32_t g = std::min<uint32_t>(((k * tint.G) >> 5) + tint.Bright, 31);
            uint32_t b = std::min<uint32_t>(((k * tint.B) >> 5) + tint.Bright, 31);
            uint32_t tinted = r << 10 | g << 5 | b;
            tinted = tinted != 0 ? tinted : 1;
            // Red or blue marks a detail pixel that keeps its colour.
            uint32_t out = (c & 0x7C1F) != 0 ? c : tinted;
            d[i] = static_cast<uint16_t>(c != key ? out : d[i]);
        }
    }

    void ShadeRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t key, uint16_t shadeColor,
        const TDarkenTable& table)
    {
        // Without branches: the shaded colour is looked up for every pixel and then selected.
        for (int32_t i = 0; i < n; ++i) {
            uint16_t c = s[i], o = d[i], shaded = table[o];
            d[i] = c == key ? o : c == shadeColor ? shaded : c;
        }
    }

    /// s + floor((d - s) * k / 65536) where the source channel is the lighter, else d.
    inline int32_t LightenChannel(int32_t d, int32_t s, int32_t k)
    {
        // The arithmetic shift of a negative product rounds toward minus infinity, as floor does.
        return s > d ? s + (((d - s) * k) >> 16) : d;
    }

    KESTO_VECTOR_LOOP void LightenRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t key, int32_t k)
    {
        for (int32_t i = 0; i < n; ++i) {
            int32_t c = s[i], o = d[i];
            int32_t r = LightenChannel((o >> 10) & 31, (c >> 10) & 31, k);
            int32_t g = LightenChannel((o >> 5) & 31, (c >> 5) & 31, k);
            int32_t b = LightenChannel(o & 31, c & 31, k);
            bool skip = static_cast<uint32_t>(c) == key || c == kA2ShadowMarker;
            d[i] = static_cast<uint16_t>(skip ? o : (r << 10 | g << 5 | b));
        }
    }

    uint16_t BlendPixel(uint16_t d, uint16_t s, const TBlendTable& table)
    {
        uint32_t dr, dg, db, sr, sg, sb;
        A2SplitRGB(d, dr, dg, db);
        A2SplitRGB(s, sr, sg, sb);
        return A2RGB(table[dr * 32 + sr], table[dg * 32 + sg], table[db * 32 + sb]);
    }

} // namespace

void TA2Image::GetImage(TA2Image* dest, int32_t x, int32_t y) const
{
    if (dest == nullptr)
        return;
    auto clip = detail::ClipDraw(FWidth, FHeight, dest->Width(), dest->Height(), x, y);
    if (!clip)
        return;
    // The same frame as a draw, walked the other way: this image is read at the clip's destination side.
    detail::ForEachRow(*clip, FBits.data(), FWidth, dest->Bits().data(), dest->Width(),
        [](const uint16_t* own, uint16_t* out, int32_t n, int32_t) { std::copy_n(own, n, out); });
}

void TA2Image::DrawImage(const TA2Image* image, int32_t x, int32_t y, bool trans)
{
    if (image == nullptr)
        return;
    if (!trans)
        BlitRows(*this, *image, x, y, CopyRow);
    else if (!BlitRuns(*this, *image, x, y, CopyRuns))
        BlitRows(*this, *image, x, y, CopyOpaquePixels);
}

void TA2Image::DrawImageColor(const TA2Image* image, int32_t x, int32_t y, uint16_t color)
{
    if (image == nullptr)
        return;
    BlitRows(*this, *image, x, y,
        [color](uint16_t* d, const uint16_t* s, int32_t n, int32_t) { FillOpaquePixels(d, s, n, color); });
}

void TA2Image::DrawImageTint(const TA2Image* image, int32_t x, int32_t y, uint16_t color, int32_t bright)
{
    if (image == nullptr)
        return;
    TTint tint { 0, 0, 0, static_cast<uint32_t>(std::clamp(bright, 0, 31)) };
    A2SplitRGB(color, tint.R, tint.G, tint.B);
    uint32_t key = image->TransparentColor();
    auto row = [tint, key](uint16_t* d, const uint16_t* s, int32_t n) { TintRow(d, s, n, key, tint); };
    // The runs hold the non-zero pixels, which are all there is to draw when the key colour is 0.
    if (key != 0 || !BlitEachRun(*this, *image, x, y, row))
        BlitRows(*this, *image, x, y,
            [&row](uint16_t* d, const uint16_t* s, int32_t n, int32_t) { row(d, s, n); });
}

void TA2Image::DrawImageDither(const TA2Image* image, int32_t x, int32_t y, int32_t level, bool trans)
{
    if (image == nullptr)
        return;
    if (level == 0) {
        DrawImage(image, x, y, trans);
        return;
    }
    if (level < 1 || level > 3)
        return;
    int32_t step = 1 << level;
    // The walk starts one column in for step 4 only.
    int32_t lead = step == 4 ? 1 : 0;
    BlitRows(*this, *image, x, y, [step, lead](uint16_t* d, const uint16_t* s, int32_t n, int32_t row) {
        if (row % step != 0)
            return;
        int32_t first = lead + (row % (2 * step) == 0 ? step / 2 : 0);
        int32_t count = (n - 1) / step;
        for (int32_t k = 0, i = first; k < count && i < n; ++k, i += step)
            d[i] = s[i];
    });
}

void TA2Image::DrawImageShade(
    const TA2Image* image, int32_t x, int32_t y, uint16_t shadeColor, const TDarkenTable& table)
{
    if (image == nullptr)
        return;
    uint32_t key = image->TransparentColor();
    auto row = [key, shadeColor, &table](
                   uint16_t* d, const uint16_t* s, int32_t n) { ShadeRow(d, s, n, key, shadeColor, table); };
    if (key != 0 || !BlitEachRun(*this, *image, x, y, row))
        BlitRows(*this, *image, x, y,
            [&row](uint16_t* d, const uint16_t* s, int32_t n, int32_t) { row(d, s, n); });
}

void TA2Image::DrawImageLighten(const TA2Image* image, int32_t x, int32_t y, int32_t percent)
{
    if (image == nullptr)
        return;
    int32_t k = std::clamp(percent, 0, 100) * 65536 / 100;
    uint32_t key = image->TransparentColor();
    BlitRows(*this, *image, x, y,
        [key, k](uint16_t* d, const uint16_t* s, int32_t n, int32_t) { LightenRow(d, s, n, key, k); });
}

void TA2Image::DrawImageShift(const TA2Image* image, int32_t x, int32_t y, int32_t shift, uint16_t add)
{
    if (image == nullptr)
        return;
    uint32_t key = image->TransparentColor();
    int32_t width = FWidth;
    uint16_t* bits = FBits.data();
    BlitRows(*this, *image, x, y, [=](uint16_t* d, const uint16_t* s, int32_t n, int32_t row) {
        const uint16_t* line = bits + static_cast<ptrdiff_t>(row) * width;
        int64_t column = d - line;
        for (int32_t i = 0; i < n; ++i) {
            int64_t from = column + i + shift;
            if (s[i] == key || s[i] == kA2ShadowMarker || from < 0 || from >= width)
                continue;
            d[i] = static_cast<uint16_t>(line[from] + add);
        }
    });
}

void TA2Image::DrawDibBlend(const TXDib* dib, int32_t x, int32_t y, const TBlendTable& table)
{
    if (dib == nullptr)
        return;
    BlitRows(*this, dib->Bits(), dib->Width(), dib->Height(), x, y,
        [&table](uint16_t* d, const uint16_t* s, int32_t n, int32_t) {
            for (int32_t i = 0; i < n; ++i)
                if (s[i] != 0)
                    d[i] = BlendPixel(d[i], s[i], table);
        });
}

void TA2Image::DrawDibShade(const TXDib* dib, int32_t x, int32_t y, bool darken)
{
    if (dib == nullptr)
        return;
    if (!darken) {
        BlitRows(*this, dib->Bits(), dib->Width(), dib->Height(), x, y, CopyOpaquePixels);
        return;
    }
    const TDarkenTable& table = A2Tables().DarkenTable;
    BlitRows(*this, dib->Bits(), dib->Width(), dib->Height(), x, y,
        [&table](uint16_t* d, const uint16_t* s, int32_t n, int32_t) {
            for (int32_t i = 0; i < n; ++i)
                if (s[i] != 0)
                    d[i] = table[d[i]];
        });
}

} // namespace kesto
