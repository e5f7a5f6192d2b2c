// TfrmConfirmDialog: a yes/no question from the server; the answer echoes the code that asked it (and,
// for SM_CONFIRM1, its two texts).
#pragma once

#include "forms/Form.h"

#include <cstdint>
#include <string>

namespace kesto {

class IWindowHost;
class TA2Form;
class TA2Label;

class TfrmConfirmDialog final : public TForm {
public:
    /// Builds the window hidden, placed once in the free game area, and registers its codes.
    TfrmConfirmDialog(TApplication& application, IWindowHost& host);
    ~TfrmConfirmDialog() override;

    /// Yes.
    void BtnOkClick();
    /// No.
    void BtnCancelClick();

private:
    void Open(uint8_t code, const std::string& caption, const std::string& text);
    /// The answer to the last question (none for an unknown code); the dialog hides in every case.
    void Answer(bool yes);

    IWindowHost& FHost;
    TA2Form* FSurface = nullptr;
    TA2Label* lblCaption = nullptr;
    TA2Label* lblText = nullptr;
    uint8_t FConfirmCode = 0;
    std::string FConfirmText1;
    std::string FConfirmText2;
};

} // namespace kesto
