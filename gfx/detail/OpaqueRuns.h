// The runs of non-zero pixels of an image's rows, which transparent draws copy whole.
#pragma once

#include "gfx/detail/Clip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kesto::detail {

struct TRun {
    int32_t Start;
    int32_t Length;
};

/// Runs of row y are Runs[RowFirst[y]] .. Runs[RowFirst[y + 1] - 1], left to right.
struct TOpaqueRuns {
    std::vector<uint32_t> RowFirst;
    std::vector<TRun> Runs;
};

/// Calls runFn(dstPixel, srcPixel, count) for every part of a non-zero run that lies in the clip.
template <class TRunFn>
void ForEachRun(const TClip& clip, const TOpaqueRuns& runs, uint16_t* dst, int32_t dstStride,
    const uint16_t* src, int32_t srcStride, TRunFn&& runFn)
{
    int32_t clipLeft = clip.SrcX, clipRight = clip.SrcX + clip.Width;
    for (int32_t row = 0; row < clip.Height; ++row) {
        int32_t sy = clip.SrcY + row;
        uint16_t* d = dst + static_cast<ptrdiff_t>(clip.DstY + row) * dstStride + clip.DstX - clip.SrcX;
        const uint16_t* s = src + static_cast<ptrdiff_t>(sy) * srcStride;
        for (uint32_t r = runs.RowFirst[static_cast<size_t>(sy)];
             r < runs.RowFirst[static_cast<size_t>(sy) + 1]; ++r) {
            int32_t left = std::max(runs.Runs[r].Start, clipLeft);
            int32_t right = std::min(runs.Runs[r].Start + runs.Runs[r].Length, clipRight);
            if (left < right)
                runFn(d + left, s + left, right - left);
        }
    }
}

} // namespace kesto::detail
