// Salted, slow password hashes (PBKDF2 with HMAC-SHA-256) and their stored text form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

/// One stored password: the iteration count, a random salt and the derived key. The password itself is
/// never kept.
struct TPasswordHash {
    static constexpr uint32_t kDefaultIterations = 200000;
    /// Stored counts outside this range are refused, so an edited file cannot stall the server.
    static constexpr uint32_t kMinIterations = 1000;
    static constexpr uint32_t kMaxIterations = 5000000;

    uint32_t Iterations = kDefaultIterations;
    std::array<uint8_t, 16> Salt {};
    std::array<uint8_t, 32> Key {};

    bool operator==(const TPasswordHash&) const = default;
};

/// Derives the key of `password` with a fresh random salt.
TPasswordHash HashPassword(
    std::string_view password, uint32_t iterations = TPasswordHash::kDefaultIterations);

/// True when `password` derives the stored key; compared in constant time.
bool VerifyPassword(const TPasswordHash& hash, std::string_view password);

/// "pbkdf2-sha256$iterations$salt$key", salt and key in lower-case hexadecimal.
std::string PasswordHashText(const TPasswordHash& hash);

/// The hash of a stored text, or nothing when it is malformed or its count is out of range.
std::optional<TPasswordHash> ParsePasswordHash(std::string_view text);

} // namespace kesto
