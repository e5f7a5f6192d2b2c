// Text drawing: a chat line stamped glyph by glyph against stamping the same line as one picture, and the
// transfer bitmap against copying the same rows.
#include "gfx/A2Font.h"
#include "gfx/A2Text.h"
#include "gfx/A2TextBitmap.h"
#include "platform/Big5.h"
#include "platform/FontService.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using namespace kesto;
using namespace kesto::literals;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

/// The glyph cache over the system's fonts, with the glyphs of the line already made.
struct TTextBench {
    TFontService Service;
    TFontServiceGlyphs Glyphs { Service };
    TA2FontClass Fonts { Glyphs };
    std::string Line = "[Kesto] "_big5 + "武林高手：今晚八點在客棧門口集合，"_big5 + "HP 1200/3000 gG";
    TA2Image Frame { kFrameWidth, kFrameHeight, 0, 0 };

    TTextBench() { A2TextWidth(Fonts, Line); }
};

void BM_DrawImageColorWholeLine(benchmark::State& state)
{
    TTextBench bench;
    TA2Image line(A2TextWidth(bench.Fonts, bench.Line), A2TextHeight(bench.Fonts, bench.Line), 0, 0);
    A2TextOut(bench.Fonts, line, 0, 0, bench.Line, A2RGB(31, 31, 31));
    for (auto _ : state) {
        bench.Frame.DrawImageColor(&line, 10, 400, A2RGB(31, 31, 0));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(line.Width()) + " x " + std::to_string(line.Height()));
}
BENCHMARK(BM_DrawImageColorWholeLine);

void BM_A2TextOutLine(benchmark::State& state)
{
    TTextBench bench;
    if (!bench.Service.Available()) {
        state.SkipWithError("no fonts");
        return;
    }
    for (auto _ : state) {
        A2TextOut(bench.Fonts, bench.Frame, 10, 400, bench.Line, A2RGB(31, 31, 0));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(CharCount(bench.Line)) + " characters");
}
BENCHMARK(BM_A2TextOutLine);

void BM_A2TextWidthLine(benchmark::State& state)
{
    TTextBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(A2TextWidth(bench.Fonts, bench.Line));
}
BENCHMARK(BM_A2TextWidthLine);

// Labels measure their captions in the interface font every frame.
void BM_FormTextWidthLine(benchmark::State& state)
{
    TTextBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormTextWidth(bench.Fonts, bench.Line));
}
BENCHMARK(BM_FormTextWidthLine);

/// A label's part of the transfer bitmap: 160 x 16.
constexpr int kLabelWidth = 160;
constexpr int kLabelHeight = 16;

void BM_MemcpyLabelRows(benchmark::State& state)
{
    TTextBench bench;
    TA2TextBitmap transfer(bench.Fonts);
    const uint16_t* from = transfer.TextBitmapCanvas().Bitmap().Pixels16().data();
    for (auto _ : state) {
        for (int y = 0; y < kLabelHeight; ++y)
            std::memcpy(&bench.Frame.Bits()[static_cast<size_t>((100 + y) * kFrameWidth + 100)],
                from + static_cast<size_t>(y * TA2TextBitmap::kWidth), kLabelWidth * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyLabelRows);

void BM_DrawTextBitmapLabel(benchmark::State& state)
{
    TTextBench bench;
    TA2TextBitmap transfer(bench.Fonts);
    for (auto _ : state) {
        transfer.DrawTextBitmap(bench.Frame, 100, 100, kLabelWidth, kLabelHeight, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTextBitmapLabel);

} // namespace
