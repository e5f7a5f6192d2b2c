// TFrmcMessageBox: the message box: the server's boxes (window kind 9) and the client's own question
// before leaving the game.
#pragma once

#include "forms/Form.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

class IGameHost;
class TA2Form;
class TA2Label;
struct TSmShowSpecialWindow;
struct TWindows;

/// OK and Cancel answer the last server box with CM_WINDOWCONFIRM (its kind and id); OK on the leave
/// question instead closes the connection, and the client ends on the disconnect.
class TFrmcMessageBox final : public TForm {
public:
    static constexpr std::string_view kName = "FrmcMessageBox";
    static constexpr size_t kLineCount = 3;

    /// Builds the window hidden, registers its codes and registers with the host; the host must outlive
    /// it.
    TFrmcMessageBox(TApplication& application, IGameHost& host);
    ~TFrmcMessageBox() override;

    /// With 1 (the bottom bar's exit button and Alt+X): asks whether to leave the game; other values do
    /// nothing.
    void ShowExitConfirm(int32_t flag);
    /// Fills the three text lines, each with the head of the rest that fits its width.
    void SetText(std::string text);

    bool ExitMode() const { return FExitMode; }
    uint8_t BoxKind() const { return FBoxKind; }
    uint8_t BoxId() const { return FBoxId; }

    TA2Label* A2LabelCaption = nullptr;
    std::array<TA2Label*, kLineCount> A2LabelText {};

    void A2ButtonOKClick();
    void A2ButtonCanCelClick();

protected:
    void DoShow() override;

private:
    void ShowServerBox(const TSmShowSpecialWindow& message);
    void SendAnswer(uint8_t answer);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    bool FExitMode = false;
    uint8_t FBoxKind = 0;
    uint8_t FBoxId = 0;
};

} // namespace kesto
