// TFrmPassEtc: the password the server asks for (kinds 1..4), typed twice; the answer echoes the kind.
#pragma once

#include "forms/Form.h"

#include <cstdint>

namespace kesto {

class IWindowHost;
class TA2Edit;
class TA2Form;
class TA2Label;

/// The password is only ever held by the two edits (which show "*") and the message that sends it.
class TFrmPassEtc final : public TForm {
public:
    /// The longest password the answer carries; a longer entry is cut.
    static constexpr size_t kMaxPasswordChars = 8;

    /// Builds the window hidden and registers its code.
    TFrmPassEtc(TApplication& application, IWindowHost& host);
    ~TFrmPassEtc() override;

    /// Sends the password when both entries agree, else asks again.
    void A2ButtonOKClick();
    void A2ButtonCancelClick();

    TA2Edit* EdPass = nullptr;
    TA2Edit* EdConfirm = nullptr;
    TA2Label* A2Label1 = nullptr;

protected:
    /// Empty entries and message, centred, the focus in the first entry.
    void DoShow() override;

private:
    void ClearEntries();
    void HideAndFocusChat();

    IWindowHost& FHost;
    TA2Form* FSurface = nullptr;
    uint8_t FPasswordKind = 0;
};

} // namespace kesto
