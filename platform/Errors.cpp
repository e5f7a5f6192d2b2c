// Failure handler of KESTO_ASSERT.
#include "platform/Errors.h"

#include <cstdio>
#include <cstdlib>

namespace kesto {

// Prints the failed condition with its place to stderr, then aborts, so it never returns.
void AssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace kesto
