// TFrmIntro: the picture that covers the screen for seven seconds before the logon window shows.
#pragma once

#include "forms/Form.h"
#include "platform/MainLoop.h"

namespace kesto {

class IWindowHost;
class TA2Form;

class TFrmIntro final : public TForm {
public:
    /// The time from creation until the logon window takes over.
    static constexpr uint32_t kShowTime = 7000;

    /// Builds the window hidden (the main window shows it when its display is first ready), starts the
    /// hand-over timer and registers the window with the host.
    TFrmIntro(TApplication& application, IWindowHost& host);
    ~TFrmIntro() override;

private:
    /// Shows the logon window with the focus in its account field and hides the intro.
    void Timer1Timer();

    IWindowHost& FHost;
    TA2Form* FA2Form = nullptr;
    TTimerId FTimer1 = 0;
};

} // namespace kesto
