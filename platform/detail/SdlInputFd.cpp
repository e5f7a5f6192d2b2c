// The X server connection of an SDL window.
#include "platform/detail/SdlInputFd.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace kesto::detail {

int SdlWindowInputFd(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

} // namespace kesto::detail
