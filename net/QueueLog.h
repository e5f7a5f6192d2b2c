// TQueueLog: the overflow log of a packet queue, a file in the game folder's "Log" folder.
#pragma once

#include <string>
#include <string_view>

namespace kesto {

class IClock;
class TPathResolver;

/// Appends "[date time]text\r\n" lines to ".\Log\" + file name. The folder is never created: when it
/// is missing, or the file cannot be written, the line is lost without a report.
class TQueueLog {
public:
    TQueueLog(TPathResolver& resolver, const IClock& clock, std::string fileName);

    void Write(std::string_view text);

private:
    TPathResolver& FResolver;
    const IClock& FClock;
    std::string FName;
};

} // namespace kesto
