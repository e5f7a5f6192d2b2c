// The capture information file writer.
#include "res/CIBFile.h"

#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/LocalAddress.h"
#include "res/BrevoZip.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace kesto {

namespace {

    // Builds a capture file in memory and writes it out in one go. The constructor copies the
    // picture and puts the text lines together, so the caller's objects are not needed afterwards.
    // SaveToFile calls Encode, which packs both parts through AppendBlock behind a 12-byte header.
    constexpr int kFewChatLines = 4;
    constexpr int kPaddingLines = 3;
    constexpr size_t kHeaderSize = 12;
    constexpr const char* kSaveFailed = "FALSE BZF File [SaveToFile]";

    // Year_month_day_ time, numbers without leading zeros and the time as H:MM:SS.
    std::string DateLine(const TDateTime& now)
    {
        // For example, 5 March 2024 at 9:07:02 gives "2024_3_5_ 9:07:02".
        char text[64];
        std::snprintf(text, sizeof text, "%d_%d_%d_ %d:%02d:%02d", now.Year, now.Month, now.Day, now.Hour,
            now.Minute, now.Second);
        return text;
    }

    void AppendBlock(std::vector<uint8_t>& out, std::span<const uint8_t> stream)
    {
        TBrevoZip zip;
        zip.Compress(stream);
        zip.WriteTo(out);
    }

} // namespace

TCIBFile::TCIBFile(const TPicture16* picture, const TStringList* lines, std::string_view id,
    std::string_view map, std::string_view server, std::string_view dateText, const IClock& clock)
{
    if (picture != nullptr) {
        // The pixel count must equal width times height, because Encode later hands all three to
        // the BMP encoder together. Each side is widened before multiplying, so the product is not
        // computed in int.
        KESTO_ASSERT(picture->Pixels.size()
            == static_cast<size_t>(picture->Width) * static_cast<size_t>(picture->Height));
        FPixels.assign(picture->Pixels.begin(), picture->Pixels.end());
        FWidth = picture->Width;
        FHeight = picture->Height;
    }
    if (lines == nullptr)
        return;
    for (const std::string& line : lines->Items())
        FLines.Add(line);
    // The test uses the caller's count, not FLines: 3 lines become 6, none become 3, and 4 stay 4.
    if (lines->Count() < kFewChatLines) {
        for (int i = 0; i < kPaddingLines; ++i)
            FLines.Add(std::string(19, ' '));
    }
    FLines.Add("");
    FLines.Add(dateText.empty() ? DateLine(clock.Now()) : std::string(dateText));
    FLines.Add(std::string("Map : ").append(map));
    FLines.Add(std::string("LocalIP : ").append(LocalIpAddress()));
    FLines.Add(std::string("ID : ").append(id));
    FLines.Add(std::string("SERVER : ").append(server));
}

std::vector<uint8_t> TCIBFile::Encode() const
{
    // The header's room is reserved first and filled last, since the packed sizes are known only
    // once both blocks are appended. Each size is the growth of `out`, without the header.
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::vector<uint8_t> bmp = EncodeBmp16({ FPixels, FWidth, FHeight });
    AppendBlock(out, bmp);
    const size_t pictureSize = out.size() - kHeaderSize;

    std::string text = FLines.Text();
    AppendBlock(out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    const size_t textSize = out.size() - kHeaderSize - pictureSize;

    std::copy_n("cib1", 4, out.begin());
    TByteWriter header(out);
    header.SetU32(4, static_cast<uint32_t>(pictureSize));
    header.SetU32(8, static_cast<uint32_t>(textSize));
    return out;
}

void TCIBFile::SaveToFile(const std::filesystem::path& fileName) const
{
    bool written = false;
    try {
        std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
        std::vector<uint8_t> bytes = Encode();
        // The flush pushes buffered bytes out, so that a late write error still counts as a
        // failure.
        written = file
            && file.write(
                reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))
            && file.flush();
    } catch (const std::exception&) {
        // Out of memory while packing: reported below like a failed write.
    }
    if (!written)
        throw EKesto(kSaveFailed);
}

} // namespace kesto
