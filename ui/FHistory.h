// TfrmHistory: the chat history window, a scrollable list of every stored chat line.
#pragma once

#include "forms/Form.h"
#include "ui/ChatManager.h"

#include <cstdint>

namespace kesto {

class IGameHost;
class TA2Form;
class TA2Image;
class TA2ListBox;
class TFrmBottom;

/// Keeps one list row per line of the chat store, in step with it. While the view shows the end it
/// follows new lines; a press on a line starts a whisper to its speaker.
class TfrmHistory final : public TForm, private IChatListener {
public:
    static constexpr int32_t kVisibleRows = 20;

    /// Builds the window hidden and registers it with the host; the host and its chat store must
    /// outlive it.
    TfrmHistory(TApplication& application, IGameHost& host);
    ~TfrmHistory() override;

    /// Shows the last kVisibleRows lines, in front of the other windows.
    void ShowHistory();
    void HideHistory() { SetVisible(false); }
    int32_t RowCount() const;
    int32_t TopRow() const;
    /// Clamped to 0 .. RowCount - kVisibleRows.
    void SetTopRow(int32_t row);

private:
    void OldestLineDropped() override;
    void LineAdded(const TChatLine& line) override;
    void ChatTextAdded() override { }

    void DrawFrame(TA2Image& surface);
    void DrawRow(TA2Image& row, int32_t index);
    void RowMouseDown(int y);
    TFrmBottom* Bar() const;
    void FocusChat();

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    TA2ListBox* listHistory = nullptr;
};

} // namespace kesto
