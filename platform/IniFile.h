// TIniFile: settings files with the semantics of Windows profile files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// An INI file read and written the way Windows profile calls do: section and key names ignore case,
/// a missing value gives the caller's default, values are Big5 bytes kept as they are, and every write
/// goes to disk at once without losing other sections, keys or comments. The file is read again when
/// it changed on disk since it was last read, so two objects on one file never undo each other's writes.
class TIniFile {
public:
    explicit TIniFile(std::filesystem::path fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::filesystem::path& FileName() const { return FFileName; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
    /// Decimal, "$" hex or "0x" hex; anything else gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue);
    /// A number other than 0 is true; a value that is not a number gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);

    /// Each returns false when the file could not be written (the value is then not stored).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int32_t value);
    bool WriteBool(std::string_view section, std::string_view key, bool value);

    bool SectionExists(std::string_view section);
    bool ValueExists(std::string_view section, std::string_view key);
    /// The keys of a section in file order.
    std::vector<std::string> ReadSection(std::string_view section);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

private:
    struct TImpl;
    void Refresh();
    bool Save();

    std::filesystem::path FFileName;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace kesto
