// The account file: reading, checking and atomic rewriting.
#include "tools/demoserver/AccountStore.h"

#include "platform/Big5.h"
#include "platform/StrUtils.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace kesto {

namespace {

    // Keeps the account list in memory and mirrors it in a tab-separated text file. Open reads
    // that file line by line into accounts, each character line belonging to the account line
    // above it. Every change goes the same way: check the limits, copy the whole list, alter the
    // copy, and pass it to Commit, which writes the file first and takes over the copy only if
    // that worked. The parser and the public methods share the same name, village and count rules.
    constexpr std::string_view kHeader = "kesto-demo-accounts 1";
    constexpr std::string_view kAccountTag = "account";
    constexpr std::string_view kCharacterTag = "character";

    // Yields at least one field even for an empty line, so callers may read fields[0] unchecked.
    // Empty fields are kept: "account\tBob\t" gives three, the last one empty. The views point
    // into the line and live no longer than it.
    std::vector<std::string_view> SplitTabs(std::string_view line)
    {
        std::vector<std::string_view> fields;
        size_t start = 0;
        for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        return fields;
    }

    // The rule shared by names and villages. Barring control bytes also keeps tabs and newlines
    // out of the text, which the file format needs because it has no escaping.
    bool IsPlainText(std::string_view text)
    {
        if (text.size() > TAccountStore::kMaxTextBytes)
            return false;
        // Testing single bytes cannot hit half of a two-byte character, since Big5 trail bytes
        // start at 0x40, above the comma, and skip 0x7F.
        for (unsigned char c : text)
            if (c < 0x20 || c == 0x7F || c == ',')
                return false;
        // Well-formed Big5 survives the round trip; a stray lead byte or an unknown pair does not.
        return Utf8ToBig5(Big5ToUtf8(text)) == text;
    }

    // Folds case with Big5 in mind, because a trail byte may have the value of an ASCII letter and
    // must not be changed.
    bool SameName(std::string_view a, std::string_view b) { return LowerCaseBig5(a) == LowerCaseBig5(b); }

    std::optional<TAccount> ParseAccount(const std::vector<std::string_view>& fields)
    {
        // The tag counts as a field, so an account line has exactly three: tag, name and password
        // hash.
        if (fields.size() != 3 || !TAccountStore::IsValidName(fields[1]))
            return std::nullopt;
        auto hash = ParsePasswordHash(fields[2]);
        if (!hash)
            return std::nullopt;
        return TAccount { .Name = std::string(fields[1]), .Password = *hash, .Characters = {} };
    }

    // Expects tag, name, sex and village, in the order Serialise writes them.
    std::optional<TCharacter> ParseCharacter(const std::vector<std::string_view>& fields)
    {
        // Only the exact texts "0" and "1" pass as sex, so the comparison with "1" below needs no
        // number parsing.
        if (fields.size() != 4 || !TAccountStore::IsValidName(fields[1])
            || !TAccountStore::IsValidVillage(fields[3]) || (fields[2] != "0" && fields[2] != "1"))
            return std::nullopt;
        return TCharacter {
            .Name = std::string(fields[1]),
            .Sex = static_cast<uint8_t>(fields[2] == "1"),
            .Village = std::string(fields[3]),
        };
    }

    /// Adds one line's record; false when the line is malformed or breaks a limit.
    bool ParseLine(std::string_view line, std::vector<TAccount>& accounts)
    {
        auto fields = SplitTabs(line);
        if (fields[0] == kAccountTag) {
            auto account = ParseAccount(fields);
            // The limit is tested before the push, so a file with exactly kMaxAccounts accounts
            // still loads and one more makes its line malformed.
            if (!account || accounts.size() == TAccountStore::kMaxAccounts)
                return false;
            accounts.push_back(std::move(*account));
            return true;
        }
        // A character line has no owner field; it joins the last account read, so one that
        // precedes every account line is refused.
        if (fields[0] != kCharacterTag || accounts.empty())
            return false;
        auto character = ParseCharacter(fields);
        if (!character || accounts.back().Characters.size() == TAccountStore::kMaxCharacters)
            return false;
        accounts.back().Characters.push_back(std::move(*character));
        return true;
    }

    // Fails at the first bad line instead of skipping it, so a later rewrite cannot silently lose
    // a record. The header must match exactly; a file with "\r\n" line ends already fails there.
    TResult<std::vector<TAccount>> ParseFile(std::string_view text)
    {
        std::vector<TAccount> accounts;
        std::istringstream lines { std::string(text) };
        std::string line;
        if (!std::getline(lines, line) || line != kHeader)
            return TError { "the first line is not \"" + std::string(kHeader) + "\"" };
        for (int number = 2; std::getline(lines, line); ++number)
            if (!line.empty() && !ParseLine(line, accounts))
                return TError { "line " + std::to_string(number) + " is malformed" };
        return accounts;
    }

    // The counterpart of ParseFile: each account is followed directly by its characters, since
    // position alone ties them together.
    std::string Serialise(const std::vector<TAccount>& accounts)
    {
        std::string text = std::string(kHeader) + "\n";
        for (const TAccount& account : accounts) {
            text += std::string(kAccountTag) + "\t" + account.Name + "\t" + PasswordHashText(account.Password)
                + "\n";
            for (const TCharacter& c : account.Characters)
                text += std::string(kCharacterTag) + "\t" + c.Name + "\t" + std::to_string(c.Sex) + "\t"
                    + c.Village + "\n";
        }
        return text;
    }

    /// Writes the whole text to a temporary file beside `file`, flushes it to the disk and renames it
    /// over `file`.
    bool WriteAtomically(const std::filesystem::path& file, std::string_view text)
    {
        std::filesystem::path temporary = file;
        temporary += ".tmp";
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (out == nullptr)
            return false;
        // The order matters: fflush hands the C library's buffer to the system, and only then can
        // fsync force it to the disk. Renaming before that could leave a new name on incomplete
        // data after a crash.
        bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0
            && ::fsync(::fileno(out)) == 0;
        // fclose stands first so that the file is closed even when writing has failed; its own
        // failure counts as a failed write too.
        written = std::fclose(out) == 0 && written;
        std::error_code error;
        if (written)
            std::filesystem::rename(temporary, file, error);
        // On failure the old file is still in place and only the temporary one is removed. The
        // removal reuses the error variable, whose earlier value has been tested by then.
        if (!written || error) {
            std::filesystem::remove(temporary, error);
            return false;
        }
        return true;
    }

} // namespace

// A missing file is not created here; the first successful change writes it. An existing but empty
// file is an error, because it lacks the header line.
TResult<TAccountStore> TAccountStore::Open(std::filesystem::path file)
{
    TAccountStore store(std::move(file));
    std::error_code error;
    if (!std::filesystem::exists(store.FFile, error))
        return store;
    std::ifstream in(store.FFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
        return TError { store.FFile.string() + ": cannot be read" };
    auto accounts = ParseFile(text.str());
    if (!accounts)
        return TError { store.FFile.string() + ": " + accounts.Error() };
    store.FAccounts = std::move(accounts.Value());
    return store;
}

bool TAccountStore::IsValidName(std::string_view name)
{
    // The size is in bytes, so a single two-byte Big5 character is long enough, and nine of them
    // fill the 18 bytes.
    return name.size() >= 2 && name.find(':') == std::string_view::npos && IsPlainText(name);
}

bool TAccountStore::IsValidVillage(std::string_view village) { return IsPlainText(village); }

// Returns FAccounts.size() when nothing matches; callers must compare with that before indexing.
size_t TAccountStore::IndexOf(std::string_view account) const
{
    for (size_t i = 0; i < FAccounts.size(); ++i)
        if (SameName(FAccounts[i].Name, account))
            return i;
    return FAccounts.size();
}

// The pointer leads into FAccounts and is valid only until the next successful change, because
// Commit replaces the whole vector.
const TAccount* TAccountStore::Find(std::string_view account) const
{
    size_t index = IndexOf(account);
    return index < FAccounts.size() ? &FAccounts[index] : nullptr;
}

const TCharacter* TAccountStore::FindCharacter(std::string_view account, std::string_view character) const
{
    const TAccount* owner = Find(account);
    if (owner == nullptr)
        return nullptr;
    for (const TCharacter& c : owner->Characters)
        if (SameName(c.Name, character))
            return &c;
    return nullptr;
}

// Searches the characters of all accounts, so a character name is unique across the store. Account
// names are not looked at: a character may be called the same as an account.
bool TAccountStore::NameTaken(std::string_view name) const
{
    for (const TAccount& account : FAccounts)
        for (const TCharacter& character : account.Characters)
            if (SameName(character.Name, name))
                return true;
    return false;
}

// Memory changes only after the file has been replaced, so after WriteFailed both still hold the
// previous state and the caller may try again.
TStoreResult TAccountStore::Commit(std::vector<TAccount> next)
{
    if (!WriteAtomically(FFile, Serialise(next)))
        return TStoreResult::WriteFailed;
    FAccounts = std::move(next);
    return TStoreResult::Done;
}

TStoreResult TAccountStore::CreateAccount(std::string_view name, const TPasswordHash& password)
{
    // Callers must check the name first; a bad one is a programming error here, not a result.
    KESTO_ASSERT(IsValidName(name));
    if (Find(name) != nullptr)
        return TStoreResult::NameTaken;
    if (FAccounts.size() == kMaxAccounts)
        return TStoreResult::Full;
    // Works on a copy, so a failed write leaves nothing to undo.
    auto next = FAccounts;
    next.push_back({ .Name = std::string(name), .Password = password, .Characters = {} });
    return Commit(std::move(next));
}

TStoreResult TAccountStore::AddCharacter(std::string_view account, const TCharacter& character)
{
    // The same rules that ParseCharacter applies: text breaking them would be written and then
    // make the next Open fail.
    KESTO_ASSERT(IsValidName(character.Name) && IsValidVillage(character.Village));
    size_t index = IndexOf(account);
    if (index == FAccounts.size())
        return TStoreResult::NotFound;
    // Tested before the account's own limit, so a taken name is reported as such even when the
    // account is full.
    if (NameTaken(character.Name))
        return TStoreResult::NameTaken;
    if (FAccounts[index].Characters.size() == kMaxCharacters)
        return TStoreResult::Full;
    auto next = FAccounts;
    next[index].Characters.push_back(character);
    return Commit(std::move(next));
}

TStoreResult TAccountStore::DeleteCharacter(std::string_view account, std::string_view character)
{
    size_t index = IndexOf(account);
    if (index == FAccounts.size())
        return TStoreResult::NotFound;
    const TCharacter* found = FindCharacter(account, character);
    if (found == nullptr)
        return TStoreResult::NotFound;
    auto next = FAccounts;
    auto& characters = next[index].Characters;
    // The pointer leads into FAccounts, not into the copy, so it is turned into an offset first:
    // the third character gives 2, which is the same position in the copy. Both lookups pick the
    // first account of that name, so the index and the pointer belong together.
    characters.erase(characters.begin() + (found - FAccounts[index].Characters.data()));
    return Commit(std::move(next));
}

TStoreResult TAccountStore::ChangePassword(std::string_view account, const TPasswordHash& password)
{
    size_t index = IndexOf(account);
    if (index == FAccounts.size())
        return TStoreResult::NotFound;
    auto next = FAccounts;
    next[index].Password = password;
    return Commit(std::move(next));
}

} // namespace kesto
