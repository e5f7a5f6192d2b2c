// The drawing checks and form-surface positions shared by the skinned controls.
#include "gfx/A2Control.h"

#include "forms/Form.h"
#include "gfx/A2Form.h"
#include "gfx/A2Png.h"
#include "gfx/A2TextBitmap.h"
#include "gfx/BltBitmap.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <exception>
#include <string>

namespace kesto {

namespace {

    // Connects a control's runtime geometry to its form's surface. DrawToForm checks visibility,
    // gets the position from OffsetToOwner and hands both surface and position to the derived
    // class's Draw. For pictures, SkinPicture turns a skin file into a 16-bit bitmap through
    // BitmapOf, and DrawPicture sends a bitmap to the surface by way of the toolkit's transfer
    // bitmap.
    TBitmap BitmapOf(int32_t width, int32_t height, std::span<const uint16_t> pixels, int32_t stride)
    {
        TBitmap bitmap(width, height, TPixelFormat::Pf16bit);
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * stride, bitmap.Width(),
                bitmap.Pixels16().begin() + static_cast<ptrdiff_t>(y) * bitmap.Width());
        return bitmap;
    }

} // namespace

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
    // The owner form is exempt from the check, so controls directly on it are drawn whatever its
    // own Visible says.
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
        // Another form on the way ends the walk before its own position is added. Otherwise the
        // positions add up: a control at (5, 6) in a panel at (100, 50) on the owner form gives
        // (105, 56).
        if (dynamic_cast<const TForm*>(parent) != nullptr)
            break;
        at.X += parent->Left();
        at.Y += parent->Top();
    }
    return at;
}

// FADXForm must be set, as it is dereferenced unchecked; SkinPicture therefore tests it before
// coming here.
TA2Toolkit& TA2Control::Toolkit() const { return FADXForm->Toolkit(); }

std::optional<TBitmap> TA2Control::SkinPicture(std::string_view suffix) const
{
    if (FSelf.Skin().empty() || FADXForm == nullptr)
        return std::nullopt;
    TPathResolver& files = Toolkit().Files;
    std::string stem = "skin\\" + FADXForm->OwnerForm()->Name() + "\\" + FSelf.Skin() + std::string(suffix);
    if (auto png = files.Find(stem + ".png")) {
        auto pixels = LoadPng(*png);
        // A PNG that is found but cannot be decoded does not end the search: the BMP of the same
        // name is tried next.
        if (pixels.Ok())
            return BitmapOf(
                pixels.Value().Width, pixels.Value().Height, pixels.Value().Pixels, pixels.Value().Width);
    }
    if (!files.Find(stem + ".bmp"))
        return std::nullopt;
    try {
        TA2Image image;
        image.LoadFromBmp8(files, stem + ".bmp");
        return BitmapOf(image.Width(), image.Height(), image.Bits(), image.Width());
    } catch (const std::exception&) {
        // A damaged skin file is treated as none: the control keeps its default face.
        return std::nullopt;
    }
}

void TA2Control::DrawPicture(TA2Image& surface, int32_t x, int32_t y, const TBitmap& picture,
    int32_t pictureX, int32_t columns, bool trans) const
{
    TA2TextBitmap& transfer = Toolkit().TextBitmap;
    TBitmap& bitmap = transfer.TextBitmapCanvas().Bitmap();
    // The transfer bitmap is reached through the toolkit and used again for each picture, so the
    // control's area is blacked out first; otherwise pixels of an earlier picture could show
    // beside this one.
    FillBitmapRect(bitmap, FSelf.ClientRect(), 0);
    CopyBitmapPart(bitmap, pictureX, 0, picture, columns, picture.Height());
    transfer.DrawTextBitmap(surface, x, y, FSelf.Width(), FSelf.Height(), trans);
}

} // namespace kesto
