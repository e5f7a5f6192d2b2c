// Help library writer.
#include "tools/HelpWriter.h"

#include "net/uPackets.h"
#include "platform/ByteWriter.h"

#include <sstream>

namespace kesto {

namespace {

    constexpr size_t kNameField = 20;
    constexpr size_t kMaxPage = 4095;

    void PutEncodedLine(TByteWriter& out, const TWireAlphabet& alphabet, std::string_view line)
    {
        // EncodedSize gives the room needed and EncodeText the bytes really written, so only that
        // part is copied. The CR LF is added unencoded, which lets a reader split lines before
        // decoding.
        std::vector<uint8_t> encoded(static_cast<size_t>(EncodedSize(static_cast<int32_t>(line.size()))));
        int32_t size = EncodeText(
            alphabet, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), encoded);
        out.Bytes(std::span(encoded).first(static_cast<size_t>(size)));
        out.U8('\r');
        out.U8('\n');
    }

} // namespace

std::optional<THelpFiles> EncodeHelpLibrary(std::span<const THelpPage> pages, const TWireAlphabet& alphabet)
{
    TByteWriter index, content;
    for (const THelpPage& page : pages) {
        // A zero byte would end the name early for a reader. One bad page rejects the whole
        // library.
        if (page.Name.empty() || page.Name.size() >= kNameField || page.Name.find('\0') != std::string::npos
            || page.Source.size() > kMaxPage)
            return std::nullopt;
        // Taken before the page's lines are written, so the length below is the encoded size with
        // line ends: pages of 100 and 40 bytes get offsets 0 and 100.
        auto offset = static_cast<int32_t>(content.Size());
        std::istringstream lines(page.Source);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            PutEncodedLine(content, alphabet, line);
        }
        index.Magic(page.Name, kNameField);
        index.I32(offset);
        index.I32(static_cast<int32_t>(content.Size()) - offset);
    }
    return THelpFiles { index.Data(), content.Data() };
}

} // namespace kesto
