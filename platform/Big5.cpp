// Big5 conversion through iconv, one converter per direction and thread.
#include "platform/Big5.h"

#include <cerrno>
#include <iconv.h>

namespace kesto {

namespace {

    class TConverter {
    public:
        TConverter(const char* to, const char* from)
            : FHandle(iconv_open(to, from))
        {
        }
        ~TConverter()
        {
            if (Valid())
                iconv_close(FHandle);
        }
        TConverter(const TConverter&) = delete;
        TConverter& operator=(const TConverter&) = delete;

        bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

        /// Converts as much as possible; returns false at a sequence it cannot convert (or an incomplete
        /// one at the end), with `in` left at that sequence.
        bool Convert(std::string_view& in, std::string& out)
        {
            char buffer[1024];
            while (!in.empty()) {
                char* src = const_cast<char*>(in.data());
                size_t srcLeft = in.size();
                char* dst = buffer;
                size_t dstLeft = sizeof buffer;
                size_t rc = iconv(FHandle, &src, &srcLeft, &dst, &dstLeft);
                out.append(buffer, static_cast<size_t>(dst - buffer));
                in.remove_prefix(in.size() - srcLeft);
                if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                    iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
                    return false;
                }
            }
            return true;
        }

    private:
        iconv_t FHandle;
    };

    /// Bytes to drop at a UTF-8 sequence iconv refused: the lead byte and the continuation bytes that
    /// belong to it, so a broken sequence never swallows the character after it.
    size_t BrokenUtf8Length(std::string_view rest)
    {
        auto lead = static_cast<unsigned char>(rest[0]);
        size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        size_t length = 1;
        while (length < expected && length < rest.size()
            && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80)
            ++length;
        return length;
    }

    template <class SkipFn>
    std::string ConvertWithReplacement(
        TConverter& converter, std::string_view in, std::string_view replacement, SkipFn skipLength)
    {
        std::string out;
        out.reserve(in.size() * 3 / 2);
        if (!converter.Valid())
            return std::string(in);
        while (!converter.Convert(in, out)) {
            out += replacement;
            in.remove_prefix(std::min(in.size(), skipLength(in)));
        }
        return out;
    }

} // namespace

std::string Big5ToUtf8(std::string_view big5)
{
    thread_local TConverter converter("UTF-8", "CP950");
    // A bad double-byte code loses both bytes when the second one is a valid trail byte, else only the
    // lead byte, so ASCII after a stray lead byte survives.
    return ConvertWithReplacement(converter, big5, "\xEF\xBF\xBD", [](std::string_view rest) -> size_t {
        auto lead = static_cast<unsigned char>(rest[0]);
        if (IsBig5LeadByte(lead) && rest.size() >= 2 && static_cast<unsigned char>(rest[1]) >= 0x40)
            return 2;
        return 1;
    });
}

std::string Utf8ToBig5(std::string_view utf8)
{
    thread_local TConverter converter("CP950", "UTF-8");
    return ConvertWithReplacement(converter, utf8, "?", BrokenUtf8Length);
}

std::string CutBig5(std::string_view text, size_t limit)
{
    size_t length = 0;
    while (length < text.size()) {
        bool pair = IsBig5LeadByte(static_cast<unsigned char>(text[length])) && length + 1 < text.size();
        size_t step = pair ? 2 : 1;
        if (length + step > limit)
            break;
        length += step;
    }
    return std::string(text.substr(0, length));
}

} // namespace kesto
