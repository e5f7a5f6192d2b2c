// What the client guard reads of its own process: the tracer named in the process status and a clock
// that no library call can be made to speed up or slow down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

/// The process id after "TracerPid:" in the text of /proc/self/status: not 0 while a debugger (or any
/// other tracer) is attached. 0 when the line is missing or is not a number, so a system without /proc
/// never counts as traced.
int64_t TracerPidOf(std::string_view status);

/// The text of /proc/self/status; empty when it cannot be read.
std::string ReadOwnProcessStatus();

/// Milliseconds of CLOCK_MONOTONIC_RAW, read by a direct system call rather than through the C library,
/// where a speed changer would hook the clock. Like the monotonic clock the game ticks by, it stands
/// still while the machine is suspended, and unlike it, time adjustment never slews it. Nothing when
/// the system has no such clock.
std::optional<int64_t> IndependentClockMilliseconds();

} // namespace kesto
