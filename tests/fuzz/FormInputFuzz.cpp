// Fuzz target: any sequence of input events dispatched to a small form with an edit, a combo box,
// drag sources and targets, and handlers that hide, disable and reorder; the edits' positions must
// stay on character boundaries and within MaxLength.
#include "forms/Application.h"
#include "forms/ComboBox.h"
#include "forms/ComponentDesc.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/MainLoop.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace kesto;

// clang-format off
constexpr TComponentDesc kLayout[] = {
    { .Kind = &kPanelKind,    .Name = "PnlMain",                       .Left = 0,   .Top = 0,   .Width = 300, .Height = 200 },
    { .Kind = &kEditKind,     .Name = "EdText",   .Parent = "PnlMain", .Left = 10,  .Top = 10,  .Width = 120, .Height = 16 },
    { .Kind = &kComboBoxKind, .Name = "CbPick",   .Parent = "PnlMain", .Left = 10,  .Top = 40,  .Width = 120, .Height = 16 },
    { .Kind = &kLabelKind,    .Name = "LbSource",                      .Left = 150, .Top = 10,  .Width = 40,  .Height = 40 },
    { .Kind = &kLabelKind,    .Name = "LbTarget",                      .Left = 150, .Top = 60,  .Width = 40,  .Height = 40 },
    { .Kind = &kLabelKind,    .Name = "LbToggle",                      .Left = 150, .Top = 110, .Width = 40,  .Height = 40 },
};
// clang-format on

class TFuzzForm final : public TForm {
public:
    // BuildLayout has to run before the Bind calls, which look the controls up by name. Created at
    // left 0 and 200 with a width of 320, the two forms overlap, so reordering them changes which
    // one gets the mouse.
    TFuzzForm(TApplication& application, int left)
        : TForm(application)
    {
        SetBounds(left, 20, 320, 220);
        BuildLayout(*this, kLayout);
        auto& edit = Bind<TEdit>(*this, "EdText");
        // The odd limit makes two-byte characters meet it halfway: four take 8 bytes and a fifth
        // would need 10, so cutting at 9 would split it.
        edit.SetMaxLength(9);
        auto& combo = Bind<TComboBox>(*this, "CbPick");
        // The list is rebuilt during the drop-down itself; without Clear the items would pile up.
        // The last item's second byte, 0x5C, is also the ASCII backslash, so it must not be read
        // as a character of its own.
        combo.OnDropDown = [&combo](TComponent&) {
            combo.Items().Clear();
            for (const char* item : { "a", "\xA4\xA4", "\xA5\x5C" })
                combo.Items().Add(item);
        };
        Bind<TLabel>(*this, "LbSource").OnMouseDown
            = [](TControl& sender, TMouseButton, TShiftState shift, int, int) {
                  sender.BeginDrag(shift.Has(TShiftState::Ctrl), 3);
              };
        Bind<TLabel>(*this, "LbTarget").OnDragOver
            = [](TControl&, TDragObject&, int x, int, TDragState, bool& accept) { accept = x % 2 == 0; };
        Bind<TLabel>(*this, "LbTarget").OnDragDrop
            = [this](TControl&, TDragObject&, int, int) { BringToFront(); };
        auto& panel = Bind<TPanel>(*this, "PnlMain");
        // LbToggle sits on the form, not in PnlMain, so it can still be clicked to bring the
        // hidden panel back.
        Bind<TLabel>(*this, "LbToggle").OnClick
            = [&panel](TComponent&) { panel.SetVisible(!panel.Visible()); };
        Bind<TLabel>(*this, "LbToggle").OnDblClick = [this](TComponent&) { Hide(); };
        // A disabled panel lets the mouse through to the form, so a click over it lands here and
        // enables it again.
        OnClick = [&panel](TComponent&) { panel.SetEnabled(!panel.Enabled()); };
    }
};

// Walks from the start, because a trail byte alone can look like a lead byte or plain ASCII. In
// "b\xA4\xA4" the walk stops at 0, 1 and 3, so position 2 is refused. A lone lead byte at the end
// counts as one. The caller must keep pos between 0 and the text size.
bool OnBoundary(std::string_view text, int32_t pos)
{
    size_t at = 0;
    while (at < static_cast<size_t>(pos))
        at += IsBig5LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
    return at == static_cast<size_t>(pos);
}

void Check(const TEdit& edit)
{
    const std::string& text = edit.Text();
    int32_t end = edit.SelStart() + edit.SelLength();
    // The range tests come first because OnBoundary indexes the text without checking. A MaxLength
    // of 0 means no limit.
    if (edit.SelStart() < 0 || end > static_cast<int32_t>(text.size()) || !OnBoundary(text, edit.SelStart())
        || !OnBoundary(text, end)
        || (edit.MaxLength() > 0 && text.size() > static_cast<size_t>(edit.MaxLength())))
        __builtin_trap();
}

// Needs at least 8 bytes from at, and moves at past them and up to 4 bytes of text.
TInputEvent DecodeEvent(const uint8_t* bytes, size_t& at, size_t size)
{
    constexpr uint16_t kKeys[] = { vk::Left, vk::Right, vk::Home, vk::End, vk::Delete, vk::Back, vk::Tab,
        vk::Return, vk::Escape, vk::Up, vk::Down, 'A', 'C', 'V', 'X' };
    TInputEvent event;
    event.Kind = static_cast<TEventKind>(bytes[at] % (static_cast<int>(TEventKind::Quit) + 1));
    // X runs from -60 to 705 and Y from -20 to 490, so events fall on both forms, between their
    // controls and outside everything.
    event.X = bytes[at + 1] * 3 - 60;
    event.Y = bytes[at + 2] * 2 - 20;
    event.Button = static_cast<TMouseButton>(bytes[at + 3] % 4);
    event.Key = kKeys[bytes[at + 4] % std::size(kKeys)];
    // The key byte serves again as a signed wheel step: 0xFD is -3 and gives -120.
    event.WheelDelta = static_cast<int8_t>(bytes[at + 4]) * 40;
    event.Shift.Bits = bytes[at + 5];
    event.Char = static_cast<char>(bytes[at + 6]);
    size_t textLength = bytes[at + 7] % 5;
    at += 8;
    textLength = std::min(textLength, size - at);
    event.Text.assign(reinterpret_cast<const char*>(bytes + at), textLength);
    at += textLength;
    return event;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    THeadlessBackend backend;
    TTestClock clock;
    TMainLoop loop(backend, clock);
    // A whole two-byte character is followed by a lone lead byte and a line break, so pasting
    // meets both. At 7 bytes, a second paste goes over the edit's limit of 9.
    backend.SetClipboardText("b\xA4\xA4\xA4\r\nc");
    TApplication application(loop);
    auto& first = application.CreateForm<TFuzzForm>(0);
    auto& second = application.CreateForm<TFuzzForm>(200);
    second.SetParentWindow(&first);
    first.Show();
    second.Show();
    for (size_t at = 0; at + 8 <= size;) {
        TInputEvent event = DecodeEvent(data, at, size);
        // Quit is not dispatched; it shows the second form again after a double-click on LbToggle
        // has hidden it.
        if (event.Kind == TEventKind::Quit)
            second.Show();
        else
            application.Dispatch(event);
        // Both forms are checked after each event, so a trap points at the event that broke the
        // rule.
        for (const TForm* form : { &first, &second }) {
            Check(Bind<TEdit>(*form, "EdText"));
            Check(Bind<TComboBox>(*form, "CbPick"));
        }
    }
    return 0;
}
