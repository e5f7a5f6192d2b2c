// TfrmGuildInfo: the guild information window: a guild's name, master, deputies, realm and size.
#pragma once

#include "forms/Form.h"

#include <string>
#include <string_view>

namespace kesto {

class IWindowHost;
class TA2Form;
struct TSmGuildInfo;

class TfrmGuildInfo final : public TForm {
public:
    /// Builds the window hidden, placed once in the free game area, and registers its code.
    TfrmGuildInfo(TApplication& application, IWindowHost& host);
    ~TfrmGuildInfo() override;

    /// Both buttons only hide the window.
    void BtnOkClick();
    void BtnCancelClick();

private:
    void ShowGuild(const TSmGuildInfo& message);
    void SetLabel(std::string_view name, const std::string& text);

    IWindowHost& FHost;
    TA2Form* FSurface = nullptr;
};

} // namespace kesto
