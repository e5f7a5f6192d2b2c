// Where the server dialogs sit: centred in the part of the screen the character window and the bottom
// bar leave free.
#pragma once

namespace kesto {

class TForm;
struct TWindows;

/// Centred over the game view: beside the character window while it is visible, above the bottom bar.
void CentreInGameArea(TForm& form, const TWindows& windows);
/// The same free area, measured with the character window's width whether it is visible or not; used
/// once, when a dialog is made.
void PlaceInGameArea(TForm& form, const TWindows& windows);

} // namespace kesto
