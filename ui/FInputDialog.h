// TfrmInputDialog: a line of text asked for by the server; the answer echoes the code that asked it
// (and, for SM_INPUT2, its value).
#pragma once

#include "forms/Form.h"

#include <cstdint>
#include <string>

namespace kesto {

class IWindowHost;
class TA2Edit;
class TA2Form;
class TA2Label;

/// The answer line keeps what was typed last: a new question does not clear it.
class TfrmInputDialog final : public TForm {
public:
    /// Builds the window hidden, placed once in the free game area, and registers its codes.
    TfrmInputDialog(TApplication& application, IWindowHost& host);
    ~TfrmInputDialog() override;

    /// Sends the answer line.
    void Button1Click();
    /// Empties the answer line and sends it.
    void BtnCancelClick();

    TA2Edit* edtName = nullptr;

private:
    void Open(uint8_t code, const std::string& title);

    IWindowHost& FHost;
    TA2Form* FSurface = nullptr;
    TA2Label* lblTitle = nullptr;
    uint8_t FInputCode = 0;
    uint32_t FInputValue = 0;
};

} // namespace kesto
