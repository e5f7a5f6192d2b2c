// The intro window and its hand-over to the logon window.
#include "ui/FIntro.h"

#include "forms/WinControl.h"
#include "gfx/A2Form.h"
#include "ui/WindowHost.h"

namespace kesto {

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
    TForm* logon = FHost.FindToolWindow("FrmLogOn");
    if (logon != nullptr)
        logon->SetVisible(true);
    SetVisible(false);
    if (logon == nullptr)
        return;
    if (auto* account = dynamic_cast<TWinControl*>(logon->FindComponent("EdID")))
        account->SetFocus();
}

} // namespace kesto
