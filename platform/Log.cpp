// TLog: open-append-close log lines.
#include "platform/Log.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace kesto {

using namespace literals;

// Appends time-stamped lines to a log file and drops those above the log's level. Accepted lines
// go from Write to AppendLine, which stamps them through FormatLogDateTime; the first one also
// replaces the file of an earlier run. With level 0 the file is never touched, not even by the
// destructor.
std::string FormatLogDateTime(const IClock& clock)
{
    TDateTime now = clock.Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", now.Year, now.Month, now.Day, now.Hour,
        now.Minute, now.Second);
    return text;
}

TLog::TLog(std::string name, int32_t level, std::filesystem::path fileName, const IClock& clock,
    IMessageBoxes* boxes)
    : FName(std::move(name))
    , FLevel(level)
    , FFileName(std::move(fileName))
    , FClock(clock)
{
    if (FLevel > 0 && boxes != nullptr)
        boxes->Show("正在記錄日志"_big5, "", TMsgButtons::Ok);
}

// If nothing was written before, this line is the first one, so the file then holds just the start
// and end lines.
TLog::~TLog() { Write(1, FName + " 日志記錄結束"_big5); }

void TLog::Write(int32_t level, std::string_view text)
{
    // With FLevel 2, lines of level 1 and 2 pass and level 3 is dropped.
    if (FLevel == 0 || FLevel < level)
        return;
    if (FFirstWrite) {
        std::error_code ignored;
        std::filesystem::remove(FFileName, ignored);
        AppendLine(FName + " 日志記錄開始"_big5);
        FFirstWrite = false;
    }
    AppendLine(text);
}

void TLog::AppendLine(std::string_view text)
{
    std::ofstream file(FFileName, std::ios::binary | std::ios::app);
    if (!file)
        return;
    file << '[' << FormatLogDateTime(FClock) << "] " << text << "\r\n";
}

} // namespace kesto
