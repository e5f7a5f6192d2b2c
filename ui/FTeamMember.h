// TfrmTeamMember: the team member window: up to eight member names; a click on one starts a whisper to
// it in the bottom bar.
#pragma once

#include "forms/Form.h"

#include <array>
#include <cstddef>

namespace kesto {

class IWindowHost;
class TA2Form;
class TA2Label;
struct TSmTeamMember;

class TfrmTeamMember final : public TForm {
public:
    static constexpr size_t kMemberCount = 8;

    /// Builds the window hidden and registers its code; the host must outlive it.
    TfrmTeamMember(TApplication& application, IWindowHost& host);
    ~TfrmTeamMember() override;

    /// The bar's chat edit <- "@紙條 <caption> " (also for an empty label), focused, caret at the end.
    void lblMemberClick(const TA2Label& label);
    void BtnCancelClick();

    std::array<TA2Label*, kMemberCount> lblMember {};

private:
    void ShowMembers(const TSmTeamMember& message);

    IWindowHost& FHost;
    TA2Form* FSurface = nullptr;
};

} // namespace kesto
