// Gauge bars and picture progress bars.
#include "gfx/A2Gauge.h"

#include "gfx/A2Color.h"
#include "platform/Errors.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kesto {

namespace {

    constexpr int32_t kGaugeSize = 100;
    constexpr int32_t kBarWidth = 100;
    constexpr int32_t kBarHeight = 20;

    // The bounds are 64-bit because callers pass MaxValue - 1 or MinValue + 1, which can fall just
    // outside the 32-bit range.
    [[noreturn]] void OutOfRange(int64_t low, int64_t high)
    {
        throw EKesto("Value must be between " + std::to_string(low) + " and " + std::to_string(high));
    }

    /// numerator / denominator (denominator > 0) rounded to the nearest integer, halves to even.
    int64_t RoundHalfEven(int64_t numerator, int64_t denominator)
    {
        // The doubled remainder is compared with the denominator, which avoids fractions. 5 / 2
        // leaves 2 with an exact half and stays at the even 2; 7 / 2 leaves 3 with an exact half
        // and goes up to 4. This holds for numerators of 0 or more.
        int64_t quotient = numerator / denominator;
        int64_t twice = 2 * (numerator % denominator);
        if (twice > denominator || (twice == denominator && quotient % 2 != 0))
            ++quotient;
        return quotient;
    }

} // namespace

TA2Gauge::TA2Gauge(TComponent& owner)
    : TControl(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
    SetBounds(Left(), Top(), kGaugeSize, kGaugeSize);
}

// The value is stored before UpdateImage runs, since the rebuild reads the fields. An unchanged
// value costs no rebuild.
template <class T> void TA2Gauge::Change(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    UpdateImage();
}

void TA2Gauge::SetKind(TGaugeKind kind) { Change(FKind, kind); }
void TA2Gauge::SetShowText(bool showText) { Change(FShowText, showText); }
void TA2Gauge::SetBorderStyle(TBorderStyle style) { Change(FBorderStyle, style); }
void TA2Gauge::SetForeColor(TColor color) { Change(FForeColor, color); }
void TA2Gauge::SetBackColor(TColor color) { Change(FBackColor, color); }

void TA2Gauge::SetMinValue(int32_t value)
{
    // The check comes before any field is written, so a refused value leaves the gauge as it was.
    // A value equal to MaxValue is accepted and makes the range empty.
    if (value > FMaxValue)
        OutOfRange(-std::numeric_limits<int32_t>::max(), int64_t { FMaxValue } - 1);
    // Progress is moved first because Change redraws the bar from it. If MinValue is unchanged,
    // Progress already lies at or above it, so skipping the redraw loses nothing.
    FProgress = std::max(FProgress, value);
    Change(FMinValue, value);
}

void TA2Gauge::SetMaxValue(int32_t value)
{
    if (value < FMinValue)
        OutOfRange(int64_t { FMinValue } + 1, std::numeric_limits<int32_t>::max());
    // Pulled down before Change for the same reason: the redraw must already see a Progress inside
    // the new range.
    FProgress = std::min(FProgress, value);
    Change(FMaxValue, value);
}

// The clamp needs MinValue <= MaxValue, which both limit setters enforce.
void TA2Gauge::SetProgress(int32_t value) { Change(FProgress, std::clamp(value, FMinValue, FMaxValue)); }

int32_t TA2Gauge::PercentDone() const
{
    // Widened to 64 bits, as the distance between two 32-bit limits may not fit in 32. With limits
    // 20 and 80, a Progress of 50 gives 30 * 100 / 60 = 50.
    int64_t range = int64_t { FMaxValue } - FMinValue;
    return range == 0 ? 0 : static_cast<int32_t>((int64_t { FProgress } - FMinValue) * 100 / range);
}

int32_t TA2Gauge::FilledWidth() const
{
    int64_t range = int64_t { FMaxValue } - FMinValue;
    // An empty range holds only its one value, which fills the bar (instead of dividing by 0).
    if (range == 0)
        return Width();
    auto filled = RoundHalfEven(int64_t { FProgress } * Width(), range);
    // The lower bound of 1 keeps a sliver visible for a tiny Progress: 1 of 1000 on a 100 pixel
    // bar rounds to 0 but fills one column. UpdateImage does not ask for a width when Progress is
    // 0 or less.
    return static_cast<int32_t>(std::clamp<int64_t>(filled, 1, Width()));
}

void TA2Gauge::UpdateImage()
{
    if (FGaugeImage.Width() != Width() || FGaugeImage.Height() != Height())
        FGaugeImage.Resize(Width(), Height());
    FGaugeImage.Clear(ColorToA2(FBackColor));
    if (FProgress > 0)
        FGaugeImage.FillRect({ 0, 0, FilledWidth(), Height() }, ColorToA2(FForeColor));
}

void TA2Gauge::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    // Catches size changes that came without a property change, including the first draw, when the
    // image still has its initial 32 by 32 pixels.
    if (FGaugeImage.Width() != Width() || FGaugeImage.Height() != Height())
        UpdateImage();
    surface.DrawImage(&FGaugeImage, x, y, FTransParent);
}

TA2ProgressBar::TA2ProgressBar(TComponent& owner)
    : TA2Label(owner)
{
    SetBounds(Left(), Top(), kBarWidth, kBarHeight);
}

void TA2ProgressBar::SetPicture(const TBitmap* picture)
{
    TA2Label::SetPicture(picture);
    // Removing the picture leaves the bar at its last size.
    if (picture != nullptr)
        SetBounds(Left(), Top(), picture->Width(), picture->Height());
}

void TA2ProgressBar::LoadSkin()
{
    if (auto picture = SkinPicture(""))
        SetPicture(&*picture);
}

void TA2ProgressBar::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    if (FMaxValue <= 0 || Picture() == nullptr)
        return;
    // The 64-bit product cannot overflow. With MaxValue 100 and a width of 50, a Value of 33 gives
    // 16 columns; a negative Value gives none and one above MaxValue gives the full width.
    int64_t filled = int64_t { FValue } * Width() / FMaxValue;
    DrawPicture(
        surface, x, y, *Picture(), 0, static_cast<int32_t>(std::clamp<int64_t>(filled, 0, Width())), true);
}

} // namespace kesto
