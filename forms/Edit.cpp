// TEdit: caret movement, selection, typing and the clipboard on Big5 text.
#include "forms/Edit.h"

#include "forms/Application.h"
#include "platform/Big5.h"

#include <algorithm>

namespace kesto {

namespace {

    // Edits a line of Big5 text in which positions are byte offsets kept on character boundaries.
    // FAnchor is the fixed end of the selection and FCaret the moving one; when they are equal
    // nothing is selected. Keys, typed text and the clipboard lead to Select for movement or to
    // SetSelText for changes. SetSelText stores its result through SetCaption, which calls
    // TextChanged, and that snaps both positions to the new text and fires OnChange.
    bool IsBig5TrailByte(unsigned char byte)
    {
        return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
    }

    /// The length of the character at `pos`: a lead byte with a byte after it takes both.
    size_t CharLength(std::string_view text, size_t pos)
    {
        // A lead byte that ends the text counts as one byte, so a walk never steps past the end.
        return IsBig5LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
    }

    /// The last character boundary at or before `pos`.
    size_t BoundaryAtOrBefore(std::string_view text, size_t pos)
    {
        if (pos >= text.size())
            return text.size();
        // Walks from the start because a trail byte can look like a lead byte or an ASCII letter,
        // so looking backwards cannot tell them apart. In a double-byte character followed by "A",
        // position 1 gives 0 and position 2 gives 2.
        size_t at = 0;
        while (at + CharLength(text, at) <= pos)
            at += CharLength(text, at);
        return at;
    }

    size_t NextBoundary(std::string_view text, size_t pos)
    {
        return pos >= text.size() ? text.size() : pos + CharLength(text, pos);
    }

    size_t PreviousBoundary(std::string_view text, size_t pos)
    {
        // One byte back lies either on a single-byte character or in the second half of a
        // double-byte one, and the walk takes both to their start.
        return pos == 0 ? 0 : BoundaryAtOrBefore(text, pos - 1);
    }

    /// Text fit for insertion: up to the first line break, printable ASCII and whole double-byte
    /// characters only.
    std::string CleanInsertion(std::string_view text)
    {
        // The length 3 is given so that the zero byte counts as a break too. Without a break, npos
        // is cut down to the text's size.
        text = text.substr(0, std::min(text.find_first_of(std::string_view("\r\n\0", 3)), text.size()));
        std::string clean;
        for (size_t at = 0; at < text.size(); ++at) {
            auto byte = static_cast<unsigned char>(text[at]);
            if (IsBig5LeadByte(byte)) {
                // A lead byte without a valid trail byte is dropped alone, and the next byte is
                // judged by itself: a lead byte and then a space leaves the space.
                if (at + 1 < text.size() && IsBig5TrailByte(static_cast<unsigned char>(text[at + 1]))) {
                    clean.append(text.substr(at, 2));
                    ++at;
                }
            } else if (byte >= 0x20 && byte < 0x7F) {
                clean.push_back(static_cast<char>(byte));
            }
        }
        return clean;
    }

    // Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+V is 22.
    constexpr char kCtrlA = 1;
    constexpr char kCtrlC = 3;
    constexpr char kCtrlV = 22;
    constexpr char kCtrlX = 24;
    constexpr char kBackspace = 8;

} // namespace

TEdit::TEdit(TComponent& owner)
    : TWinControl(owner)
{
    SetTabStop(true);
}

void TEdit::SetText(std::string text)
{
    // Reset before SetCaption, so OnChange handlers see the caret at the start. When the text is
    // the same, the caret still moves but OnChange does not fire.
    FAnchor = 0;
    FCaret = 0;
    SetCaption(std::move(text));
}

void TEdit::Select(int32_t anchor, int32_t caret)
{
    const std::string& text = Text();
    auto snap = [&text](int32_t pos) {
        // Negative positions become 0, those past the end become the text's size, and those inside
        // a character move back to its start.
        return static_cast<int32_t>(BoundaryAtOrBefore(text, static_cast<size_t>(std::max(pos, 0))));
    };
    FAnchor = snap(anchor);
    FCaret = snap(caret);
}

void TEdit::SetSelStart(int32_t start) { Select(start, start); }

void TEdit::SetSelLength(int32_t length)
{
    int32_t start = SelStart();
    Select(start, start + std::max(length, 0));
}

std::string TEdit::SelText() const
{
    return Text().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

void TEdit::SelectAll() { Select(0, static_cast<int32_t>(Text().size())); }

void TEdit::SetSelText(std::string_view big5)
{
    if (FReadOnly)
        return;
    std::string insertion = CleanInsertion(big5);
    const std::string& text = Text();
    auto start = static_cast<size_t>(SelStart());
    auto length = static_cast<size_t>(SelLength());
    if (FMaxLength > 0) {
        // The limit is in bytes, and the selection's bytes are free to reuse. With a limit of 10,
        // a text of 8 and 3 selected, 5 are kept and 5 are free, so three double-byte characters
        // are cut to two, 4 bytes.
        size_t kept = text.size() - length;
        size_t room = static_cast<size_t>(FMaxLength) > kept ? static_cast<size_t>(FMaxLength) - kept : 0;
        insertion.resize(BoundaryAtOrBefore(insertion, room));
    }
    if (insertion.empty() && length == 0)
        return;
    // Built as a separate string because text refers to the caption that SetCaption replaces.
    std::string changed = text.substr(0, start) + insertion + text.substr(start + length);
    // Set before SetCaption, since TextChanged snaps the positions against the new text and the
    // handler may read them.
    FAnchor = FCaret = static_cast<int32_t>(start + insertion.size());
    SetCaption(std::move(changed));
}

void TEdit::CopyToClipboard()
{
    if (FPasswordChar != 0 || SelLength() == 0 || Application() == nullptr)
        return;
    Application()->SetClipboardText(SelText());
}

void TEdit::CutToClipboard()
{
    if (FReadOnly || FPasswordChar != 0 || SelLength() == 0)
        return;
    CopyToClipboard();
    SetSelText({});
}

void TEdit::PasteFromClipboard()
{
    if (!FReadOnly && Application() != nullptr)
        SetSelText(Application()->ClipboardText());
}

// Extending leaves the anchor where it is; otherwise both ends move and the selection collapses.
void TEdit::MoveCaret(int32_t pos, bool extend) { Select(extend ? FAnchor : pos, pos); }

void TEdit::DeleteAround(bool forward)
{
    if (FReadOnly)
        return;
    // Without a selection the neighbouring character is selected first, then removed like any
    // other. At the edge of the text the selection stays empty and SetSelText returns without a
    // change.
    if (SelLength() == 0) {
        auto caret = static_cast<size_t>(FCaret);
        size_t other = forward ? NextBoundary(Text(), caret) : PreviousBoundary(Text(), caret);
        Select(static_cast<int32_t>(other), FCaret);
    }
    SetSelText({});
}

// Without a position the mouse handlers below leave the caret alone and start no selecting.
std::optional<int32_t> TEdit::PositionAt(int) const { return std::nullopt; }

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::Left) {
        if (std::optional<int32_t> pos = PositionAt(x)) {
            // The caret moves before the base call, so an OnMouseDown handler sees its new place.
            MoveCaret(*pos, shift.Has(TShiftState::Shift));
            FMouseSelecting = true;
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y)
{
    if (FMouseSelecting) {
        if (std::optional<int32_t> pos = PositionAt(x))
            MoveCaret(*pos, true);
    }
    TWinControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::Left)
        FMouseSelecting = false;
    TWinControl::MouseUp(button, shift, x, y);
}

void TEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // The key is passed by reference and tested after this call, so a change made to it there
    // decides what happens below. The text and caret are also read afterwards.
    TWinControl::KeyDown(key, shift);
    const std::string& text = Text();
    bool extend = shift.Has(TShiftState::Shift);
    auto caret = static_cast<size_t>(FCaret);
    switch (key) {
    case vk::Left:
        // With a selection and no Shift, the arrow goes to that side of it rather than one
        // character on: from a selection of 2 to 6, Left gives 2 and Right gives 6.
        MoveCaret(
            SelLength() > 0 && !extend ? SelStart() : static_cast<int32_t>(PreviousBoundary(text, caret)),
            extend);
        break;
    case vk::Right:
        MoveCaret(SelLength() > 0 && !extend ? SelStart() + SelLength()
                                             : static_cast<int32_t>(NextBoundary(text, caret)),
            extend);
        break;
    case vk::Home:
        MoveCaret(0, extend);
        break;
    case vk::End:
        MoveCaret(static_cast<int32_t>(text.size()), extend);
        break;
    case vk::Delete:
        DeleteAround(true);
        break;
    default:
        break;
    }
}

void TEdit::KeyPress(char& key)
{
    TWinControl::KeyPress(key);
    switch (key) {
    case 0:
        break;
    case kBackspace:
        DeleteAround(false);
        break;
    case kCtrlA:
        SelectAll();
        break;
    case kCtrlC:
        CopyToClipboard();
        break;
    case kCtrlV:
        PasteFromClipboard();
        break;
    case kCtrlX:
        CutToClipboard();
        break;
    default:
        // Bytes from 0x80 up fail this test whether char is signed or not, so half a character is
        // never inserted. Whole double-byte characters come in through TextInput.
        if (key >= 0x20 && key < 0x7F)
            SetSelText(std::string_view(&key, 1));
        break;
    }
}

void TEdit::TextInput(std::string_view big5) { SetSelText(big5); }

void TEdit::TextChanged()
{
    // Text set from outside may be shorter, or put the old positions inside a character.
    Select(FAnchor, FCaret);
    // Comes after the snap, so a handler finds valid positions.
    Change();
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(*this);
}

} // namespace kesto
