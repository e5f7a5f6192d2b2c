// The message-box service: the standard boxes the client shows, and a recorder that stands in for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesto {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgResult { Ok, Cancel, Yes, No };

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
