// TA2Gauge and TA2ProgressBar: a bar filled by a value, drawn as a solid bar or cut from a picture.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Control.h"
#include "gfx/A2Control.h"
#include "gfx/A2Img.h"
#include "gfx/A2Label.h"

#include <cstdint>

namespace kesto {

enum class TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
enum class TBorderStyle { bsNone, bsSingle };

/// Whatever the Kind, the window surface shows a horizontal bar: BackColor, and ForeColor from the left
/// over Progress / (MaxValue - MinValue) of the width, rounded half to even. The bar image is rebuilt
/// only when a property or the size changes.
class TA2Gauge : public TControl, public TA2Control {
public:
    explicit TA2Gauge(TComponent& owner);

    int32_t MinValue() const { return FMinValue; }
    /// Raises "Value must be between -2147483647 and MaxValue - 1" above MaxValue; raises Progress to it.
    void SetMinValue(int32_t value);
    int32_t MaxValue() const { return FMaxValue; }
    /// Raises "Value must be between MinValue + 1 and 2147483647" below MinValue; lowers Progress to it.
    void SetMaxValue(int32_t value);
    int32_t Progress() const { return FProgress; }
    /// Clamped to MinValue .. MaxValue.
    void SetProgress(int32_t value);
    /// (Progress - MinValue) * 100 / (MaxValue - MinValue), truncated; 0 for an empty range.
    int32_t PercentDone() const;

    TGaugeKind Kind() const { return FKind; }
    void SetKind(TGaugeKind kind);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool showText);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor color);
    bool TransParent() const { return FTransParent; }
    void SetTransParent(bool transParent) { FTransParent = transParent; }

    const TA2Image& GaugeImage() const { return FGaugeImage; }
    void UpdateImage();

protected:
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    /// Stores a changed value and rebuilds the bar.
    template <class T> void Change(T& field, T value);
    int32_t FilledWidth() const;

    TColor FBackColor = 0xFFFFFF;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TColor FForeColor = 0;
    TGaugeKind FKind = TGaugeKind::gkHorizontalBar;
    int32_t FMinValue = 0;
    int32_t FMaxValue = 100;
    int32_t FProgress = 0;
    bool FShowText = false;
    bool FTransParent = false;
    TA2Image FGaugeImage { 32, 32, 0, 0 };
};

/// A label whose picture is the full bar: it shows the left Value * Width div MaxValue columns of it, and
/// nothing while MaxValue is 0 or less. Drawn even inside a hidden parent.
class TA2ProgressBar : public TA2Label {
public:
    explicit TA2ProgressBar(TComponent& owner);

    /// Also sizes the bar to the picture.
    void SetPicture(const TBitmap* picture);
    int32_t MinValue() const { return FMinValue; }
    /// Stored only.
    void SetMinValue(int32_t value) { FMinValue = value; }
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t value) { FMaxValue = value; }
    int32_t Value() const { return FValue; }
    void SetValue(int32_t value) { FValue = value; }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;
    bool ChecksParent() const override { return false; }

private:
    int32_t FMinValue = 0;
    int32_t FMaxValue = 100;
    int32_t FValue = 0;
};

inline constexpr TComponentKind kA2GaugeKind { "TA2Gauge", &CreateComponentOf<TA2Gauge> };
inline constexpr TComponentKind kA2ProgressBarKind { "TA2ProgressBar", &CreateComponentOf<TA2ProgressBar> };

} // namespace kesto
