// Reading free physical memory from the kernel.
#include "platform/MemoryStatus.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <unistd.h>

namespace kesto {

namespace {

    // Reports how many bytes can still be allocated, trying its sources in order. The kernel's
    // memory text is read whole and parsed; when that yields nothing, the C library's page counts
    // are multiplied out; when those fail too, the largest 64-bit value is returned.
    constexpr std::string_view kAvailableKey = "MemAvailable:";
    constexpr int64_t kKiB = 1024;

    std::optional<int64_t> FreePages()
    {
        long pages = sysconf(_SC_AVPHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        if (pages < 0 || pageSize <= 0)
            return std::nullopt;
        // Both factors are widened first, so the product is computed in 64 bits even where long
        // has 32.
        return int64_t { pages } * int64_t { pageSize };
    }

} // namespace

std::optional<int64_t> ParseMemAvailable(std::string_view meminfo)
{
    size_t at = 0;
    if (!meminfo.starts_with(kAvailableKey)) {
        // The key counts only at the start of a line, so the newline before it is part of the
        // search.
        at = meminfo.find(std::string("\n").append(kAvailableKey));
        if (at == std::string_view::npos)
            return std::nullopt;
        ++at;
    }
    at += kAvailableKey.size();
    while (at < meminfo.size() && meminfo[at] == ' ')
        ++at;
    int64_t kib = 0;
    size_t digits = 0;
    // Fifteen digits of KiB stay far below the 64-bit limit once multiplied by 1024.
    for (; at < meminfo.size() && meminfo[at] >= '0' && meminfo[at] <= '9'; ++at, ++digits) {
        if (digits == 15)
            return std::nullopt;
        kib = kib * 10 + (meminfo[at] - '0');
    }
    // "2048 kB" passes and gives 2097152; a missing number or another unit gives nothing.
    if (digits == 0 || meminfo.substr(at, 3) != " kB")
        return std::nullopt;
    return kib * kKiB;
}

int64_t TSystemMemoryStatus::AvailablePhysicalBytes() const
{
    std::ifstream file("/proc/meminfo");
    // A file that did not open gives an empty text, which fails to parse and leads to the page
    // count.
    std::string text { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    if (auto available = ParseMemAvailable(text))
        return *available;
    if (auto pages = FreePages())
        return *pages;
    return std::numeric_limits<int64_t>::max();
}

} // namespace kesto
