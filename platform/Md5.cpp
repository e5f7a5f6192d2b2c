// MD5 through OpenSSL's digest interface.
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace kesto {

namespace {

    // Computes MD5 digests with OpenSSL and returns them as lower-case hexadecimal text. Memory
    // and file input share one path: StartMd5 makes a ready context, the caller feeds it bytes,
    // and FinishHex ends the digest, after which the context takes no more data. The owning
    // pointer frees the context on every return.
    struct TDigestDeleter {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    using TDigest = std::unique_ptr<EVP_MD_CTX, TDigestDeleter>;

    TDigest StartMd5()
    {
        TDigest context(EVP_MD_CTX_new());
        // A failed setup yields the same null pointer as a failed allocation, so callers need one
        // test.
        if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
            context.reset();
        return context;
    }

    std::string FinishHex(EVP_MD_CTX* context)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        static const char hex[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: byte 0x3f becomes "3", then "f".
            text += hex[digest[i] >> 4];
            text += hex[digest[i] & 15];
        }
        return text;
    }

} // namespace

std::string Md5Hex(std::span<const uint8_t> bytes)
{
    TDigest context = StartMd5();
    // An empty string means failure; even empty input gives 32 digits.
    if (!context)
        return {};
    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
    return FinishHex(context.get());
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    TDigest context = StartMd5();
    if (!file || !context)
        return std::nullopt;
    char buffer[65536];
    // The last, short read fails but still leaves bytes, hence the gcount test: 70000 bytes arrive
    // as 65536 and then 4464.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(file.gcount()));
    // Reaching the end is normal; a read error must not yield the digest of a partial file.
    if (file.bad())
        return std::nullopt;
    return FinishHex(context.get());
}

} // namespace kesto
