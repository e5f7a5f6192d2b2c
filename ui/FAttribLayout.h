// The character window's layout: its component rows, the three grids of slot labels and the plain
// faces it draws when the game folder has no skin pictures for it.
#pragma once

#include "forms/ComponentDesc.h"
#include "gfx/A2Img.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kesto {

class TA2FontClass;

namespace attrib {

    inline constexpr int32_t kWindowLeft = 460;
    inline constexpr int32_t kWindowWidth = 180;
    inline constexpr int32_t kWindowHeight = 363;
    inline constexpr int32_t kSlotSize = 32;
    inline constexpr int32_t kSlotColumns = 5;
    /// Where the slot panels sit in the window.
    inline constexpr int32_t kPanelLeft = 11;
    inline constexpr int32_t kPanelTop = 144;
    inline constexpr int32_t kPanelWidth = 160;
    inline constexpr int32_t kPanelHeight = 202;
    /// The first row of slots starts this far down a panel.
    inline constexpr int32_t kSlotTop = 3;

    /// A grid of slot labels named Prefix0, Prefix1, ... on a panel, tagged with their index.
    struct TSlotGrid {
        std::string_view Prefix;
        std::string_view Parent;
        int32_t Count;
    };

    // clang-format off
    inline constexpr TSlotGrid kItemGrid  { "A2ILabel", "PanelItem",   30 };
    inline constexpr TSlotGrid kMagicGrid { "lblMagic", "PanelMagics", 30 };
    inline constexpr TSlotGrid kBestGrid  { "SILabel",  "PanelBest",   25 };
    // clang-format on

    /// The fixed rows, back to front.
    std::span<const TComponentDesc> FixedRows();
    /// Adds the grid's labels to `owner` (after the fixed rows, which hold their panels).
    void BuildSlotGrid(TComponent& owner, const TSlotGrid& grid);

    /// The window's face without a skin: a framed board with wells for the equipment picture, the
    /// guild banner, the gauges, the caption line and the slot panel.
    TA2Image DefaultBackdrop();
    /// `count` slot wells of the grid layout on the panel at the window's panel place.
    void DrawSlotWells(TA2Image& surface, int32_t count);
    /// A tab face of the tab buttons' size, raised or pressed, with its caption (Big5) in the middle.
    TA2Image DefaultTabFace(TA2FontClass& fonts, std::string_view caption, bool down);

} // namespace attrib

} // namespace kesto
