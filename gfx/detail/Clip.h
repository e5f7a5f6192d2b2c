// The clip frame shared by every image-to-image draw.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

/// Marks a row loop that the compiler vectorises: on x86-64 it is built twice, for AVX2 and for the
/// baseline, and the running processor picks one at load time.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define KESTO_VECTOR_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KESTO_VECTOR_LOOP
#endif

namespace kesto::detail {

/// A run of pixels in two images: `Width` x `Height` pixels from (DstX, DstY) in the destination and
/// (SrcX, SrcY) in the source.
struct TClip {
    int32_t DstX, DstY, SrcX, SrcY, Width, Height;
};

/// The part of a srcWidth x srcHeight source placed at (x, y) that lies on a dstWidth x dstHeight
/// destination, or nothing when they do not meet. Computed in 64 bits so that no position overflows.
inline std::optional<TClip> ClipDraw(
    int32_t dstWidth, int32_t dstHeight, int32_t srcWidth, int32_t srcHeight, int32_t x, int32_t y)
{
    int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(int64_t { x } + srcWidth, dstWidth);
    int64_t bottom = std::min<int64_t>(int64_t { y } + srcHeight, dstHeight);
    if (left >= right || top >= bottom)
        return std::nullopt;
    return TClip { static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left - x),
        static_cast<int32_t>(top - y), static_cast<int32_t>(right - left),
        static_cast<int32_t>(bottom - top) };
}

/// Calls rowFn(dstRow, srcRow, count, dstY) for every row of the clip; rows start at the clip's columns.
template <class TDst, class TSrc, class TRowFn>
void ForEachRow(const TClip& clip, TDst* dst, int32_t dstStride, TSrc* src, int32_t srcStride, TRowFn&& rowFn)
{
    for (int32_t row = 0; row < clip.Height; ++row) {
        TDst* d = dst + static_cast<ptrdiff_t>(clip.DstY + row) * dstStride + clip.DstX;
        TSrc* s = src + static_cast<ptrdiff_t>(clip.SrcY + row) * srcStride + clip.SrcX;
        rowFn(d, s, clip.Width, clip.DstY + row);
    }
}

} // namespace kesto::detail
