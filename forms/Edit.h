// TEdit: a one-line text edit over Big5 bytes, with selection and the clipboard.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/WinControl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

/// The text is the control's caption, in Big5 bytes. Positions count bytes and always fall between
/// characters: the caret, the selection and deletion never split a double-byte character. MaxLength
/// (bytes, 0 for none) limits what typing and pasting insert; text set by code is kept whole. Pasted
/// and input-method text is taken up to its first line break, without control bytes or broken
/// double-byte characters. A password edit (PasswordChar set) never copies or cuts its text.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent& owner);

    const std::string& Text() const { return Caption(); }
    /// Replaces the text and puts the caret at the start.
    void SetText(std::string text);
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t maxLength) { FMaxLength = maxLength < 0 ? 0 : maxLength; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char passwordChar) { FPasswordChar = passwordChar; }
    /// The background colour (0x00BBGGRR). The skinned edit draws its text over the window's backdrop,
    /// so the colour is kept, not drawn.
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

    /// The caret, where typing inserts; one end of the selection.
    int32_t CaretPos() const { return FCaret; }
    int32_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    /// Puts the caret there (moved back to a character start) with no selection.
    void SetSelStart(int32_t start);
    int32_t SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
    /// Selects from SelStart on, ending at a character boundary; the caret goes to the end.
    void SetSelLength(int32_t length);
    std::string SelText() const;
    void SelectAll();
    /// Replaces the selection as typing does (MaxLength applies); nothing when read-only.
    void SetSelText(std::string_view big5);

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

protected:
    bool FocusOnPress() const override { return true; }
    /// The text position under client x, which the drawn control knows from its glyph widths; a press
    /// puts the caret there (Shift extends the selection) and moving with the button held selects.
    /// Without it (nullopt, the default) the mouse leaves the caret alone.
    virtual std::optional<int32_t> PositionAt(int x) const;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void TextInput(std::string_view big5) override;
    void TextChanged() override;
    /// Fires OnChange.
    virtual void Change();

private:
    void MoveCaret(int32_t pos, bool extend);
    void DeleteAround(bool forward);
    void Select(int32_t anchor, int32_t caret);

    int32_t FMaxLength = 0;
    bool FReadOnly = false;
    char FPasswordChar = 0;
    TColor FColor = 0;
    int32_t FAnchor = 0;
    int32_t FCaret = 0;
    bool FMouseSelecting = false;
};

inline constexpr TComponentKind kEditKind { "TEdit", &CreateComponentOf<TEdit> };

} // namespace kesto
