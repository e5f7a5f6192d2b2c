// The message-box service: the standard boxes the client shows, and a recorder that stands in for it.
#pragma once

#include "platform/Big5.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgResult { Ok, Cancel, Yes, No };

/// One button of a box: its label (UTF-8) and the answer it gives.
struct TMsgButton {
    const char* Label;
    TMsgResult Result;
};

/// The buttons of a box, left to right; the first is the default.
inline std::vector<TMsgButton> MessageBoxButtons(TMsgButtons buttons)
{
    switch (buttons) {
    case TMsgButtons::Ok:
        return { { "確定", TMsgResult::Ok } };
    case TMsgButtons::OkCancel:
        return { { "確定", TMsgResult::Ok }, { "取消", TMsgResult::Cancel } };
    case TMsgButtons::YesNo:
        return { { "是", TMsgResult::Yes }, { "否", TMsgResult::No } };
    }
    return {};
}

/// The answer Esc gives, as on Windows: Cancel where there is one, OK on a box with only OK, none on
/// a Yes/No box.
inline std::optional<TMsgResult> MessageBoxEscapeAnswer(TMsgButtons buttons)
{
    switch (buttons) {
    case TMsgButtons::Ok:
        return TMsgResult::Ok;
    case TMsgButtons::OkCancel:
        return TMsgResult::Cancel;
    case TMsgButtons::YesNo:
        break;
    }
    return std::nullopt;
}

/// Shows a modal box and returns the button the player chose.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    /// Texts are Big5 bytes, as every game text is.
    virtual TMsgResult Show(std::string_view text, std::string_view caption, TMsgButtons buttons) = 0;
    /// Texts are UTF-8: for the few that Big5 cannot carry, such as the record tables' Hangul reports.
    virtual TMsgResult ShowUtf8(std::string_view text, std::string_view caption, TMsgButtons buttons) = 0;
};

/// Keeps every box shown and answers it as the test says: with the next queued answer, else with the
/// preset one; used where no one can click.
class TMessageBoxRecorder final : public IMessageBoxes {
public:
    /// A box as it was asked for: its bytes in the encoding it came in, and what the player reads.
    struct TShown {
        std::string Text;
        std::string Caption;
        TMsgButtons Buttons;
        /// The text the player sees, in UTF-8, whichever encoding the box was given.
        std::string SeenText;
    };

    explicit TMessageBoxRecorder(TMsgResult answer = TMsgResult::Ok)
        : FAnswer(answer)
    {
    }

    TMsgResult Show(std::string_view text, std::string_view caption, TMsgButtons buttons) override
    {
        return Record({ std::string(text), std::string(caption), buttons, Big5ToUtf8(text) });
    }
    TMsgResult ShowUtf8(std::string_view text, std::string_view caption, TMsgButtons buttons) override
    {
        return Record({ std::string(text), std::string(caption), buttons, std::string(text) });
    }

    const std::vector<TShown>& Shown() const { return FShown; }
    void SetAnswer(TMsgResult answer) { FAnswer = answer; }
    /// The answer to the next box not yet shown; answers queue in order.
    void QueueAnswer(TMsgResult answer) { FQueued.push_back(answer); }

private:
    TMsgResult Record(TShown shown)
    {
        FShown.push_back(std::move(shown));
        if (FQueued.empty())
            return FAnswer;
        TMsgResult answer = FQueued.front();
        FQueued.erase(FQueued.begin());
        return answer;
    }

    TMsgResult FAnswer;
    std::vector<TMsgResult> FQueued;
    std::vector<TShown> FShown;
};

} // namespace kesto
