// TA2Edit: the one-line edit drawn into the window surface, with its blinking caret and scrolled text.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Edit.h"
#include "gfx/A2Control.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kesto {

class TTimer;

/// The form runtime's edit keeps the text, caret and selection; this draws them: the text (each byte
/// shown as PasswordChar, else PassChar, when set), the selection on colour 506, the caret ("_" or,
/// with JDType, a bar) and a horizontal scroll that keeps the caret and the selection's end in view.
/// The caret blinks every 400 ms; while the edit is not focused each blink runs the exit step again
/// (OnExit included), so OnExit handlers must be harmless to repeat.
class TA2Edit : public TEdit, public TA2Control {
public:
    /// The selection background.
    static constexpr uint16_t kSelectionColor = 506;

    explicit TA2Edit(TComponent& owner);

    /// By its low 16 bits.
    void SetFontColor(int32_t color) { FFontColor = color; }
    char PassChar() const { return FPassChar; }
    void SetPassChar(char passChar) { FPassChar = passChar; }
    bool JDType() const { return FJDType; }
    void SetJDType(bool jdType) { FJDType = jdType; }
    bool TransParent() const { return FTransParent; }
    void SetTransParent(bool transParent) { FTransParent = transParent; }
    bool CaretOn() const { return FCaretOn; }
    /// The pixels the drawn text is scrolled left by.
    int32_t ScrollX() const { return FScrollX; }

    /// Each 400 ms: with the focus the caret blinks, without it the exit step runs.
    void BlinkTimer();

protected:
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;
    std::optional<int32_t> PositionAt(int x) const override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    /// The text as drawn: every byte masked when a password character is set.
    std::string ShownText() const;
    void UpdateScroll(int32_t caretX, int32_t selEndX, int32_t textImageWidth);

    bool FTransParent = false;
    int32_t FFontColor = 0xFFFFFF;
    char FPassChar = 0;
    bool FJDType = false;
    bool FCaretOn = false;
    TTimer* FBlinkTimer = nullptr;
    int32_t FDragX = -1;
    int32_t FDragY = -1;
    int32_t FScrollX = 0;
    bool FDragRight = false;
};

inline constexpr TComponentKind kA2EditKind { "TA2Edit", &CreateComponentOf<TA2Edit> };

} // namespace kesto
