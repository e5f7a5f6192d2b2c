// The character window's component rows, slot grids and plain faces.
#include "ui/FAttribLayout.h"

#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageExA.h"
#include "gfx/A2Label.h"
#include "gfx/A2Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kesto::attrib {

namespace {

    // The tab size is shared by the three tab button rows and DefaultTabFace, so a drawn face
    // covers its button exactly. Change it here, not in one of the two places.
    constexpr int32_t kTabWidth = 48;
    constexpr int32_t kTabHeight = 20;

    // Geometry of the attribute panel's value labels: one row each.
    constexpr int32_t kValueLeft = 84;
    // Values end at 84 + 70 = 154, inside the 160 wide panel. The label rows step by 24 from 8 to
    // 176, so the last one ends at 189 of 202.
    constexpr int32_t kValueWidth = 70;
    constexpr int32_t kValueHeight = 13;

    // clang-format off
    constexpr TComponentDesc kRows[] = {
        { .Kind = &kA2ImageExAKind, .Name = "Image1",                                                                          .Width = kWindowWidth, .Height = kWindowHeight,                   .Skin = "Image1" },
        { .Kind = &kA2LabelKind,    .Name = "LbAge",                                     .Left = 50,         .Top = 15,        .Width = 29,           .Height = 14 },
        { .Kind = &kA2LabelKind,    .Name = "LbVirtue",                                  .Left = 132,        .Top = 15,        .Width = 29,           .Height = 14 },
        { .Kind = &kA2ILabelKind,   .Name = "LbChar",                                    .Left = 10,         .Top = 31,        .Width = 56,           .Height = 72 },
        { .Kind = &kA2GaugeKind,    .Name = "PgHead",                                    .Left = 69,         .Top = 43,        .Width = 42,           .Height = 7 },
        { .Kind = &kA2GaugeKind,    .Name = "PGArm",                                     .Left = 69,         .Top = 62,        .Width = 42,           .Height = 7 },
        { .Kind = &kA2GaugeKind,    .Name = "PGLeg",                                     .Left = 69,         .Top = 81,        .Width = 42,           .Height = 7 },
        { .Kind = &kA2ILabelKind,   .Name = "lblGuildEnergy",                            .Left = 113,        .Top = 30,        .Width = 60,           .Height = 74 },
        { .Kind = &kA2LabelKind,    .Name = "LbMoney",                                   .Left = 53,         .Top = 111,       .Width = 74,           .Height = 13 },
        { .Kind = &kA2ButtonKind,   .Name = "btnMagicTab",                               .Left = 7,          .Top = 108,       .Width = kTabWidth,    .Height = kTabHeight,    .Visible = false, .Skin = "btnMagicTab" },
        { .Kind = &kA2ButtonKind,   .Name = "btnBasicMagicTab",                          .Left = 57,         .Top = 108,       .Width = kTabWidth,    .Height = kTabHeight,    .Visible = false, .Skin = "btnBasicMagicTab" },
        { .Kind = &kA2ButtonKind,   .Name = "btnRiseMagicTab",                           .Left = 105,        .Top = 108,       .Width = kTabWidth,    .Height = kTabHeight,    .Visible = false, .Skin = "btnRiseMagicTab" },
        { .Kind = &kA2LabelKind,    .Name = "LbEvent",                                   .Left = 12,         .Top = 130,       .Width = 69,           .Height = 13 },
        { .Kind = &kA2LabelKind,    .Name = "LbWindowName",                              .Left = 72,         .Top = 130,       .Width = 97,           .Height = 13 },
        { .Kind = &kA2PanelKind,    .Name = "PanelAttrib",                               .Left = kPanelLeft, .Top = kPanelTop, .Width = kPanelWidth,  .Height = kPanelHeight,  .Visible = false },
        { .Kind = &kA2LabelKind,    .Name = "LbLight",          .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 8,         .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbDark",           .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 32,        .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbGoodChar",       .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 56,        .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbBadChar",        .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 80,        .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbAdaptive",       .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 104,       .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbRevival",        .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 128,       .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "LbImmunity",       .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 152,       .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2LabelKind,    .Name = "Lbtalent",         .Parent = "PanelAttrib", .Left = kValueLeft, .Top = 176,       .Width = kValueWidth,  .Height = kValueHeight },
        { .Kind = &kA2PanelKind,    .Name = "PanelItem",                                 .Left = kPanelLeft, .Top = kPanelTop, .Width = kPanelWidth,  .Height = kPanelHeight },
        { .Kind = &kA2PanelKind,    .Name = "PanelMagics",                               .Left = kPanelLeft, .Top = kPanelTop, .Width = kPanelWidth,  .Height = kPanelHeight,  .Visible = false },
        { .Kind = &kA2PanelKind,    .Name = "PanelBest",                                 .Left = kPanelLeft, .Top = kPanelTop, .Width = kPanelWidth,  .Height = kPanelHeight,  .Visible = false },
        { .Kind = &kA2LabelKind,    .Name = "MagicPoint",       .Parent = "PanelBest",   .Left = 4,          .Top = 172,       .Width = 152,          .Height = 13 },
        { .Kind = &kA2PanelKind,    .Name = "A2Panel1",                                                      .Top = 107,       .Width = 178,          .Height = 256,           .Visible = false },
    };
    // clang-format on

    // Colours of the plain faces.
    constexpr uint16_t kInk = A2RGB(3, 2, 2);
    // The frame tone does double duty: it is the board's border in DefaultBackdrop, and in
    // DefaultTabFace the face of a pressed tab and the top line of a raised one.
    constexpr uint16_t kFrame = A2RGB(15, 10, 5);
    constexpr uint16_t kFrameLight = A2RGB(20, 14, 8);
    constexpr uint16_t kFace = A2RGB(9, 7, 5);
    constexpr uint16_t kWellEdge = A2RGB(5, 4, 3);
    constexpr uint16_t kWell = A2RGB(2, 2, 3);
    constexpr uint16_t kCell = A2RGB(4, 4, 5);

    // Draws a sunken field by filling the whole rectangle with the edge colour and then all but
    // its first row and column with `inside`. The edge therefore shows on the top and left only,
    // and it takes one pixel from the given size.
    void Well(TA2Image& image, int32_t left, int32_t top, int32_t width, int32_t height, uint16_t inside)
    {
        image.FillRect({ left, top, left + width, top + height }, kWellEdge);
        image.FillRect({ left + 1, top + 1, left + width, top + height }, inside);
    }

} // namespace

// The span views a constant array with static storage, so callers may keep it for the whole run.
std::span<const TComponentDesc> FixedRows() { return kRows; }

// Turns a grid description into label rows, filled left to right and then downwards, and hands
// them to BuildLayout in one go. Count must not be negative, because it is cast to an unsigned
// size for the reservation.
void BuildSlotGrid(TComponent& owner, const TSlotGrid& grid)
{
    // The names must live while the rows are read; the components copy them.
    std::vector<std::string> names;
    std::vector<TComponentDesc> rows;
    names.reserve(static_cast<size_t>(grid.Count));
    // All names are finished before the next loop takes views of them. Filling both vectors in one
    // loop would make the views depend on the reservation, since a growing vector moves its
    // strings.
    for (int32_t index = 0; index < grid.Count; ++index)
        names.push_back(std::string(grid.Prefix) + std::to_string(index));
    // Index 7 gives column 2 and row 1, so Left is 64 and Top is 3 + 32 = 35. Thirty labels make
    // six rows ending at 195, within the panel height of 202; the 25 of kBestGrid end at 163,
    // above the MagicPoint label at 172.
    for (int32_t index = 0; index < grid.Count; ++index)
        rows.push_back({ .Kind = &kA2ILabelKind,
            .Name = names[static_cast<size_t>(index)],
            .Parent = grid.Parent,
            .Left = kSlotSize * (index % kSlotColumns),
            .Top = kSlotTop + kSlotSize * (index / kSlotColumns),
            .Width = kSlotSize,
            .Height = kSlotSize,
            .Tag = index });
    BuildLayout(owner, rows);
}

// Paints from the outside in: each fill covers the middle of the one before and leaves a ring of
// it. What stays is a one pixel ink outline, a three pixel frame, a one pixel ink line and then
// the face, so the order of the fills is the picture.
TA2Image DefaultBackdrop()
{
    TA2Image image(kWindowWidth, kWindowHeight, 0, 0);
    image.Clear(kInk);
    image.FillRect({ 1, 1, kWindowWidth - 1, kWindowHeight - 1 }, kFrame);
    // The light line replaces only the first row of the frame, just inside the outline.
    image.FillRect({ 1, 1, kWindowWidth - 1, 2 }, kFrameLight);
    image.FillRect({ 4, 4, kWindowWidth - 4, kWindowHeight - 4 }, kInk);
    image.FillRect({ 5, 5, kWindowWidth - 5, kWindowHeight - 5 }, kFace);
    // The well positions repeat the geometry of kRows with a small margin. LbAge at 50, 15 with 29
    // by 14 gets a well at 48, 13 with 33 by 17. When a row moves, its well has to be moved by
    // hand.
    Well(image, 48, 13, 33, 17, kWell); // age
    Well(image, 130, 13, 33, 17, kWell); // virtue
    Well(image, 9, 30, 58, 74, kWell); // equipment picture
    Well(image, 112, 29, 62, 76, kWell); // guild banner
    // These tops are one less than those of PgHead, PGArm and PGLeg (43, 62, 81), and 44 by 9
    // leaves one pixel around the 42 by 7 gauges.
    for (int32_t top : { 42, 61, 80 })
        Well(image, 68, top, 44, 9, kWell); // body-part gauges
    // One well holds both LbEvent and LbWindowName. Its last row is 128 + 16 - 1 = 143, which is
    // also the first row of the panel well, so the panel well has to come after it to keep its top
    // edge.
    Well(image, 9, 128, kWindowWidth - 18, 16, kWell); // event text and caption line
    // Starting one pixel up and left puts the well's edge outside the panel, so the inside begins
    // exactly at the panel's corner.
    Well(image, kPanelLeft - 1, kPanelTop - 1, kPanelWidth + 2, kPanelHeight + 2, kWell);
    return image;
}

// Works in window coordinates, whereas BuildSlotGrid places labels relative to their panel; that
// is why the panel's position is added here. The column and row arithmetic must stay the same in
// both, or the wells drift from under the labels.
void DrawSlotWells(TA2Image& surface, int32_t count)
{
    for (int32_t index = 0; index < count; ++index) {
        // Slot 7 lands at left 11 + 64 = 75 and top 144 + 3 + 32 = 179.
        int32_t left = kPanelLeft + kSlotSize * (index % kSlotColumns);
        int32_t top = kPanelTop + kSlotTop + kSlotSize * (index / kSlotColumns);
        // The outermost pixel of each slot stays untouched as a gap between neighbours. The second
        // fill starts one pixel further in, leaving a line of kCell along the top and left.
        surface.FillRect({ left + 1, top + 1, left + kSlotSize - 1, top + kSlotSize - 1 }, kCell);
        surface.FillRect({ left + 2, top + 2, left + kSlotSize - 1, top + kSlotSize - 1 }, kWell);
    }
}

TA2Image DefaultTabFace(TA2FontClass& fonts, std::string_view caption, bool down)
{
    TA2Image image(kTabWidth, kTabHeight, 0, 0);
    uint16_t face = down ? kFrame : kFace;
    image.Clear(kInk);
    // The fill runs down to the last row, so the ink outline remains on the top and both sides but
    // not at the bottom.
    image.FillRect({ 1, 1, kTabWidth - 1, kTabHeight }, face);
    image.FillRect({ 1, 1, kTabWidth - 1, 2 }, down ? kFrameLight : kFrame);
    // A caption 24 pixels wide starts at (48 - 24) / 2 = 12. One wider than the tab would give a
    // negative start, so it is held at 0 and the beginning of the text stays visible.
    int32_t left = std::max(0, (kTabWidth - A2TextWidth(fonts, caption)) / 2);
    A2TextOut(fonts, image, left, 4, caption, down ? A2RGB(31, 31, 31) : A2RGB(22, 20, 16));
    return image;
}

} // namespace kesto::attrib
