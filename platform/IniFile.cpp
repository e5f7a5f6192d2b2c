// TIniFile over SimpleIni, written through at every change and saved by replacing the file whole.
#include "platform/IniFile.h"
#include "platform/StrUtils.h"

#include <SimpleIni.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace kesto {

namespace fs = std::filesystem;

// Keeps a parsed copy of the settings file in step with the disk. Each read or write first calls
// Refresh, which parses the file again when its size or time differs from the remembered stamp or
// Stale is set. A write then changes the parsed copy and calls Save, which replaces the file and
// records the new stamp, so the object's own write does not cause another parse. A size of -1
// stands for a file that is missing or cannot be examined.
struct TIniFile::TImpl {
    // Not UTF-8, so bytes pass unconverted; repeated keys are kept; values do not span lines.
    CSimpleIniA Ini { false, true, false };
    bool Crlf = true;
    fs::file_time_type LoadedTime {};
    uintmax_t LoadedSize = static_cast<uintmax_t>(-1);
    bool Stale = true; // read the file at the next access whatever its size and time
};

namespace {

    std::string ReadWholeFile(const fs::path& fileName)
    {
        // Binary mode keeps each \r, which Refresh needs to tell the line ends. A file that cannot
        // be opened gives an empty text.
        std::ifstream file(fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    /// Parses the text as Windows would for GetPrivateProfileInt-style reads; false when not a number.
    bool ParseInteger(std::string_view text, int32_t& value)
    {
        text = Trim(text, " \t");
        bool negative = false;
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            negative = text[0] == '-';
            text.remove_prefix(1);
        }
        int base = 10;
        if (text.starts_with("$")) {
            base = 16;
            text.remove_prefix(1);
        } else if (text.starts_with("0x") || text.starts_with("0X")) {
            base = 16;
            text.remove_prefix(2);
        }
        // A sign or prefix alone, such as "-" or "0x", is not a number.
        if (text.empty())
            return false;
        int64_t result = 0;
        for (char c : text) {
            int digit = c >= '0' && c <= '9'         ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            // The limit is tested after each digit, so the 64-bit result cannot overflow however
            // long the text is.
            result = result * base + digit;
            // Hex values may use all 32 bits ($FFFFFFFF is -1); decimal ones must fit a signed value.
            if (result > (base == 16 ? int64_t { UINT32_MAX } : int64_t { INT32_MAX } + (negative ? 1 : 0)))
                return false;
        }
        if (negative)
            result = -result;
        // Going through uint32_t wraps large hex values: 0x80000000 becomes -2147483648.
        value = static_cast<int32_t>(static_cast<uint32_t>(result));
        return true;
    }

    class TStringWriter final : public CSimpleIniA::OutputWriter {
    public:
        void Write(const char* text) override { Text += text; }
        std::string Text;
    };

} // namespace

TIniFile::TIniFile(fs::path fileName)
    : FFileName(std::move(fileName))
    , FImpl(std::make_unique<TImpl>())
{
    FImpl->Ini.SetSpaces(false);
    FImpl->Ini.SetQuotes(true);
    // Comes after both settings, because quotes are handled while the file is parsed.
    Refresh();
}

TIniFile::~TIniFile() = default;

void TIniFile::Refresh()
{
    std::error_code error;
    auto size = fs::file_size(FFileName, error);
    if (error)
        size = static_cast<uintmax_t>(-1);
    auto time = fs::last_write_time(FFileName, error);
    if (error)
        time = {};
    if (!FImpl->Stale && size == FImpl->LoadedSize && time == FImpl->LoadedTime)
        return;
    FImpl->Stale = false;
    FImpl->Ini.Reset();
    // The stamp was taken before the file is read, so a change made in between shows up as a
    // difference at the next access.
    FImpl->LoadedSize = size;
    FImpl->LoadedTime = time;
    // Without a file the parsed copy stays empty, reads give their defaults and a write creates
    // the file.
    if (size == static_cast<uintmax_t>(-1))
        return;
    std::string text = ReadWholeFile(FFileName);
    // A file without line breaks counts as CRLF, and so does one with mixed line ends; only pure
    // \n files keep \n.
    FImpl->Crlf = text.find('\n') == std::string::npos || text.find("\r\n") != std::string::npos;
    FImpl->Ini.LoadData(text.data(), text.size());
}

bool TIniFile::Save()
{
    TStringWriter writer;
    if (FImpl->Ini.Save(writer) < 0)
        return false;
    std::string text;
    text.reserve(writer.Text.size() + writer.Text.size() / 16);
    for (char c : writer.Text) {
        if (c == '\n' && FImpl->Crlf)
            text += '\r';
        text += c;
    }
    // Write beside the file and rename over it, so a failed write never leaves half a settings file.
    fs::path temporary = FFileName;
    temporary += ".tmp";
    {
        // The inner block closes the file before the rename; the flush brings out write errors
        // while the old file is still untouched.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temporary, FFileName, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    FImpl->LoadedSize = fs::file_size(FFileName, error);
    FImpl->LoadedTime = fs::last_write_time(FFileName, error);
    return true;
}

std::string TIniFile::ReadString(
    std::string_view section, std::string_view key, std::string_view defaultValue)
{
    Refresh();
    // The null default tells a missing key from an empty value, which is returned as "".
    const char* value = FImpl->Ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    return value != nullptr ? std::string(value) : std::string(defaultValue);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue)
{
    int32_t value = 0;
    // A missing key reads as "", which does not parse, so it takes the same path to the default as
    // a malformed number.
    return ParseInteger(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Picks up changes made by others first; Save writes the whole file and would otherwise undo
    // them.
    Refresh();
    std::string sectionName(section), keyName(key), text(value);
    // The final true replaces every value of the key; as repeated keys are kept, the new value
    // would otherwise be added beside the old.
    if (FImpl->Ini.SetValue(sectionName.c_str(), keyName.c_str(), text.c_str(), nullptr, true) < 0)
        return false;
    if (Save())
        return true;
    FImpl->Stale = true; // forget the unsaved change at the next read
    return false;
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section)
{
    Refresh();
    return FImpl->Ini.GetSection(std::string(section).c_str()) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key)
{
    Refresh();
    return FImpl->Ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr) != nullptr;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section)
{
    Refresh();
    CSimpleIniA::TNamesDepend keys;
    FImpl->Ini.GetAllKeys(std::string(section).c_str(), keys);
    // SimpleIni hands the keys out in name order, so file order has to be restored.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> names;
    for (const auto& entry : keys)
        names.emplace_back(entry.pItem);
    return names;
}

bool TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Refresh();
    // Nothing to delete counts as success and leaves the file alone. The final true also drops a
    // section left without keys.
    if (!FImpl->Ini.Delete(std::string(section).c_str(), std::string(key).c_str(), true))
        return true;
    return Save();
}

bool TIniFile::EraseSection(std::string_view section)
{
    Refresh();
    // A null key deletes the whole section.
    if (!FImpl->Ini.Delete(std::string(section).c_str(), nullptr, true))
        return true;
    return Save();
}

} // namespace kesto
