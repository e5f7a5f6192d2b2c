// The message-box service: the standard boxes the client shows, and a recorder that stands in for it.
#pragma once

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

/// Shows a modal box; texts are Big5 bytes. Returns the button the player chose.
class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    virtual TMsgResult Show(std::string_view text, std::string_view caption, TMsgButtons buttons) = 0;
};

/// Keeps every box shown and answers it as the test says: with the next queued answer, else with the
/// preset one; used where no one can click.
class TMessageBoxRecorder final : public IMessageBoxes {
public:
    struct TShown {
        std::string Text;
        std::string Caption;
        TMsgButtons Buttons;
    };

    explicit TMessageBoxRecorder(TMsgResult answer = TMsgResult::Ok)
        : FAnswer(answer)
    {
    }

    TMsgResult Show(std::string_view text, std::string_view caption, TMsgButtons buttons) override
    {
        FShown.push_back({ std::string(text), std::string(caption), buttons });
        if (FQueued.empty())
            return FAnswer;
        TMsgResult answer = FQueued.front();
        FQueued.erase(FQueued.begin());
        return answer;
    }

    const std::vector<TShown>& Shown() const { return FShown; }
    void SetAnswer(TMsgResult answer) { FAnswer = answer; }
    /// The answer to the next box not yet shown; answers queue in order.
    void QueueAnswer(TMsgResult answer) { FQueued.push_back(answer); }

private:
    TMsgResult FAnswer;
    std::vector<TMsgResult> FQueued;
    std::vector<TShown> FShown;
};

} // namespace kesto
