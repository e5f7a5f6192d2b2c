// The project's exception type and the assertion for programming mistakes.
#pragma once

#include <stdexcept>
#include <string>

namespace kesto {

/// Raised where the client reports a failure with a fixed text (a picture that cannot be read, a value
/// out of range); caught at form event dispatch.
class EKesto : public std::runtime_error {
public:
    explicit EKesto(const std::string& text)
        : std::runtime_error(text)
    {
    }
};

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

} // namespace kesto

/// Checks a condition that only a programming mistake can break; aborts (and so fails a test) when false.
#define KESTO_ASSERT(condition)                                                                              \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::kesto::AssertFailed(#condition, __FILE__, __LINE__);                                           \
    } while (false)
