// The input script of automated runs: its text read into timed commands, or the first bad line.
#pragma once

#include "platform/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

enum class TScriptCommandKind { Key, Text, Click, DblClick, Mouse, Drag, Wait, Shot, Quit };
enum class TScriptMouseAction { Down, Up, Move };
enum class TScriptCondition { Visible, Hidden, Focused };

/// A form, or a control of a form, by their component names.
struct TScriptTarget {
    std::string Form;
    /// Empty for the form itself.
    std::string Control {};

    /// "FORM" or "FORM.CONTROL", as the script wrote it.
    std::string Text() const { return Control.empty() ? Form : Form + "." + Control; }
    bool operator==(const TScriptTarget&) const = default;
};

/// One line of a script. Only the fields of its kind are used.
struct TScriptCommand {
    /// 1-based line in the file, for messages.
    int Line = 0;
    /// Ticks after the previous line ran (when Relative), else the game tick since start.
    int32_t Tick = 0;
    bool Relative = false;
    TScriptCommandKind Kind = TScriptCommandKind::Quit;
    /// Key: the virtual-key code and the modifiers held with it.
    uint16_t Key = 0;
    TShiftState Shift {};
    /// Text: UTF-8 as the input method types it; Shot: the file name without ".png".
    std::string Text {};
    /// Click, DblClick, Drag (from), Wait.
    TScriptTarget Target {};
    /// Drag: where the control is dropped.
    TScriptTarget DropTarget {};
    /// Click and Mouse: the button.
    TMouseButton Button = TMouseButton::Left;
    TScriptMouseAction Mouse = TScriptMouseAction::Move;
    /// Mouse: picture coordinates.
    int X = 0;
    int Y = 0;
    TScriptCondition Condition = TScriptCondition::Visible;
    /// Wait: ticks until the run fails.
    int32_t Timeout = 1000;

    bool operator==(const TScriptCommand&) const = default;
};

struct TScriptError {
    /// 1-based; 0 when the file itself could not be read.
    int Line = 0;
    std::string Message {};
    /// "line 3: unknown command 'jump'".
    std::string Text() const;
};

/// The commands up to the first bad line; a script with an Error must not run.
struct TInputScript {
    std::vector<TScriptCommand> Commands;
    std::optional<TScriptError> Error;
};

/// Longest accepted line in bytes, and largest accepted file.
inline constexpr size_t kMaxScriptLineBytes = 4096;
inline constexpr uintmax_t kMaxScriptFileBytes = 16 * 1024 * 1024;
/// Ticks a wait lasts when the line gives no timeout.
inline constexpr int32_t kDefaultWaitTimeout = 1000;

/// Reads the lines of a script (UTF-8, an optional byte-order mark, LF or CR LF line ends).
TInputScript ParseInputScript(std::string_view text);
/// Reads and parses a script file; an unreadable or oversized file is an error on line 0.
TInputScript LoadInputScript(const std::filesystem::path& file);

/// The first shot line of the script, or null; shots need a dump folder.
const TScriptCommand* FirstShot(const TInputScript& script);

/// The code of a key name: a Windows virtual-key name ("VK_RETURN"), a letter or a digit (their
/// upper-case ASCII codes), or a number of two or more digits (decimal, or hexadecimal after "0x")
/// from 1 to 254. Names are compared without regard to letter case.
std::optional<uint16_t> ParseKeyName(std::string_view name);

} // namespace kesto
