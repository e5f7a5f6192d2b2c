// The descriptor of an SDL window's connection to its window system, kept apart from the backend
// because the X11 headers it needs define macros (None, KeyPress) that clash with our names.
#pragma once

struct SDL_Window;

namespace kesto::detail {

/// The X server connection of the window, so the loop can wait on window input and sockets in one
/// poll; -1 on other window systems, where the loop takes turns instead.
int SdlWindowInputFd(SDL_Window* window);

} // namespace kesto::detail
