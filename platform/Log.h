// TLog: the program's text log, silent unless created with a level above 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kesto {

class IClock;
class IMessageBoxes;

/// Appends "[date time] text\r\n" lines to one file; each run starts the file afresh on its first line.
/// Lines are Big5 bytes. Every line is written by its own open-append-close, and a file that cannot be
/// written loses the line without a report.
class TLog {
public:
    /// A level above 0 first shows the box "正在記錄日志" through `boxes` (when given).
    TLog(std::string name, int32_t level, std::filesystem::path fileName, const IClock& clock,
        IMessageBoxes* boxes = nullptr);
    /// Writes the end line at level 1.
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    /// Writes `text` when the log's level is not 0 and is at least `level`.
    void Write(int32_t level, std::string_view text);

    int32_t Level() const { return FLevel; }

private:
    void AppendLine(std::string_view text);

    std::string FName;
    int32_t FLevel;
    std::filesystem::path FFileName;
    const IClock& FClock;
    bool FFirstWrite = true;
};

/// "yyyy/mm/dd hh:nn:ss", the date-time form of log lines.
std::string FormatLogDateTime(const IClock& clock);

} // namespace kesto
