// Process status and the raw monotonic clock.
#include "platform/ProcessWatch.h"

#include "platform/StrUtils.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace kesto {

// Walks the text line by line and stops at the first line that begins with the key. That line
// alone decides the answer.
int64_t TracerPidOf(std::string_view status)
{
    constexpr std::string_view key = "TracerPid:";
    for (size_t at = 0; at < status.size();) {
        size_t end = status.find('\n', at);
        std::string_view line = status.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? status.size() : end + 1;
        if (!line.starts_with(key))
            continue;
        std::string_view value = Trim(line.substr(key.size()));
        int64_t pid = 0;
        auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), pid);
        // The whole trimmed value must be digits: "123" gives 123, while "123x" leaves a rest and
        // gives 0.
        return error == std::errc() && stop == value.data() + value.size() ? pid : 0;
    }
    return 0;
}

std::string ReadOwnProcessStatus()
{
    std::ifstream file("/proc/self/status");
    // A file that did not open yields no characters, which makes the text empty.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::optional<int64_t> IndependentClockMilliseconds()
{
    timespec now {};
    if (syscall(SYS_clock_gettime, CLOCK_MONOTONIC_RAW, &now) != 0)
        return std::nullopt;
    // Seconds are widened before multiplying. 3 s and 250,000,000 ns give 3250.
    return int64_t { now.tv_sec } * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace kesto
