// TAccountStore: the demo server's accounts and their characters, kept in one small file.
#pragma once

#include "platform/Result.h"
#include "tools/demoserver/PasswordHash.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

struct TCharacter {
    std::string Name;
    /// 0 male, 1 female.
    uint8_t Sex = 0;
    std::string Village;

    bool operator==(const TCharacter&) const = default;
};

struct TAccount {
    std::string Name;
    TPasswordHash Password;
    std::vector<TCharacter> Characters;

    bool operator==(const TAccount&) const = default;
};

/// What a change of the store came to.
enum class TStoreResult {
    Done,
    /// Another account or character already has the name (letter case ignored).
    NameTaken,
    /// The account holds kMaxCharacters, or the store kMaxAccounts.
    Full,
    NotFound,
    /// The file could not be written; the change was not made.
    WriteFailed,
};

/// Names and villages are Big5 text of at most 18 bytes (a text19 field) without control bytes or
/// commas; names are at least 2 bytes and hold no ":" either (the character list uses both). Every
/// change is written at once: to a temporary file that then replaces the old one, so a crash leaves
/// either the old or the new file, never half of one.
class TAccountStore {
public:
    static constexpr size_t kMaxTextBytes = 18;
    static constexpr size_t kMaxCharacters = 6;
    static constexpr size_t kMaxAccounts = 10000;

    /// Reads the file; one that does not exist gives an empty store. A malformed file is an error, so
    /// the server never overwrites accounts it could not read.
    static TResult<TAccountStore> Open(std::filesystem::path file);

    static bool IsValidName(std::string_view name);
    static bool IsValidVillage(std::string_view village);

    /// The account of that name (letter case ignored), or nullptr.
    const TAccount* Find(std::string_view account) const;
    /// The account's character of that name (letter case ignored), or nullptr.
    const TCharacter* FindCharacter(std::string_view account, std::string_view character) const;
    size_t Count() const { return FAccounts.size(); }

    TStoreResult CreateAccount(std::string_view name, const TPasswordHash& password);
    TStoreResult AddCharacter(std::string_view account, const TCharacter& character);
    TStoreResult DeleteCharacter(std::string_view account, std::string_view character);
    /// Replaces the account's password; the caller checks the new password's length.
    TStoreResult ChangePassword(std::string_view account, const TPasswordHash& password);

private:
    explicit TAccountStore(std::filesystem::path file)
        : FFile(std::move(file))
    {
    }

    bool NameTaken(std::string_view name) const;
    size_t IndexOf(std::string_view account) const;
    TStoreResult Commit(std::vector<TAccount> next);

    std::filesystem::path FFile;
    std::vector<TAccount> FAccounts;
};

} // namespace kesto
