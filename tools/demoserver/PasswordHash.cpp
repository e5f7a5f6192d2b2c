// PBKDF2 password hashes through OpenSSL's libcrypto.
#include "tools/demoserver/PasswordHash.h"

#include "platform/Errors.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <span>

namespace kesto {

namespace {

    // Turns passwords into salted PBKDF2 keys and converts those to and from one line of text.
    // HashPassword and VerifyPassword both go through DeriveKey, so checking a password repeats
    // the derivation with the stored salt and count. PasswordHashText writes four fields joined by
    // '$', and ParsePasswordHash reads them back in the same order, so the two must change
    // together.
    constexpr std::string_view kScheme = "pbkdf2-sha256";

    // The key is as long as one SHA-256 output, so PBKDF2 computes a single block and the cost is
    // exactly the iteration count.
    std::array<uint8_t, 32> DeriveKey(
        std::string_view password, std::span<const uint8_t> salt, uint32_t iterations)
    {
        std::array<uint8_t, 32> key {};
        int done = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
            static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
            static_cast<int>(key.size()), key.data());
        KESTO_ASSERT(done == 1);
        return key;
    }

    std::string ToHex(std::span<const uint8_t> bytes)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text;
        for (uint8_t b : bytes) {
            // High half first: 0xAF becomes "af".
            text += kDigits[b >> 4];
            text += kDigits[b & 15];
        }
        return text;
    }

    bool FromHex(std::string_view text, std::span<uint8_t> out)
    {
        if (text.size() != out.size() * 2)
            return false;
        for (size_t i = 0; i < out.size(); ++i) {
            auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, out[i], 16);
            // from_chars stops at the first character that is no digit, so "4g" parses as 4
            // without an error; only the end pointer shows that the pair was incomplete.
            if (error != std::errc {} || end != text.data() + 2 * i + 2)
                return false;
        }
        return true;
    }

    /// Cuts the text before the next '$' (or all of it) off `rest`.
    std::string_view NextField(std::string_view& rest)
    {
        size_t end = rest.find('$');
        std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
        return field;
    }

} // namespace

TPasswordHash HashPassword(std::string_view password, uint32_t iterations)
{
    TPasswordHash hash;
    hash.Iterations = iterations;
    // Without the system's random source no password can be stored safely.
    int seeded = RAND_bytes(hash.Salt.data(), static_cast<int>(hash.Salt.size()));
    KESTO_ASSERT(seeded == 1);
    hash.Key = DeriveKey(password, hash.Salt, iterations);
    return hash;
}

bool VerifyPassword(const TPasswordHash& hash, std::string_view password)
{
    auto key = DeriveKey(password, hash.Salt, hash.Iterations);
    return CRYPTO_memcmp(key.data(), hash.Key.data(), key.size()) == 0;
}

std::string PasswordHashText(const TPasswordHash& hash)
{
    return std::string(kScheme) + "$" + std::to_string(hash.Iterations) + "$" + ToHex(hash.Salt) + "$"
        + ToHex(hash.Key);
}

std::optional<TPasswordHash> ParsePasswordHash(std::string_view text)
{
    // Exactly three '$' mean four fields, so none is missing and nothing follows the key. The
    // counting runs first, because NextField shortens the text.
    if (std::count(text.begin(), text.end(), '$') != 3 || NextField(text) != kScheme)
        return std::nullopt;
    std::string_view count = NextField(text);
    std::string_view salt = NextField(text);
    std::string_view key = NextField(text);
    TPasswordHash hash;
    auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), hash.Iterations);
    // Refuses an empty count, one too large for 32 bits and one with trailing characters such as
    // "1000x".
    if (error != std::errc {} || end != count.data() + count.size())
        return std::nullopt;
    if (hash.Iterations < TPasswordHash::kMinIterations || hash.Iterations > TPasswordHash::kMaxIterations)
        return std::nullopt;
    // The salt must be 32 digits and the key 64, twice their byte counts.
    if (!FromHex(salt, hash.Salt) || !FromHex(key, hash.Key))
        return std::nullopt;
    return hash;
}

} // namespace kesto
