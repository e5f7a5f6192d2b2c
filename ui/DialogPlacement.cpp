// Placing the server dialogs in the free part of the screen.
#include "ui/DialogPlacement.h"

#include "forms/Form.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

namespace kesto {

namespace {

    // Works out the free part of a 640 by 480 screen and centres a form in it without changing the
    // form's size. A bar or character window that does not exist counts as 0, so the form is then
    // centred on the full height or width.
    constexpr int32_t kScreenWidth = 640;
    constexpr int32_t kScreenHeight = 480;

    int32_t BarHeight(const TWindows& windows)
    {
        return windows.FrmBottom != nullptr ? windows.FrmBottom->Height() : 0;
    }

    int32_t CharacterWidth(const TWindows& windows)
    {
        return windows.FrmAttrib != nullptr ? windows.FrmAttrib->Width() : 0;
    }

} // namespace

void CentreInGameArea(TForm& form, const TWindows& windows)
{
    int32_t top = (kScreenHeight - BarHeight(windows)) / 2 - form.Height() / 2;
    int32_t left = Shown(windows.FrmAttrib) ? (kScreenWidth - CharacterWidth(windows)) / 2 - form.Width() / 2
                                            : kScreenWidth / 2 - form.Width() / 2;
    form.SetBounds(left, top, form.Width(), form.Height());
}

void PlaceInGameArea(TForm& form, const TWindows& windows)
{
    // The halving comes after the subtraction here, which can differ by a pixel from
    // CentreInGameArea: a free width of 400 and a form of 101 give 149 here and 150 there.
    int32_t left = (kScreenWidth - CharacterWidth(windows) - form.Width()) / 2;
    int32_t top = (kScreenHeight - BarHeight(windows) - form.Height()) / 2;
    form.SetBounds(left, top, form.Width(), form.Height());
}

} // namespace kesto
