// The blit family of TA2Image: every image-to-image draw, clipped to the destination.
#include "gfx/A2Img.h"

#include "gfx/XDib.h"
#include "gfx/detail/Clip.h"

#include <algorithm>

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

        uint16_t operator()(uint16_t s) const
        {
            uint32_t r, g, b;
            A2SplitRGB(s, r, g, b);
            if (r != 0 || b != 0)
                return s;
            uint32_t k = g + 1;
            auto channel = [k, this](uint32_t c) { return std::min<uint32_t>(((k * c) >> 5) + Bright, 31); };
            uint16_t tinted = A2RGB(channel(R), channel(G), channel(B));
            return tinted != 0 ? tinted : 1;
        }
    };

    uint32_t LightenChannel(uint32_t d, uint32_t s, int64_t k)
    {
        if (s <= d)
            return d;
        // Floor division of a negative product: the shift rounds toward minus infinity.
        return static_cast<uint32_t>(int64_t { s } + ((int64_t { d } - s) * k >> 16));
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
    if (trans)
        BlitRows(*this, *image, x, y, CopyOpaquePixels);
    else
        BlitRows(*this, *image, x, y, CopyRow);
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
    TTint tint { 0, 0, 0, static_cast<uint32_t>(std::max(bright, 0)) };
    A2SplitRGB(color, tint.R, tint.G, tint.B);
    uint32_t key = image->TransparentColor();
    BlitRows(*this, *image, x, y, [&tint, key](uint16_t* d, const uint16_t* s, int32_t n, int32_t) {
        for (int32_t i = 0; i < n; ++i)
            if (s[i] != key)
                d[i] = tint(s[i]);
    });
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
    BlitRows(
        *this, *image, x, y, [key, shadeColor, &table](uint16_t* d, const uint16_t* s, int32_t n, int32_t) {
            for (int32_t i = 0; i < n; ++i) {
                if (s[i] == key)
                    continue;
                d[i] = s[i] == shadeColor ? table[d[i]] : s[i];
            }
        });
}

void TA2Image::DrawImageLighten(const TA2Image* image, int32_t x, int32_t y, int32_t percent)
{
    if (image == nullptr)
        return;
    int64_t k = int64_t { std::clamp(percent, 0, 100) } * 65536 / 100;
    uint32_t key = image->TransparentColor();
    BlitRows(*this, *image, x, y, [key, k](uint16_t* d, const uint16_t* s, int32_t n, int32_t) {
        for (int32_t i = 0; i < n; ++i) {
            if (s[i] == key || s[i] == kA2ShadowMarker)
                continue;
            uint32_t dr, dg, db, sr, sg, sb;
            A2SplitRGB(d[i], dr, dg, db);
            A2SplitRGB(s[i], sr, sg, sb);
            d[i] = A2RGB(LightenChannel(dr, sr, k), LightenChannel(dg, sg, k), LightenChannel(db, sb, k));
        }
    });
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
