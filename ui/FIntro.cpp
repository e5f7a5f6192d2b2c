// The intro window and its hand-over to the logon window.
#include "ui/FIntro.h"

#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "ui/FLogOn.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

namespace kesto {

// Shows a picture until a timer, started at construction, hands the screen to the logon window.
// The timer fires once: its handler switches it off, and the destructor destroys it because the
// callback captures this.
TFrmIntro::TFrmIntro(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName("FrmIntro");
    SetBounds(0, 0, 640, 480);
    FA2Form = &Add<TA2Form>("A2Form", host.Toolkit());
    FA2Form->SetImageFileName("Warning.brv");
    FA2Form->Loaded();
    FTimer1 = host.Loop().CreateTimer(kShowTime, [this] { Timer1Timer(); });
    host.RegisterToolWindow(*this, *FA2Form);
}

TFrmIntro::~TFrmIntro() { FHost.Loop().DestroyTimer(FTimer1); }

void TFrmIntro::Timer1Timer()
{
    FHost.Loop().SetTimerEnabled(FTimer1, false);
    TFrmLogOn* logon = FHost.Windows().FrmLogOn;
    if (logon != nullptr)
        logon->SetVisible(true);
    // Hidden after the logon window is shown, so that no gap opens between the two.
    SetVisible(false);
    if (logon != nullptr)
        logon->EdID->SetFocus();
}

} // namespace kesto
