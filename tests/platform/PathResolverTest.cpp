// Resolution of Windows-style game-folder names.
#include "platform/PathResolver.h"

#include "platform/Big5.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using namespace literals;

    // Looks up names written the Windows way in a temporary folder and compares the results with
    // the real paths on disk. Find needs an existing file, while ForWrite also accepts a name that
    // does not exist yet. Further tests pin when a folder listing is read again and which names
    // are refused by both.
    TEST(TPathResolver, FindsFilesWhateverTheCaseAndSeparator)
    {
        test::TTempDir dir;
        auto sprite = dir.Write("Sprite/000.Brv", "s");
        auto view = dir.Write("ect/VIEW.brv", "v");
        TPathResolver resolver(dir.Path());
        EXPECT_EQ(resolver.Find("Sprite\\000.Brv"), sprite);
        EXPECT_EQ(resolver.Find("sprite\\000.brv"), sprite);
        EXPECT_EQ(resolver.Find(".\\ECT\\view.BRV"), view);
        EXPECT_EQ(resolver.Find("ect/view.brv"), view);
        EXPECT_EQ(resolver.Find("ect\\\\.\\view.brv"), view) << "empty and '.' components are skipped";
        EXPECT_FALSE(resolver.Find("ect\\none.brv"));
    }

    TEST(TPathResolver, SeesFilesCreatedAfterAListingWasCached)
    {
        test::TTempDir dir;
        dir.Write("wav/a.wav", "a");
        TPathResolver resolver(dir.Path());
        // This hit makes the resolver read the folder, so the miss and the later hit below are
        // asked with a listing already known.
        ASSERT_TRUE(resolver.Find(".\\wav\\a.wav"));
        EXPECT_FALSE(resolver.Find(".\\wav\\B.wav"));
        auto added = dir.Write("wav/b.WAV", "b");
        // The result carries the spelling on disk, b.WAV, not the B.wav that was asked for.
        EXPECT_EQ(resolver.Find(".\\wav\\B.wav"), added);
    }

    TEST(TPathResolver, RepeatedMissesInASettledFolderDoNotReadItAgain)
    {
        test::TTempDir dir;
        dir.Write("sprite/a.brv", "a");
        // An hour in the past makes the folder count as settled. It is set before the first
        // lookup, so this is the time the resolver sees.
        auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(dir.Path() / "sprite", old);
        TPathResolver resolver(dir.Path());
        EXPECT_FALSE(resolver.Find("sprite\\missing.brv"));
        // A file that appears without the folder's time moving stays unseen: the listing was not read
        // again. Once the folder's time moves, the next miss reads it.
        dir.Write("sprite/b.brv", "b");
        // Writing b.brv moved the folder's time, so it is put back to the value seen at the first
        // miss.
        std::filesystem::last_write_time(dir.Path() / "sprite", old);
        EXPECT_FALSE(resolver.Find("sprite\\b.brv"));
        std::filesystem::last_write_time(dir.Path() / "sprite", old + std::chrono::seconds(1));
        EXPECT_TRUE(resolver.Find("sprite\\B.BRV"));
    }

    TEST(TPathResolver, ConvertsBig5NamesToTheFileSystemsUtf8)
    {
        test::TTempDir dir;
        auto file = dir.Write("ect/村莊.txt", "x");
        TPathResolver resolver(dir.Path());
        // The request is in Big5 bytes and its extension in capitals, so both the conversion and
        // the case match are needed to reach the file.
        EXPECT_EQ(resolver.Find("ect\\村莊.TXT"_big5), file);
    }

    TEST(TPathResolver, NewFilesKeepTheirSpellingUnderExistingFolders)
    {
        test::TTempDir dir;
        dir.Write("Config/DefCfg.ini", "");
        TPathResolver resolver(dir.Path());
        // Config exists and takes its spelling from the disk, while Player.ini is new and stays as
        // asked. For DefCfg.ini both parts come from the disk, and for capture neither does.
        EXPECT_EQ(resolver.ForWrite(".\\config\\Player.ini"), dir.Path() / "Config" / "Player.ini");
        EXPECT_EQ(resolver.ForWrite(".\\config\\defcfg.INI"), dir.Path() / "Config" / "DefCfg.ini");
        EXPECT_EQ(resolver.ForWrite(".\\capture\\shot.bmp"), dir.Path() / "capture" / "shot.bmp");
    }

    TEST(TPathResolver, RefusesNamesThatLeaveTheGameFolder)
    {
        test::TTempDir dir;
        dir.Write("inside.txt", "");
        std::vector<std::string> reports;
        TPathResolver resolver(dir.Path(), [&](std::string_view line) { reports.emplace_back(line); });
        for (const char* name :
            { "..\\inside.txt", "wav\\..\\..\\etc\\passwd", "/etc/passwd", "\\windows\\x.ini",
                "C:\\game\\inside.txt", "c:inside.txt", "inside.txt:stream", "", ".\\", ".." }) {
            EXPECT_FALSE(resolver.Find(name)) << name;
            EXPECT_FALSE(resolver.ForWrite(name)) << name;
        }
        // The length 15 is 10 for the name, 1 for the zero and 4 for the ending. Without it the
        // string would stop at the zero and name the file that exists.
        EXPECT_FALSE(resolver.Find(std::string("inside.txt\0.brv", 15)));
        // Ten names through two methods give 20 reports, and the name with the zero gives one
        // more.
        EXPECT_EQ(reports.size(), 21u);
        EXPECT_TRUE(resolver.Find("inside.txt"));
    }

} // namespace
} // namespace kesto
