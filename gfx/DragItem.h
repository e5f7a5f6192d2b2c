// TDragItem: the one drag object that carries items, slots and entries between the game windows.
#pragma once

#include "forms/DragObject.h"

#include <cstdint>

namespace kesto {

/// A window's OnStartDrag fills the fields and hands the item to the runtime; OnDragOver accepts by
/// SourceKind (the window numbers name the kinds); OnDragDrop reads the fields. The application context
/// owns the one instance.
class TDragItem final : public TDragObject {
public:
    /// Which window or list the drag started in.
    int32_t SourceKind = 0;
    /// The slot or entry in that source.
    int32_t SourceIndex = 0;
    /// A further key; 0 unless the source sets it.
    int32_t SourceExtra = 0;
    int16_t X = 0;
    int16_t Y = 0;
};

} // namespace kesto
