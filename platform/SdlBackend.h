// The SDL2 backend: a real window presenting the picture through a streaming texture.
#pragma once

#include "platform/Backend.h"

#include <functional>
#include <memory>
#include <string_view>

namespace kesto {

/// The window backend, or nothing when SDL is not built in or its video cannot start (no display);
/// `report` then receives the reason. The window appears at the first InitializeDisplay.
std::unique_ptr<IBackend> CreateSdlBackend(std::function<void(std::string_view)> report = {});

/// False in a build made without SDL (KESTO_WITH_SDL off), where only the headless backend exists.
bool HasSdlBackend();

} // namespace kesto
