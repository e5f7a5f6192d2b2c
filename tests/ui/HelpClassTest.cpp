// The help library: the index records, the page look-up and the pages read from the content file.
#include "ui/HelpClass.h"

#include "net/ProtocolSettings.h"
#include "net/uPackets.h"
#include "platform/ByteWriter.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Encoding here and decoding in the library use this same alphabet, so text made by Encoded
    // comes back unchanged from PageSource.
    const TWireAlphabet& Alphabet() { return DefaultProtocolSettings().Alphabet; }

    // Encodes one line without a line end. Callers add "\r\n" themselves, which lets a test mix
    // encoded and plain lines in one page.
    std::string Encoded(std::string_view line)
    {
        // The string gets its full encoded size first, because EncodeText writes through a span
        // and a span cannot grow it.
        std::string out(static_cast<size_t>(EncodedSize(static_cast<int32_t>(line.size()))), '\0');
        EncodeText(Alphabet(), std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()),
            std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()));
        return out;
    }

    // A string lets Open append a tail to the index with a plain +.
    std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    /// A game folder with a help library made record by record.
    class HelpLibrary : public ::testing::Test {
    protected:
        /// Appends the page's stored lines to the content and its record to the index.
        void AddPage(std::string_view name, std::string_view stored)
        {
            // The record must be written before the content grows, since the current size is the
            // offset where this page will start. With a first page of 10 stored bytes, the records
            // get offsets 0 and 10.
            AddRecord(name, static_cast<uint32_t>(content.size()), static_cast<uint32_t>(stored.size()));
            content += stored;
        }
        // Writes a record without touching the content, so a test can give it a range that no
        // stored page backs.
        void AddRecord(std::string_view name, uint32_t offset, uint32_t length)
        {
            // The field order is the index layout: a name field of kNameSize, then offset and
            // length as 32-bit numbers.
            index.Magic(name, THelpClass::kNameSize);
            index.U32(offset);
            index.U32(length);
        }
        // Call this after the pages are added, since it writes both files from what has been
        // gathered so far. The tail lands behind the last whole record.
        THelpClass Open(std::string_view tail = {})
        {
            // The file is written as Help.IDX but opened as help.idx with backslashes, so every
            // test using Open also depends on the resolver finding it in spite of case and
            // separators.
            dir.Write("ect/Help.IDX", Bytes(indexBytes) + std::string(tail));
            dir.Write("ect/help.chp", content);
            return THelpClass(".\\ect\\help.idx", files, boxes, Alphabet());
        }

        // Members are built in declaration order: the folder must exist before the resolver takes
        // its path, and indexBytes before the writer that fills it.
        test::TTempDir dir;
        TPathResolver files { dir.Path() };
        TMessageBoxRecorder boxes;
        std::vector<uint8_t> indexBytes;
        TByteWriter index { indexBytes };
        std::string content;
    };

    TEST_F(HelpLibrary, ReadsWholeRecordsInFileOrderAndIgnoresAShortTail)
    {
        AddPage("index", Encoded("<help>") + "\r\n");
        AddPage("Move", Encoded("<help></help>") + "\r\n");
        // The 27 extra bytes must stay fewer than one record, or a third one would be read.
        THelpClass library = Open(std::string(27, 'x'));
        ASSERT_EQ(library.Records().size(), 2U);
        EXPECT_EQ(library.Records()[0].Name, "index");
        EXPECT_EQ(library.Records()[1].Name, "Move");
        // The first page starts at 0, so its length is also the offset of the second.
        EXPECT_EQ(library.Records()[1].Offset, library.Records()[0].Length);
        EXPECT_TRUE(boxes.Shown().empty());
    }

    TEST_F(HelpLibrary, FindsNamesWithoutRegardToCase)
    {
        AddPage("Move", Encoded("<help>") + "\r\n");
        THelpClass library = Open();
        // Comparing addresses shows that Find returns the library's own record and not a copy.
        EXPECT_EQ(library.Find("mOVE"), &library.Records()[0]);
        EXPECT_EQ(library.Find("moves"), nullptr);
    }

    TEST_F(HelpLibrary, DecodesEachLineAndJoinsThemWithLineBreaks)
    {
        AddPage("a", Encoded("<help><title>") + "\r\n" + Encoded("T</title></help>") + "\r\n");
        // The middle line does not decode. It becomes an empty line but keeps its break, hence the
        // two breaks in a row in the expected text.
        AddPage("b", Encoded("<x>") + "\r\n" + "not(encoded)" + "\r\n" + Encoded("</x>") + "\r\n");
        THelpClass library = Open();
        EXPECT_EQ(library.PageSource(library.Records()[0]), "<help><title>\r\nT</title></help>");
        EXPECT_EQ(library.PageSource(library.Records()[1]), "<x>\r\n\r\n</x>");
    }

    TEST_F(HelpLibrary, ARecordPastTheContentsEndIsAnEmptyPage)
    {
        AddPage("good", Encoded("<help>") + "\r\n");
        AddRecord("long", 0, 4000);
        // In 32 bits this offset plus length wraps to 0x10, so an end check on the wrapped sum
        // would see a small, plausible number.
        AddRecord("far", 0xFFFFFFF0U, 0x20);
        THelpClass library = Open();
        EXPECT_EQ(library.PageSource(*library.Find("good")), "<help>");
        EXPECT_EQ(library.PageSource(*library.Find("long")), "");
        EXPECT_EQ(library.PageSource(*library.Find("far")), "");
    }

    TEST_F(HelpLibrary, AMissingContentFileGivesEmptyPages)
    {
        AddPage("good", Encoded("<help>") + "\r\n");
        THelpClass library = Open();
        // The file is removed only after the library is open, so the failure is met in PageSource,
        // which has to cope with it by itself.
        std::filesystem::remove(dir.Path() / "ect" / "help.chp");
        EXPECT_EQ(library.PageSource(library.Records()[0]), "");
    }

    TEST_F(HelpLibrary, AMissingIndexShowsTheOpenErrorAndLeavesTheLibraryEmpty)
    {
        // Built directly because Open would write the index that has to be absent here.
        THelpClass library(".\\ect\\help.idx", files, boxes, Alphabet());
        EXPECT_TRUE(library.Records().empty());
        ASSERT_EQ(boxes.Shown().size(), 1U);
        EXPECT_EQ(boxes.Shown()[0].Text, "File Open Error");
        EXPECT_EQ(boxes.Shown()[0].Caption, "Error");
    }

} // namespace
} // namespace kesto
