// Queue log lines appended through the path resolver.
#include "net/QueueLog.h"

#include "platform/Log.h"
#include "platform/PathResolver.h"

#include <fstream>

namespace kesto {

// Every line opens the file anew for appending and closes it when Write returns, so no handle is
// held between lines.
TQueueLog::TQueueLog(TPathResolver& resolver, const IClock& clock, std::string fileName)
    : FResolver(resolver)
    , FClock(clock)
    , FName(".\\Log\\" + std::move(fileName))
{
}

void TQueueLog::Write(std::string_view text)
{
    if (!FResolver.Find(".\\Log"))
        return;
    auto path = FResolver.ForWrite(FName);
    if (!path)
        return;
    // Binary mode keeps the explicit "\r\n" from becoming "\r\r\n" on Windows.
    std::ofstream file(*path, std::ios::binary | std::ios::app);
    if (file)
        file << '[' << FormatLogDateTime(FClock) << ']' << text << "\r\n";
}

} // namespace kesto
