// The operating system's report of free physical memory, behind an interface a test can replace.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kesto {

/// Reports how much physical memory the system could still hand out.
class IMemoryStatus {
public:
    virtual ~IMemoryStatus() = default;
    /// Free physical memory in bytes.
    virtual int64_t AvailablePhysicalBytes() const = 0;
};

/// The real report: "MemAvailable" of /proc/meminfo (memory free now plus caches the kernel can drop,
/// which is what a program can still allocate without swapping), else the free pages the C library
/// reports. When neither can be read the result is INT64_MAX, so nothing is held back on a guess.
class TSystemMemoryStatus final : public IMemoryStatus {
public:
    int64_t AvailablePhysicalBytes() const override;
};

/// The "MemAvailable" value of a /proc/meminfo text in bytes; nothing when the line is missing or bad.
std::optional<int64_t> ParseMemAvailable(std::string_view meminfo);

} // namespace kesto
