// Fuzz target: any sequence of input events dispatched to a window of skinned controls (a list box with
// scroll faces, edits, check boxes, a button, a combo box, a gauge), with the window composed onto the
// frame after every event; drawing must stay on the surfaces and the list never scrolls above its first item.
#include "forms/Application.h"
#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2CheckBox.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2TextBitmap.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/MainLoop.h"
#include "platform/PathResolver.h"
#include "tests/gfx/FakeGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

using namespace kesto;

// clang-format off
constexpr TComponentDesc kLayout[] = {
    { .Kind = &kA2ListBoxKind,  .Name = "LbList",  .Left = 4,   .Top = 4,   .Width = 120, .Height = 90 },
    { .Kind = &kA2EditKind,     .Name = "EdText",  .Left = 130, .Top = 4,   .Width = 60,  .Height = 14 },
    { .Kind = &kA2EditKind,     .Name = "EdPass",  .Left = 130, .Top = 24,  .Width = 60,  .Height = 14 },
    { .Kind = &kA2CheckBoxKind, .Name = "CbRadio", .Left = 130, .Top = 44,  .Width = 60,  .Height = 13 },
    { .Kind = &kA2CheckBoxKind, .Name = "CbOther", .Left = 130, .Top = 60,  .Width = 60,  .Height = 13 },
    { .Kind = &kA2ButtonKind,   .Name = "BtnAdd",  .Left = 130, .Top = 76,  .Width = 60,  .Height = 16 },
    { .Kind = &kA2ComboBoxKind, .Name = "CbPick",  .Left = 4,   .Top = 100, .Width = 120, .Height = 16 },
    { .Kind = &kA2GaugeKind,    .Name = "GgFill",  .Left = 130, .Top = 100, .Width = 60,  .Height = 6 },
};
// clang-format on

class TFuzzWindow final : public TForm {
public:
    TFuzzWindow(TApplication& application, TA2Toolkit& toolkit)
        : TForm(application)
    {
        SetName("FrmFuzz");
        SetBounds(20, 30, 200, 120);
        A2Form = &Add<TA2Form>("A2Form", toolkit);
        A2Form->SetShowMethod(TShowMethod::FSM_DITHER);
        BuildLayout(*this, kLayout);
        A2Form->Loaded();
        List = &Bind<TA2ListBox>(*this, "LbList");
        List->SetScrollUpImages(&Face, &Face);
        List->SetScrollDownImages(&Face, &Face);
        List->SetScrollTrackImages(&Face, &Face);
        List->SetUseDefSkin(true);
        Bind<TA2Edit>(*this, "EdPass").SetPassChar('*');
        Bind<TA2CheckBox>(*this, "CbRadio").SetRadioStyle(true);
        auto& gauge = Bind<TA2Gauge>(*this, "GgFill");
        auto& combo = Bind<TA2ComboBox>(*this, "CbPick");
        for (const char* item : { "a", "\xA4\xA4", "\xA5\x5C" })
            combo.Items().Add(item);
        // Handlers that change the list while it is used.
        Bind<TA2Button>(*this, "BtnAdd").OnClick = [this, &gauge](TComponent&) {
            List->AddItem("\xA4\xA4" + std::to_string(List->ItemCount()));
            gauge.SetProgress(gauge.Progress() + 7);
        };
        List->OnDblClick = [this](TComponent&) { List->DeleteSelected(); };
        Bind<TA2CheckBox>(*this, "CbOther").OnClick = [this](TComponent&) { List->Clear(); };
        for (int i = 0; i < 12; ++i)
            List->AddItem("item" + std::to_string(i));
    }

    TA2Image Face { 12, 10, 0, 0 };
    TA2Form* A2Form = nullptr;
    TA2ListBox* List = nullptr;
};

TInputEvent DecodeEvent(const uint8_t* bytes)
{
    constexpr uint16_t kKeys[] = { vk::Prior, vk::Next, vk::Home, vk::End, vk::Left, vk::Up, vk::Right,
        vk::Down, vk::Tab, vk::Back, vk::Return, 'A' };
    TInputEvent event;
    event.Kind = static_cast<TEventKind>(bytes[0] % (static_cast<int>(TEventKind::KeyPress) + 1));
    event.X = bytes[1] - 10;
    event.Y = bytes[2] / 2 + 10;
    event.Button = static_cast<TMouseButton>(bytes[3] % 4);
    event.Key = kKeys[bytes[4] % std::size(kKeys)];
    event.WheelDelta = static_cast<int8_t>(bytes[4]) * 40;
    event.Shift.Bits = bytes[5];
    event.Char = static_cast<char>(bytes[5] | 0x20);
    return event;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    THeadlessBackend backend;
    TTestClock clock;
    TMainLoop loop(backend, clock);
    TApplication application(loop);
    // The glyph cache and the transfer bitmap are large to make, and what one run leaves in them (cached
    // glyphs, old transfer pixels) cannot change what the next run does, so the runs share them.
    static test::TFakeGlyphs glyphs;
    static TA2FontClass fonts(glyphs);
    static TA2TextBitmap textBitmap(fonts);
    TPathResolver files(".");
    TA2Toolkit toolkit { fonts, textBitmap, files };
    auto& window = application.CreateForm<TFuzzWindow>(toolkit);
    window.Show();
    // Smaller than the window's reach, so composing it is clipped on the right and at the bottom.
    TA2Image frame(180, 140, 0, 0);
    constexpr size_t kEventSize = 6;
    for (size_t at = 0; at + kEventSize <= size; at += kEventSize) {
        application.Dispatch(DecodeEvent(data + at));
        window.A2Form->AdxPaint(frame);
        const TA2ListBox& list = *window.List;
        if (list.TopIndex() < 0 || list.TrackPos() < 0)
            __builtin_trap();
    }
    return 0;
}
