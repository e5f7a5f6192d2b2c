// The bottom bar's chat edit keys: the repeat guard, Alt and Ctrl commands, shortcut mode, whisper
// cycling, sent-line recall, Enter and the function keys.
#include "ui/FBottom.h"

#include "gfx/A2Edit.h"
#include "net/uClientMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "ui/ChatManager.h"
#include "ui/FHistory.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/CharCls.h"
#include "world/CharList.h"

#include <algorithm>
#include <iterator>

namespace kesto {

using namespace literals;

namespace {

    // Inclusive limit: the same key arriving exactly 500 ms after the last accepted press still
    // counts as a repeat.
    constexpr uint32_t kRepeatMs = 500;
    constexpr int32_t kFunctionKeyTicks = 25;
    constexpr uint16_t kF4Motion = 5;

    /// "@紙條": a line to whisper to a name; the name starts at byte 6 (after the prefix and a space).
    constexpr size_t kWhisperPrefixBytes = 5;
    constexpr size_t kWhisperNameAt = 6;
    // This window has to contain the space that ends the name, so CycleWhisper recognises names of
    // at most 19 bytes.
    constexpr size_t kWhisperNameBytes = 20;

} // namespace

// ---- Keys --------------------------------------------------------------------------------------------

bool TFrmBottom::RepeatGuard(uint16_t key)
{
    uint32_t now = FHost.Clock().Milliseconds();
    if (key == FLastKey && now - FLastKeyTime <= kRepeatMs) {
        // Of a held key every second repeat is handled; a quick second Tab selects the line instead.
        if (key == vk::Tab) {
            EdChat->SelectAll();
            FLastKey = 0;
        }
        // A zero time makes the next repeat look old. A key held at 10000, 10030 and 10060 ms is
        // handled, dropped and handled again.
        FLastKeyTime = 0;
        return false;
    }
    FLastKey = key;
    FLastKeyTime = now;
    return true;
}

// Keys pass through in stages: repeat guard, Escape and Tab, then one of the Alt, Ctrl or
// read-only branches, then the arrows, and finally OtherKey. Alt wins over Ctrl, so CtrlKey is not
// reached while both are held.
void TFrmBottom::EdChatKeyDown(uint16_t& key, TShiftState shift)
{
    if (!RepeatGuard(key))
        return;
    if (key == vk::Escape) {
        EdChat->SetText("");
        return;
    }
    if (key == vk::Tab) {
        ToggleChatOverlay();
        FocusChat();
    }
    bool ctrl = shift.Has(TShiftState::Ctrl);
    if (shift.Has(TShiftState::Alt)) {
        if (AltKey(key))
            return;
    } else if (ctrl) {
        CtrlKey(key);
    } else if (EdChat->ReadOnly() && ShortcutModeKey(key, shift)) {
        return;
    }
    if (key == vk::Up || key == vk::Down) {
        if (!ctrl)
            CycleWhisper(key);
        // The key is a reference, so the caller sees the arrow as consumed. With Ctrl held,
        // OtherKey still runs with key 0 and records the shift state.
        key = 0;
        if (!ctrl)
            return;
    }
    OtherKey(key, shift);
}

// True ends the key's handling. The page and window commands return false, so their keys go on to
// OtherKey.
bool TFrmBottom::AltKey(uint16_t key)
{
    switch (key) {
    case vk::Return:
        FHost.SwitchWindowMode();
        FocusChat();
        return true;
    case '1':
        ShowCharacterPage(1, "物品");
        break;
    case '2':
        ShowCharacterPage(2, "武功");
        break;
    case '3':
        ShowCharacterPage(3, "基本武功");
        break;
    case '4':
        ShowCharacterPage(4, "上層武功");
        break;
    case '5':
    case 'Q':
        ShowCharacterPage(5, "掌法");
        break;
    case '6':
    case 'W':
        ShowCharacterPage(6, "絕世武功");
        break;
    case '7':
    case 'S':
        BtnSkillClick();
        break;
    case 'C':
        ToggleHistory();
        break;
    case 'I':
        ToggleCharAttrib();
        break;
    case 'K':
        SetShortcutMode(!FShortcutMode);
        break;
    case 'M':
        return MiniMapKey();
    case 'X':
        ShowExitConfirm();
        break;
    case vk::OemTilde:
        HideSideWindows();
        break;
    default:
        break;
    }
    return false;
}

int32_t TFrmBottom::ShortcutKeyIndex(uint16_t key)
{
    static constexpr uint16_t kLetters[] = { 'Q', 'W', 'E', 'R' };
    if (key >= '1' && key <= '8')
        return key - '1';
    auto letter = std::find(std::begin(kLetters), std::end(kLetters), key);
    // The letters share the upper four slots with the digits: 'W' gives 4 + 1 = 5, the same slot
    // as '6'.
    return letter == std::end(kLetters) ? -1 : 4 + static_cast<int32_t>(letter - std::begin(kLetters));
}

void TFrmBottom::CtrlKey(uint16_t key)
{
    if (key == vk::Up || key == vk::Down) {
        RecallSentLine(key == vk::Up);
        return;
    }
    if (int32_t index = ShortcutKeyIndex(key); index >= 0)
        UseShortcut(index);
}

// FSentLineIndex is -1 while nothing is recalled. Older steps first and then shows; newer shows
// first and then steps. With c, b, a stored newest first: Up shows c, Up shows b, Down shows b,
// Down shows c, and another Down empties the edit.
void TFrmBottom::RecallSentLine(bool older)
{
    auto count = static_cast<int32_t>(FSentLines.size());
    if (count == 0) {
        if (!older && FSentLineIndex == -1)
            EdChat->SetText("");
        return;
    }
    if (older) {
        if (FSentLineIndex >= count)
            return;
        if (FSentLineIndex < count - 1)
            ++FSentLineIndex;
        EdChat->SetText(FSentLines[static_cast<size_t>(FSentLineIndex)]);
    } else if (FSentLineIndex >= 0) {
        EdChat->SetText(FSentLines[static_cast<size_t>(FSentLineIndex)]);
        --FSentLineIndex;
    } else {
        EdChat->SetText("");
        return;
    }
    EdChat->SetSelStart(static_cast<int32_t>(EdChat->Text().size()));
}

// Reached only while the edit is read-only and neither Alt nor Ctrl is held. True means the edit
// was opened for typing and the key is finished.
bool TFrmBottom::ShortcutModeKey(uint16_t key, TShiftState shift)
{
    if (shift.Has(TShiftState::Shift)) {
        static constexpr std::pair<uint16_t, const char*> kPrefixes[]
            = { { '1', "!" }, { '2', "@" }, { '3', "#" }, { '5', "%" } };
        for (const auto& [prefixKey, prefix] : kPrefixes) {
            if (key == prefixKey) {
                EditWith(prefix);
                return true;
            }
        }
    }
    if (key == vk::Return) {
        // FShortcutMode stays as it is, so EnterLine can lock the edit again once the line is
        // sent.
        EdChat->SetReadOnly(false);
        FocusChat();
        return true;
    }
    if (int32_t index = ShortcutKeyIndex(key); index >= 0)
        UseShortcut(index);
    // Slot keys also report false, so they continue to OtherKey, as do the function keys.
    return false;
}

void TFrmBottom::CycleWhisper(uint16_t key)
{
    const std::string& text = EdChat->Text();
    const std::string& prefix = "@紙條"_big5;
    TChatManager& chat = FHost.Chat();
    // Only an empty line or an existing whisper line is touched; other typed text is left alone.
    if (text.compare(0, kWhisperPrefixBytes, prefix) != 0) {
        if (text.empty())
            StartWhisper(chat.GetLastWhisperName());
        return;
    }
    // For "@紙條 Bob hi" the field is "Bob hi" and the name "Bob". The size check keeps substr from
    // throwing on a line shorter than the name's offset.
    std::string field = text.size() > kWhisperNameAt ? text.substr(kWhisperNameAt, kWhisperNameBytes) : "";
    size_t space = field.find(' ');
    if (space == std::string::npos)
        return;
    std::string name = field.substr(0, space);
    std::string next = key == vk::Up ? chat.PrevWhisperName(name) : chat.NextWhisperName(name);
    // StartWhisper rebuilds the whole line, so message text after the old name is dropped.
    if (!next.empty())
        StartWhisper(next);
}

void TFrmBottom::OtherKey(uint16_t key, TShiftState shift)
{
    if (key == vk::OemSlash && !shift.Has(TShiftState::Shift) && EdChat->ReadOnly()) {
        EditWith("/");
        return;
    }
    if (key == vk::Return) {
        if (!EdChat->Text().empty())
            EnterLine();
        return;
    }
    // Stored before the tick gate, so keys the gate drops still update it; keys handled earlier,
    // such as Return, do not.
    FKeyShiftState = shift;
    int32_t tick = FHost.Clock().GameTick();
    // One gate for every key that gets this far: after a key at tick 100, tick 124 is dropped and
    // tick 125 runs.
    if (int64_t { tick } - FLastFunctionKeyTick < kFunctionKeyTicks)
        return;
    FLastFunctionKeyTick = tick;
    FunctionKey(key);
}

void TFrmBottom::FunctionKey(uint16_t key)
{
    if (key == vk::F1) {
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_COMMAND, .Text = "open" }));
        return;
    }
    constexpr uint16_t kF5 = vk::F1 + 4;
    if (key >= kF5 && key <= vk::F12) {
        // F5 to F12 map to entries 0 to 7, so F7 uses entry 2. While the mouse rests on a filled
        // slot the key is left for binding.
        if (FCharacterWindow != nullptr && !FCharacterWindow->HoverActive())
            FCharacterWindow->UseSlot(FFunctionKeySlots[static_cast<size_t>(key - kF5)]);
        return;
    }
    constexpr uint16_t kF2 = vk::F1 + 1;
    constexpr uint16_t kF4 = vk::F1 + 3;
    if (key >= kF2 && key <= kF4)
        FHost.SendMessage(BuildClientMessage(TCmWord { .Code = CM_FUNCTIONKEY, .Value = key }));
    if (key == kF4) {
        TCharClass* own = FHost.CharList().FindActor(FHost.World().MyId);
        if (own != nullptr && own->CanAct())
            own->PlayMotion(kF4Motion);
    }
    // Keys without a function of their own also end here, which brings the focus back to the chat
    // edit.
    FocusChat();
}

void TFrmBottom::EnterLine()
{
    std::string line = EdChat->Text();
    FSentLines.push_front(line);
    if (FSentLines.size() > static_cast<size_t>(kSentLines))
        FSentLines.pop_back();
    // The next recall starts at the line just sent.
    FSentLineIndex = -1;
    // Only the first word decides, in any letter case; without a space, find returns npos and the
    // whole line is the word.
    std::string command = LowerCaseBig5(line.substr(0, line.find(' ')));
    // Local commands stay on this side.
    if (command != "@pmclear" && command != "@fontclear")
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_SAY, .Text = line }));
    EdChat->SetText("");
    if (FShortcutMode) {
        EdChat->SetReadOnly(true);
        EdChatX->SetFocus();
    }
}

void TFrmBottom::EdChatKeyPress(char& key)
{
    if (key == '\r') {
        // Return was already handled on key down, so its character is swallowed here.
        key = 0;
    } else if (key == '\x1b') {
        key = 0;
        // Complements the key-down handler, which clears the line on Escape.
        if (auto* history = Windows().frmHistory)
            history->HideHistory();
    } else if (key == '/' && EdChat->Text() == "/") {
        key = 0;
        StartWhisper(FHost.Chat().GetReplyName());
    }
}

void TFrmBottom::SetShortcutMode(bool on)
{
    FShortcutMode = on;
    // Read-only is what makes EdChatKeyDown route plain keys to ShortcutModeKey.
    EdChat->SetReadOnly(on);
    if (on)
        EdChatX->SetFocus();
    else
        FocusChat();
}

void TFrmBottom::EditWith(std::string text)
{
    EdChat->SetReadOnly(false);
    // Taken before the move, which leaves the string's content unspecified.
    auto end = static_cast<int32_t>(text.size());
    EdChat->SetText(std::move(text));
    FocusChat();
    EdChat->SetSelStart(end);
}

void TFrmBottom::StartWhisper(std::string_view name)
{
    std::string text = "@紙條"_big5 + " ";
    // The space after the name is what CycleWhisper looks for; without a name the caret waits at
    // byte 6, where one belongs.
    if (!name.empty())
        text += std::string(name) + " ";
    EditWith(std::move(text));
}

} // namespace kesto
