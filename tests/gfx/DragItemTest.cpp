// The drag item: one object of the toolkit carries a slot from one skinned control to another.
#include "gfx/DragItem.h"

#include "gfx/A2ILabel.h"
#include "tests/gfx/SkinnedForms.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ILabelKind, .Name = "ILFrom", .Left = 0,  .Top = 0, .Width = 32, .Height = 32 },
        { .Kind = &kA2ILabelKind, .Name = "ILTo",   .Left = 60, .Top = 0, .Width = 32, .Height = 32 },
    };
    // clang-format on

    /// Item windows are number 1 among the drag kinds.
    constexpr int32_t kItemsKind = 1;

    // Pressing the mouse on the source begins the drag, OnStartDrag fills in the toolkit's item,
    // OnDragOver decides on acceptance and OnDragDrop reads the slot back.
    TEST(DragItem, CarriesTheSourceSlotToTheTargetThatAcceptsItsKind)
    {
        test::TSkinnedHost host;
        test::TSkinnedForm& form = host.MakeForm("FrmItems", { 0, 0, 100, 40 }, kLayout);
        form.A2Form->Loaded();
        form.Show();
        auto& from = Bind<TA2ILabel>(form, "ILFrom");
        auto& to = Bind<TA2ILabel>(form, "ILTo");
        TDragItem& dragItem = host.Toolkit.DragItem;

        from.OnMouseDown
            = [&](TControl& sender, TMouseButton, TShiftState, int, int) { sender.BeginDrag(false); };
        // The object is passed as a reference to a pointer: assigning it makes the drag carry the
        // toolkit's own item, so nothing is allocated or freed here.
        from.OnStartDrag = [&](TControl&, TDragObject*& object) {
            dragItem.SourceKind = kItemsKind;
            dragItem.SourceIndex = 3;
            object = &dragItem;
        };
        to.OnDragOver = [&](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
            // The pointer cast gives null for another kind of drag object, which is then refused.
            auto* item = dynamic_cast<TDragItem*>(&source);
            accept = item != nullptr && item->SourceKind == kItemsKind;
        };
        // Stays -1 if no drop arrives, which cannot be mistaken for slot 3.
        int dropped = -1;
        to.OnDragDrop = [&](TControl&, TDragObject& source, int, int) {
            // The reference cast would throw on another type; OnDragOver has accepted only a
            // TDragItem.
            dropped = dynamic_cast<TDragItem&>(source).SourceIndex;
        };

        host.Host.Drag(from, to);
        EXPECT_EQ(dropped, 3);
    }

} // namespace
} // namespace kesto
