// The info report of every file kind the client reads.
#include "tools/FileInfo.h"

#include "gfx/A2ImageLib.h"
#include "gfx/Bmp8.h"
#include "net/ProtocolSettings.h"
#include "net/uHostAddr.h"
#include "net/uPackets.h"
#include "platform/Big5.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"
#include "res/AnsStringClass.h"
#include "res/StringDb.h"
#include "res/UserStringDb.h"
#include "sound/BRWaveLib.h"
#include "sound/WPCMWave.h"
#include "world/EffectDataClass.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kesto {

namespace {

    /// Files larger than this are not read whole.
    constexpr int64_t kMaxFileSize = int64_t { 1 } << 30;
    /// Entries listed one by one; longer lists are cut with a count of the rest.
    constexpr int kMaxListed = 400;

    using TBytes = std::string;

    // Compares without regard to ASCII case. The size test comes first, so a file shorter than the
    // magic is a plain mismatch.
    bool StartsWith(const TBytes& bytes, std::string_view magic)
    {
        return bytes.size() >= magic.size() && AsciiLower(bytes.substr(0, magic.size())) == AsciiLower(magic);
    }

    bool HasMagic8(const TBytes& bytes, std::string_view magic)
    {
        // SameMagic gets a bare pointer and no length, so the 8 bytes must be known to exist
        // before the call.
        return bytes.size() >= 8 && SameMagic(reinterpret_cast<const uint8_t*>(bytes.data()), magic);
    }

    // The span is a view and owns nothing: the string behind it must outlive it and stay unchanged
    // while it is in use.
    std::span<const uint8_t> AsSpan(const TBytes& bytes)
    {
        return { reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() };
    }

    /// "... and N more" after kMaxListed entries.
    void More(std::ostringstream& out, int count)
    {
        // The count passed in is the full length of the list, not the number of lines printed: 450
        // entries give "50 more", and exactly 400 give no line.
        if (count > kMaxListed)
            out << "  ... and " << count - kMaxListed << " more\n";
    }

    std::string ImageLibrary(const TBytes& bytes)
    {
        std::istringstream stream(bytes);
        TA2ImageLib library;
        library.LoadFromStream(stream);
        std::ostringstream out;
        // Describe calls this after matching BRV0 or BRV1, so the first four bytes exist and the
        // fourth one tells the two pixel formats apart.
        out << "image library " << bytes.substr(0, 4) << " ("
            << (bytes[3] == '0' ? "8-bit, palette" : "16-bit") << "): " << library.Count() << " images\n";
        for (int32_t i = 0; i < std::min(library.Count(), kMaxListed); ++i) {
            const TA2Image& image = *library.Items(i);
            out << "  " << i << ": " << image.Width() << " x " << image.Height() << " Px " << image.Px()
                << " Py " << image.Py() << "\n";
        }
        More(out, library.Count());
        return out.str();
    }

    // A picture that LoadBmp8 refuses becomes an error result carrying the reader's own message,
    // so the caller sees no exception of type EKesto from here.
    TResult<std::string> Bitmap(const TBytes& bytes)
    {
        std::istringstream stream(bytes);
        try {
            TBmp8 picture = LoadBmp8(stream);
            std::ostringstream out;
            // A BMP marks top-down rows with a negative height, so the sign is dropped for the
            // report.
            out << "8-bit BMP picture: " << picture.Width << " x " << std::abs(picture.Height) << ", rows of "
                << picture.RowLength << " bytes\n";
            return out.str();
        } catch (const EKesto& error) {
            return TError { std::string("BMP picture the client cannot show: ") + error.what() };
        }
    }

    // Works from the path rather than the bytes already read, because the map reader opens the
    // file by name through a resolver for its folder.
    TResult<std::string> Map(const std::filesystem::path& path)
    {
        // The path is made absolute first because a bare name such as "south.map" has an empty
        // parent path; this way the resolver gets the current folder.
        TPathResolver files(std::filesystem::absolute(path).parent_path());
        TMap map(files);
        try {
            map.LoadFromFile(path.filename().string(), 0, 0);
        } catch (const EKesto& error) {
            return TError { path.string() + ": " + error.what() };
        }
        constexpr int32_t block = TMap::kBlockCells;
        int32_t width = map.GetWidth(), height = map.GetHeight();
        std::ostringstream out;
        out << "map BRVMAP2: " << width << " x " << height << " cells, " << (width / block) * (height / block)
            << " blocks of " << block << " x " << block << "\n";
        // The counters are independent of one another: a cell with an object under a roof that
        // cannot be walked on adds to several of them, so they do not sum to the number of cells.
        int64_t objects = 0, roofs = 0, blocked = 0, underRoof = 0, overlays = 0;
        // Block by block, so that the cell window is read once for each block.
        for (int32_t by = 0; by < height / block; ++by)
            for (int32_t bx = 0; bx < width / block; ++bx) {
                // The window must be moved before the cells of the block are read. The arguments
                // are cell coordinates, hence the multiplication of the block numbers by the block
                // size.
                map.SetCenter(bx * block, by * block);
                for (int32_t y = by * block; y < (by + 1) * block; ++y)
                    for (int32_t x = bx * block; x < (bx + 1) * block; ++x) {
                        TMapCell cell = map.GetCell(x, y);
                        // An id of 0 means that the cell has nothing of that kind. Each comparison
                        // yields a bool, which adds 0 or 1.
                        objects += cell.ObjectId != 0;
                        roofs += cell.RoofId != 0;
                        overlays += cell.OverId != 0;
                        blocked += !map.IsMovable(x, y);
                        underRoof += map.IsUnderRoof(x, y);
                    }
            }
        out << "  cells with an overlay " << overlays << ", an object " << objects << ", a roof " << roofs
            << "; blocked " << blocked << ", under a roof " << underRoof << "\n";
        return out.str();
    }

    std::string Tiles(const std::filesystem::path& path, std::string_view kind)
    {
        TPathResolver files(std::filesystem::absolute(path).parent_path());
        TTileDataList tiles(files);
        std::string name = path.filename().string();
        // The header file has a loader of its own; the other kind that Describe passes, BRVTIL2,
        // goes to LoadFromFile. A new tile magic needs both an entry in Describe and a branch
        // here.
        if (kind == "TILHDF")
            tiles.LoadHeaderFile(name);
        else
            tiles.LoadFromFile(name);
        std::ostringstream out;
        out << "tile library " << kind << ": " << tiles.Count() << " tiles\n";
        return out.str();
    }

    std::string Objects(const std::filesystem::path& path, std::string_view kind)
    {
        TPathResolver files(std::filesystem::absolute(path).parent_path());
        TObjectDataList objects(files);
        std::string name = path.filename().string();
        // The kind is the magic that Describe matched, and it picks one of three loaders. Whatever
        // is not OBJH3 or BRVOBJ2 is loaded as version 3, so a kind added in Describe would land
        // there too.
        if (kind == "OBJH3")
            objects.LoadHeaderFile(name);
        else if (kind == "BRVOBJ2")
            objects.LoadVersion2(name);
        else
            objects.LoadVersion3(name);
        std::ostringstream out;
        out << "object library " << kind << ": " << objects.Count() << " objects\n";
        int listed = 0;
        // Objects are looked up by id, not by position, and ids may have gaps, for which
        // GetObjectInfo gives null. So the loop probes ids 0 to 5119 and counts the hits in a
        // separate variable, stopping after 400 of them.
        for (int32_t id = 0; id < 5120 && listed < kMaxListed; ++id)
            if (const TObjectInfo* info = objects.GetObjectInfo(id)) {
                ++listed;
                out << "  id " << info->Id << ": " << info->Width << " x " << info->Height << " Px "
                    << info->Px << " Py " << info->Py << ", " << info->FrameCount
                    << (info->AnimationKind == 1 ? " animated" : " still") << " frame(s)";
                // The frame time is printed for animation kind 1 alone, the same test that chooses
                // the word "animated" above.
                if (info->AnimationKind == 1)
                    out << ", " << info->FrameTime << " ticks a frame";
                out << "\n";
            }
        More(out, objects.Count());
        return out.str();
    }

    std::string Effect(const TBytes& bytes)
    {
        std::istringstream stream(bytes);
        TEffectDataClass effect;
        effect.LoadFromStream(stream);
        std::ostringstream out;
        out << "effect " << bytes.substr(0, 4) << ": " << effect.FrameCount() << " frames; bitmaps";
        // The letter is computed from the enum value, so A to D must stay numbered 0 to 3 in that
        // order: layer C has value 2 and prints as 'A' + 2.
        for (TEffectLayerId layer :
            { TEffectLayerId::A, TEffectLayerId::B, TEffectLayerId::C, TEffectLayerId::D })
            out << " " << static_cast<char>('A' + static_cast<int>(layer)) << " "
                << effect.BitmapCount(layer);
        out << "\n";
        for (int32_t i = 0; i < std::min(effect.FrameCount(), kMaxListed); ++i) {
            const TEffectFrame& frame = *effect.Frame(i);
            // The conversion to int makes a byte-sized value print as a number; a stream would
            // write it as a character.
            out << "  " << i << ": " << int { frame.FrameTime } << " ticks";
            for (size_t layer = 0; layer < kEffectLayerCount; ++layer)
                if (frame.Layers[layer].Index >= 0)
                    out << ", " << static_cast<char>('A' + layer) << " bitmap " << frame.Layers[layer].Index
                        << " at " << frame.Layers[layer].X << "," << frame.Layers[layer].Y << " mode "
                        << int { frame.Layers[layer].Mode };
            out << "\n";
        }
        More(out, effect.FrameCount());
        return out.str();
    }

    // Shared by Wave and WaveLibrary, so that a single file and a library entry describe their
    // format in the same words.
    std::string FormatOf(const TWaveFormat& format)
    {
        std::ostringstream out;
        out << "format " << format.FormatTag << ", " << format.Channels << " channel(s), "
            << format.SamplesPerSec << " Hz, " << format.BitsPerSample << " bits";
        return out.str();
    }

    std::string Wave(const TBytes& bytes)
    {
        auto header = DecodeWaveHeader(AsSpan(bytes));
        // A refused header is reported as ordinary text, not as an error: the file is still a
        // known kind, and the report says why the client would not play it.
        if (!header)
            return "RIFF file the client does not accept as a wave (only the plain 44-byte PCM header is)\n";
        std::ostringstream out;
        // The size in the header is compared with what is really there. With a 44-byte header and
        // 1000 data bytes the file needs 1044 bytes; one of 900 is marked as shorter.
        out << "wave: " << FormatOf(header->Format) << ", " << header->DataSize << " data bytes"
            << (bytes.size() < kWaveHeaderSize + header->DataSize ? " (the file is shorter)" : "") << "\n";
        return out.str();
    }

    std::string WaveLibrary(const TBytes& bytes)
    {
        std::istringstream stream(bytes);
        std::vector<TWaveLibEntry> index = ReadWaveLibIndex(stream);
        std::ostringstream out;
        out << "wave library BRW0: " << index.size() << " sounds\n";
        for (size_t i = 0; i < std::min(index.size(), size_t { kMaxListed }); ++i) {
            // The offset comes from the file and may point anywhere, so it is compared with the
            // size before subspan, which is undefined beyond the end. An offset equal to the size
            // gives an empty span. An entry without a usable header is still listed, with a note
            // in place of its format.
            auto at = static_cast<size_t>(index[i].Offset);
            auto header = at <= bytes.size() ? DecodeWaveHeader(AsSpan(bytes).subspan(at)) : std::nullopt;
            out << "  " << Big5ToUtf8(index[i].Name) << " at " << index[i].Offset << ": "
                << (header ? FormatOf(header->Format) + ", " + std::to_string(header->DataSize)
                               + " data bytes"
                           : "not a wave the client accepts")
                << "\n";
        }
        More(out, static_cast<int>(index.size()));
        return out.str();
    }

    std::string StringTable(const TBytes& bytes)
    {
        TAnsStringClass table;
        table.LoadFromBytes(AsSpan(bytes));
        std::ostringstream out;
        out << "string table: " << table.Entries().size() << " entries\n";
        // The constant is turned into size_t because std::min needs both arguments to have the
        // same type. Keys and replacements are stored as Big5 and converted for printing.
        for (size_t i = 0; i < std::min(table.Entries().size(), size_t { kMaxListed }); ++i)
            out << "  \"" << Big5ToUtf8(table.Entries()[i].Key) << "\" -> \""
                << Big5ToUtf8(table.Entries()[i].Replacement) << "\"\n";
        More(out, static_cast<int>(table.Entries().size()));
        return out.str();
    }

    // A template because TStringDb and TUserStringDb are both passed in; a table type needs
    // FieldNames, RowCount and GetRowKey to be used here.
    template <class TTable> void TableRows(std::ostringstream& out, const TTable& table)
    {
        std::string fields;
        for (int i = 0; i < table.FieldNames().Count(); ++i)
            fields += (i == 0 ? "" : ",") + table.FieldNames()[i];
        out << "  fields: " << Big5ToUtf8(fields) << "\n  keys:";
        for (int i = 0; i < std::min(table.RowCount(), kMaxListed); ++i)
            out << " " << Big5ToUtf8(table.GetRowKey(i));
        // The keys share one line, so a cut list ends in dots here instead of using the separate
        // line that More writes.
        out << (table.RowCount() > kMaxListed ? " ..." : "") << "\n";
    }

    std::string RecordTable(const TBytes& bytes, const std::string& name)
    {
        // The table is constructed with this object, which is declared first so that it is
        // destroyed after the table.
        TMessageBoxRecorder boxes;
        TStringDb table(boxes);
        table.LoadFromBytes(name, AsSpan(bytes));
        std::ostringstream out;
        out << "record table: " << table.RowCount() << " rows of " << table.FieldNames().Count()
            << " fields\n";
        TableRows(out, table);
        return out.str();
    }

    std::string TextTable(const TBytes& bytes, const std::string& name)
    {
        TUserStringDb table;
        // The bytes are handed over as text, without the fixed record size that RecordTable's
        // files have; Describe sends an .sdb file here when its length does not fit that size.
        table.LoadFromText(name, bytes);
        std::ostringstream out;
        out << "text table: " << table.RowCount() << " rows of " << table.FieldNames().Count() << " fields\n";
        TableRows(out, table);
        return out.str();
    }

    std::string ServerList(const TBytes& bytes)
    {
        THostAddressClass list;
        list.LoadFromText(bytes);
        std::ostringstream out;
        out << "server list: " << list.Count() << " servers in " << list.Groups().size() << " groups\n";
        // Names and groups are converted from Big5 for printing, while the address is written as
        // it is stored.
        for (int i = 0; i < std::min(list.Count(), kMaxListed); ++i)
            out << "  " << Big5ToUtf8(list.GetName(i, "")) << ": " << list.GetAddress(i, "") << ":"
                << list.GetPort(i, "") << " (" << Big5ToUtf8(list.GetGroup(i, "")) << ")\n";
        return out.str();
    }

    /// One record of the help index: a page name (20 bytes, zero-ended), its offset and length.
    struct THelpRecord {
        std::string Name;
        // Signed and taken straight from the file, so it can be negative or too large; HelpPage
        // checks it together with the length before using either.
        int32_t Offset = 0;
        int32_t Length = 0;
    };

    /// The records of a help index: 28 bytes each, read while 28 bytes remain.
    std::vector<THelpRecord> HelpRecords(const TBytes& bytes)
    {
        // 20 bytes of name and two 4-byte numbers.
        constexpr size_t record = 28;
        std::vector<THelpRecord> records;
        // A tail shorter than a record is ignored: 60 bytes give two records and leave 4 bytes
        // unread.
        for (size_t at = 0; at + record <= bytes.size(); at += record) {
            auto field = [&](size_t offset) {
                uint32_t value = 0;
                // The number is put together lowest byte first, whatever the byte order of the
                // machine: 10 02 00 00 in hex gives 0x210, which is 528. The cast to uint8_t keeps
                // bytes from 0x80 up from being sign-extended where char is signed.
                for (size_t b = 0; b < 4; ++b)
                    value |= uint32_t { static_cast<uint8_t>(bytes[at + offset + b]) } << (8 * b);
                return static_cast<int32_t>(value);
            };
            // strnlen stops at the first zero byte or after 20 bytes, so a name that fills its
            // field does not run on into the offset.
            records.push_back(
                { std::string(bytes.data() + at, strnlen(bytes.data() + at, 20)), field(20), field(24) });
        }
        return records;
    }

    std::string HelpIndex(const TBytes& bytes)
    {
        std::vector<THelpRecord> records = HelpRecords(bytes);
        std::ostringstream out;
        out << "help index: " << records.size() << " pages\n";
        // The offsets and lengths are printed as stored. They are compared with a content file
        // only when HelpContent describes the .chp.
        for (size_t i = 0; i < std::min(records.size(), size_t { kMaxListed }); ++i)
            out << "  " << Big5ToUtf8(records[i].Name) << ": " << records[i].Length << " bytes at "
                << records[i].Offset << "\n";
        More(out, static_cast<int>(records.size()));
        return out.str();
    }

    /// The alphabet of the game folder the file lies in (its own folder, or the one above, as for
    /// ".\ect\help.chp"): that folder's protocol.ini, else the built-in one.
    TWireAlphabet AlphabetNear(const std::filesystem::path& path)
    {
        std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
        // The file's own folder is tried first, so a protocol.ini there takes precedence over one
        // in the folder above.
        for (const std::filesystem::path& dir : { folder, folder.parent_path() }) {
            TPathResolver files(dir);
            if (files.Find("protocol.ini"))
                return LoadProtocolSettings(files).Alphabet;
        }
        return DefaultProtocolSettings().Alphabet;
    }

    /// The lines of `text` (CR LF ends each), each decoded as the help window decodes it: the wire's
    /// 3-to-4 decoding, up to the first zero byte; a line that does not decode is named so.
    void DecodedHelpLines(
        std::ostringstream& out, std::string_view text, const TWireAlphabet& alphabet, int& listed)
    {
        TStringList lines;
        lines.SetText(text);
        for (const std::string& line : lines.Items()) {
            // The counter belongs to the caller and runs on across pages, so the limit of 400
            // holds for the whole report. It is raised even when the line is refused: exactly 400
            // lines leave it at 400, while one line more makes it 401, which HelpContent reads as
            // a sign that lines were left out.
            if (listed++ >= kMaxListed)
                return;
            // Four encoded characters carry three bytes, so a line of 8 characters needs room for
            // 6.
            std::vector<uint8_t> decoded(line.size() * 3 / 4);
            auto size = DecodeText(alphabet, AsSpan(line), decoded);
            std::string plain = size
                ? std::string(reinterpret_cast<const char*>(decoded.data()), static_cast<size_t>(*size))
                : "";
            // Drops the first zero byte and what follows it, such as padding from the encoding.
            plain.resize(strnlen(plain.c_str(), plain.size()));
            out << "    " << (size ? Big5ToUtf8(plain) : std::string("(a line that does not decode)"))
                << "\n";
        }
    }

    /// One page of the content file: its record, then its decoded lines when they lie inside the file.
    void HelpPage(std::ostringstream& out, const THelpRecord& page, std::string_view bytes,
        const TWireAlphabet& alphabet, int& listed)
    {
        // The signs are tested first, and the sum is taken in 64 bits because two large 32-bit
        // values could overflow. A page that ends exactly at the end of the file still counts as
        // inside.
        bool inside = page.Offset >= 0 && page.Length >= 0
            && int64_t { page.Offset } + page.Length <= static_cast<int64_t>(bytes.size());
        out << "  " << Big5ToUtf8(page.Name) << ": " << page.Length << " bytes at " << page.Offset
            << (inside ? "" : ", beyond the end of the file") << "\n";
        // substr throws when the start lies beyond the end, so a page outside the file gets its
        // record line and no text.
        if (inside)
            DecodedHelpLines(out,
                bytes.substr(static_cast<size_t>(page.Offset), static_cast<size_t>(page.Length)), alphabet,
                listed);
    }

    /// The help content file, page by page through the index of the same name beside it; without one,
    /// its lines in file order.
    std::string HelpContent(const std::filesystem::path& path, const TBytes& bytes)
    {
        TWireAlphabet alphabet = AlphabetNear(path);
        // For "help.chp" this looks for "help.idx" in the same folder.
        std::string indexName = path.stem().string() + ".idx";
        TPathResolver folder(std::filesystem::absolute(path).parent_path());
        auto indexPath = folder.Find(indexName);
        std::ostringstream out;
        int listed = 0;
        // Without an index there are no page borders, so the whole file is decoded as one run of
        // lines.
        if (!indexPath) {
            out << "help content: " << bytes.size() << " bytes, no index " << indexName << " beside it\n";
            DecodedHelpLines(out, bytes, alphabet, listed);
        } else {
            // Opened as binary so that no line-end translation shifts the fixed 28-byte records.
            std::ifstream file(*indexPath, std::ios::binary);
            std::vector<THelpRecord> pages = HelpRecords(
                TBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
            out << "help content: " << bytes.size() << " bytes, " << pages.size() << " pages in "
                << indexPath->filename().string() << "\n";
            for (const THelpRecord& page : pages)
                HelpPage(out, page, bytes, alphabet, listed);
        }
        // Passing the limit is possible only when DecodedHelpLines has refused a line, so a file
        // of exactly 400 lines gets no such note.
        if (listed > kMaxListed)
            out << "  ... and more lines\n";
        return out.str();
    }

    /// The sprite preload list: one library name a line, each looked for in the list's own folder.
    std::string PreloadList(const std::filesystem::path& path, const TBytes& bytes)
    {
        TStringList names;
        names.SetText(bytes);
        TPathResolver folder(std::filesystem::absolute(path).parent_path());
        std::ostringstream out;
        out << "sprite preload list: " << names.Count() << " names\n";
        // The lookup uses the name as it stands in the list; the conversion to UTF-8 is for
        // printing alone. Names past the first 400 are not looked up.
        for (int i = 0; i < std::min(names.Count(), kMaxListed); ++i)
            out << "  " << Big5ToUtf8(names[i]) << (folder.Find(names[i]) ? "" : " (no such file beside it)")
                << "\n";
        More(out, names.Count());
        return out.str();
    }

    /// Plain text files the client reads line by line (village names, settings).
    std::string TextLines(const TBytes& bytes, const char* kind)
    {
        std::istringstream stream(bytes);
        std::ostringstream out;
        std::vector<std::string> lines;
        // getline splits at LF and leaves the CR of a CR LF pair, which is then removed. A line
        // end at the very end adds no empty line: "a", CR LF, "b", CR LF counts as 2 lines.
        for (std::string line; std::getline(stream, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        out << kind << ": " << lines.size() << " lines\n";
        for (size_t i = 0; i < std::min(lines.size(), size_t { kMaxListed }); ++i)
            out << "  " << Big5ToUtf8(lines[i]) << "\n";
        More(out, static_cast<int>(lines.size()));
        return out.str();
    }

    /// Record tables are recognised by their size and extension, since they carry no magic.
    bool LooksLikeRecordTable(const TBytes& bytes, const std::string& extension)
    {
        // The test for an empty file is needed because 0 is a multiple of any record size.
        return !bytes.empty() && bytes.size() % kStringDbRecordSize == 0
            && (extension == ".atd" || extension == ".sdb");
    }

    // Tests run from names to magics to extensions, and the first match wins. Readers that open
    // the file themselves get the path, the others the bytes. A new kind must be placed with this
    // order in mind.
    TResult<std::string> Describe(const std::filesystem::path& path, const TBytes& bytes)
    {
        // Lower case, so that ".SDB" and ".sdb" are treated alike in the tests below.
        std::string extension = LowerCaseBig5(path.extension().string());
        // Known by their names: their text may begin with any magic.
        if (extension == ".chp")
            return HelpContent(path, bytes);
        if (AsciiLower(path.filename().string()) == "brv.b")
            return PreloadList(path, bytes);
        if (StartsWith(bytes, "BRV0") || StartsWith(bytes, "BRV1"))
            return ImageLibrary(bytes);
        if (StartsWith(bytes, "BM"))
            return Bitmap(bytes);
        if (HasMagic8(bytes, "BRVMAP2"))
            return Map(path);
        for (std::string_view kind : { "BRVTIL2", "TILHDF" })
            if (HasMagic8(bytes, kind))
                return Tiles(path, kind);
        for (std::string_view kind : { "BRVOBJ3", "BRVOBJ2", "OBJH3" })
            if (HasMagic8(bytes, kind))
                return Objects(path, kind);
        for (std::string_view kind : { "EFD0", "EFD1", "EFD2" })
            if (StartsWith(bytes, kind))
                return Effect(bytes);
        if (StartsWith(bytes, "BRW0"))
            return WaveLibrary(bytes);
        if (StartsWith(bytes, "RIFF"))
            return Wave(bytes);
        if (extension == ".idx")
            return HelpIndex(bytes);

        if (extension == ".acs")
            return StringTable(bytes);
        // Must come before the plain .sdb test below: the extension is shared by both table kinds,
        // and the length decides. An .sdb file that is empty or not a whole number of records goes
        // on to TextTable.
        if (LooksLikeRecordTable(bytes, extension))
            return RecordTable(bytes, path.filename().string());
        if (extension == ".sdb")
            return TextTable(bytes, path.filename().string());
        if (extension == ".txt")
            return TextLines(bytes, "text");
        if (extension == ".ini")
            return TextLines(bytes, "settings file");
        if (extension == ".brv")
            return ServerList(bytes);
        return TError { path.string() + ": not a kind of file the client reads" };
    }

} // namespace

TResult<std::string> DescribeFile(const std::filesystem::path& path)
{
    // The size is checked before anything is read, which keeps a huge file out of memory. A
    // negative size means failure; the limit itself, 1073741824 bytes, is still accepted.
    int64_t size = FileSizeOf(path);
    if (size < 0 || size > kMaxFileSize)
        return TError { path.string() + (size < 0 ? ": cannot be read" : ": too large") };
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    TBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open has its fail bit set without end of file. Without this test it
    // would be described as an empty file.
    if (!file.eof() && file.fail())
        return TError { path.string() + ": cannot be read" };
    return Describe(path, bytes);
}

} // namespace kesto
