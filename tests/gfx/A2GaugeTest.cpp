// Gauges and progress bars: the filled width and its rounding, range checks, and pictures cut at the value.
#include "gfx/A2Gauge.h"

#include "platform/Errors.h"
#include "tests/gfx/SkinnedForms.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2GaugeKind,       .Name = "GgLife", .Left = 2, .Top = 2,  .Width = 42, .Height = 4 },
        { .Kind = &kA2ProgressBarKind, .Name = "PbLoad", .Left = 2, .Top = 10, .Width = 40, .Height = 6 },
    };
    // clang-format on

    constexpr uint16_t kFore = ColorToA2(0x0000FF);
    constexpr uint16_t kBar = ColorToA2(0x00FF00);

    // Builds one window with a gauge and a progress bar, ready to draw. It does not derive from
    // testing::Test, so it can be combined with either Test or TestWithParam; the latter already
    // contains Test, and a second copy would make the base ambiguous.
    class A2GaugeHost : public test::TSkinnedHost {
    protected:
        A2GaugeHost()
            : Form(MakeForm("FrmGauge", { 0, 0, 60, 20 }, kLayout))
            , Gauge(Bind<TA2Gauge>(Form, "GgLife"))
            , Bar(Bind<TA2ProgressBar>(Form, "PbLoad"))
        {
            Form.A2Form->Loaded();
            Gauge.SetForeColor(0x0000FF);
        }

        /// The filled columns of the gauge's first row.
        int Filled() const
        {
            // One row is enough, since the fill is measured in columns. Matching pixels are
            // counted wherever they stand in the row.
            const TA2Image& image = Gauge.GaugeImage();
            int filled = 0;
            for (int32_t x = 0; x < image.Width(); ++x)
                filled += image.Pixel(x, 0) == kFore ? 1 : 0;
            return filled;
        }

        // Members are initialised in the order they are declared. Form has to stay first because
        // the other two are looked up in it.
        test::TSkinnedForm& Form;
        TA2Gauge& Gauge;
        TA2ProgressBar& Bar;
    };

    // Min and Max default to 0 and 100, so a case names a bound just when it needs another one.
    struct TFillRow {
        std::string Name;
        int32_t Min = 0;
        int32_t Max = 100;
        int32_t Progress = 0;
        int Filled = 0;
    };

    class A2GaugeFillTest : public A2GaugeHost, public testing::TestWithParam<TFillRow> { };

    TEST_P(A2GaugeFillTest, FillsTheRoundedShareOfTheWidth)
    {
        const TFillRow& row = GetParam();
        // The bounds go in before the progress, which is held within them: 2500 set while the
        // maximum is still 100 would be cut to 100.
        Gauge.SetMaxValue(row.Max);
        Gauge.SetMinValue(row.Min);
        Gauge.SetProgress(row.Progress);
        Gauge.DrawToForm();
        // The width is 42 * progress / range, with halves going to the even number: 42 * 2500 /
        // 10000 = 10.5 gives 10, and 42 * 23 / 84 = 11.5 gives 12. A progress of 1 in 10000 comes
        // to 0.0042 but still shows one column.
        EXPECT_EQ(Filled(), row.Filled);
    }

    // The gauge is 42 pixels wide.
    INSTANTIATE_TEST_SUITE_P(A2Gauge, A2GaugeFillTest,
        testing::Values(
            TFillRow { .Name = "HalfRoundsDownToEven", .Max = 10000, .Progress = 2500, .Filled = 10 },
            TFillRow { .Name = "HalfRoundsUpToEven", .Max = 84, .Progress = 23, .Filled = 12 },
            TFillRow { .Name = "Empty", .Progress = 0, .Filled = 0 },
            TFillRow { .Name = "TinyShowsOneColumn", .Max = 10000, .Progress = 1, .Filled = 1 },
            TFillRow { .Name = "Full", .Progress = 100, .Filled = 42 },
            TFillRow { .Name = "EmptyRangeFills", .Min = 50, .Max = 50, .Progress = 50, .Filled = 42 }),
        test::RowName());

    class A2GaugeTest : public A2GaugeHost, public testing::Test { };

    TEST_F(A2GaugeTest, RangeSettersRefuseCrossingAndMoveTheProgress)
    {
        Gauge.SetProgress(80);
        try {
            // The maximum is 100, so 101 would cross it.
            Gauge.SetMinValue(101);
            ADD_FAILURE() << "no exception";
        } catch (const EKesto& error) {
            EXPECT_STREQ(error.what(), "Value must be between -2147483647 and 99");
        }
        try {
            Gauge.SetMaxValue(-1);
            ADD_FAILURE() << "no exception";
        } catch (const EKesto& error) {
            EXPECT_STREQ(error.what(), "Value must be between 1 and 2147483647");
        }
        // A refused setter leaves both bounds as they were.
        EXPECT_EQ(Gauge.MinValue(), 0);
        EXPECT_EQ(Gauge.MaxValue(), 100);
        Gauge.SetMaxValue(50);
        // Lowering the maximum below the progress pulls it down with it, from 80 to 50.
        EXPECT_EQ(Gauge.Progress(), 50);
        // Equal bounds are accepted and make an empty range. It counts as 0 % done here, although
        // the gauge draws such a range full.
        Gauge.SetMinValue(50);
        EXPECT_EQ(Gauge.PercentDone(), 0) << "an empty range is 0 % done";
        Gauge.SetMaxValue(60);
        Gauge.SetProgress(1000);
        // Progress past the maximum is cut to it without an exception, unlike a bound that crosses
        // the other.
        EXPECT_EQ(Gauge.Progress(), 60);
        EXPECT_EQ(Gauge.PercentDone(), 100);
    }

    TEST_F(A2GaugeTest, ImageFollowsTheControlsSize)
    {
        Gauge.SetProgress(50);
        Gauge.SetWidth(20);
        Gauge.DrawToForm();
        EXPECT_EQ(Gauge.GaugeImage().Width(), 20);
        // Half of the new width of 20. An image still 42 wide would show 21.
        EXPECT_EQ(Filled(), 10);
        // The gauge's left is 2, so column 12 of the window is the first unfilled one, in the
        // white behind the fill.
        EXPECT_EQ(Form.A2Form->Surface().Pixel(2 + 10, 2), ColorToA2(0xFFFFFF));
    }

    struct TBarRow {
        std::string Name;
        int32_t Value = 0;
        int32_t Max = 100;
        int Shown = 0;
    };

    class A2ProgressBarTest : public A2GaugeHost, public testing::TestWithParam<TBarRow> { };

    TEST_P(A2ProgressBarTest, ShowsThePictureCutAtTheValue)
    {
        const TBarRow& row = GetParam();
        TBitmap picture(40, 6, TPixelFormat::Pf16bit);
        // One solid colour lets the visible part be measured by counting pixels.
        std::fill(picture.Pixels16().begin(), picture.Pixels16().end(), kBar);
        Bar.SetPicture(&picture);
        Bar.SetMaxValue(row.Max);
        Bar.SetValue(row.Value);
        Bar.DrawToForm();
        const TA2Image& surface = Form.A2Form->Surface();
        // The whole surface is counted, so green outside the bar would fail the test as well. A
        // quarter shows 40 * 25 / 100 = 10 columns of 6 pixels, which is 60.
        EXPECT_EQ(std::count(surface.Bits().begin(), surface.Bits().end(), kBar), row.Shown * 6);
    }

    INSTANTIATE_TEST_SUITE_P(A2ProgressBar, A2ProgressBarTest,
        testing::Values(TBarRow { .Name = "Full", .Value = 100, .Shown = 40 },
            TBarRow { .Name = "Empty", .Value = 0, .Shown = 0 },
            TBarRow { .Name = "Quarter", .Value = 25, .Shown = 10 },
            TBarRow { .Name = "PastTheMaximumStopsAtTheEdge", .Value = 300, .Shown = 40 },
            TBarRow { .Name = "NoMaximumDrawsNothing", .Value = 5, .Max = 0, .Shown = 0 }),
        test::RowName());

} // namespace
} // namespace kesto
