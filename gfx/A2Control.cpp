// The drawing checks and form-surface positions shared by the skinned controls.
#include "gfx/A2Control.h"

#include "forms/Form.h"
#include "gfx/A2Form.h"
#include "gfx/A2TextBitmap.h"
#include "gfx/BltBitmap.h"

namespace kesto {

TA2Control::~TA2Control()
{
    if (FADXForm != nullptr)
        FADXForm->RemoveControl(*this);
}

void TA2Control::DrawToForm()
{
    if (FADXForm == nullptr || !FSelf.Visible())
        return;
    TWinControl* parent = FSelf.Parent();
    if (ChecksParent() && parent != nullptr && parent != FADXForm->OwnerForm() && !parent->Visible())
        return;
    TPoint at = OffsetToOwner();
    Draw(FADXForm->Surface(), at.X, at.Y);
}

TPoint TA2Control::OffsetToOwner() const
{
    TPoint at { FSelf.Left(), FSelf.Top() };
    const TForm* owner = FADXForm != nullptr ? FADXForm->OwnerForm() : nullptr;
    for (const TWinControl* parent = FSelf.Parent(); parent != nullptr && parent != owner;
         parent = parent->Parent()) {
        if (dynamic_cast<const TForm*>(parent) != nullptr)
            break;
        at.X += parent->Left();
        at.Y += parent->Top();
    }
    return at;
}

TA2Toolkit& TA2Control::Toolkit() const { return FADXForm->Toolkit(); }

void TA2Control::DrawPicture(TA2Image& surface, int32_t x, int32_t y, const TBitmap& picture,
    int32_t pictureX, int32_t columns, bool trans) const
{
    TA2TextBitmap& transfer = Toolkit().TextBitmap;
    TBitmap& bitmap = transfer.TextBitmapCanvas().Bitmap();
    FillBitmapRect(bitmap, FSelf.ClientRect(), 0);
    CopyBitmapPart(bitmap, pictureX, 0, picture, columns, picture.Height());
    transfer.DrawTextBitmap(surface, x, y, FSelf.Width(), FSelf.Height(), trans);
}

} // namespace kesto
