// INI files with Windows profile semantics.
#include "platform/IniFile.h"

#include "platform/Big5.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using namespace literals;

    TEST(TIniFile, ReadsIgnoringCaseWithDefaults)
    {
        test::TTempDir dir;
        // The blanks around the 75, the two hex notations, the half-numeric 12x and the quoted
        // value each serve one of the checks below.
        auto path = dir.Write("ClientIni.ini",
            "[Client]\r\nFontName=" + "細明體"_big5
                + "\r\nVolume = 75 \r\nHex=$1F\r\nCHex=0x10\r\nBad=12x\r\nOn=1\r\nQuoted=\" a b \"\r\n");
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("client", "FONTNAME", "x"), "細明體"_big5);
        EXPECT_EQ(ini.ReadString("Client", "Missing", "fallback"), "fallback");
        EXPECT_EQ(ini.ReadString("Quoted", "x", ""), "");
        // The enclosing quotes are removed, and the blanks inside them are kept.
        EXPECT_EQ(ini.ReadString("Client", "Quoted", ""), " a b ");
        EXPECT_EQ(ini.ReadInteger("Client", "Volume", -1), 75);
        // Both the $ and the 0x prefix mark hex: $1F is 16 + 15 = 31.
        EXPECT_EQ(ini.ReadInteger("Client", "Hex", -1), 31);
        EXPECT_EQ(ini.ReadInteger("Client", "CHex", -1), 16);
        // A value has to parse as a whole. For 12x the default comes back, not 12.
        EXPECT_EQ(ini.ReadInteger("Client", "Bad", -1), -1);
        EXPECT_EQ(ini.ReadInteger("Client", "Missing", 7), 7);
        EXPECT_TRUE(ini.ReadBool("Client", "On", false));
        EXPECT_TRUE(ini.ReadBool("Client", "Missing", true));
        EXPECT_FALSE(ini.ReadBool("Client", "Bad", false));
        EXPECT_TRUE(ini.SectionExists("CLIENT"));
        EXPECT_TRUE(ini.ValueExists("client", "volume"));
        // Key names are listed in file order with the file's own spelling, although lookups ignore
        // case.
        EXPECT_EQ(ini.ReadSection("Client").front(), "FontName");
    }

    TEST(TIniFile, WritesThroughKeepingOtherSectionsAndComments)
    {
        test::TTempDir dir;
        auto path = dir.Write("ClientIni.ini",
            "; written by the installer\r\n[Server]\r\nLast=" + "一區"_big5
                + "\r\n\r\n[Unknown]\r\n; keep me\r\nKey=v\r\n");
        {
            // The block ends the writer's life before the file is read, so the checks below see
            // what reached the disk.
            TIniFile ini(path);
            // Section and key are given in another case than the file has. They must match the
            // existing entries, as the reads through a new object confirm.
            ASSERT_TRUE(ini.WriteInteger("server", "Volume", -20));
            ASSERT_TRUE(ini.WriteString("Server", "LAST", "二區"_big5));
            ASSERT_TRUE(ini.WriteBool("New", "Flag", true));
        }
        std::string text = dir.Read("ClientIni.ini");
        EXPECT_NE(text.find("; written by the installer\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("; keep me\r\nKey=v\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Volume=-20\r\n"), std::string::npos) << text;
        // The input has a blank line, which with CR LF reads \r\n\r\n. Two line feeds in a row
        // could come only from lines written back without the CR.
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << "CR LF kept throughout";

        TIniFile again(path);
        EXPECT_EQ(again.ReadString("Server", "Last", ""), "二區"_big5);
        EXPECT_EQ(again.ReadInteger("Server", "Volume", 0), -20);
        EXPECT_TRUE(again.ReadBool("New", "Flag", false));
        EXPECT_EQ(again.ReadString("Unknown", "Key", ""), "v");
    }

    TEST(TIniFile, TwoObjectsOnOneFileDoNotUndoEachOther)
    {
        test::TTempDir dir;
        auto path = dir.Path() / "DefCfg.ini";
        TIniFile first(path);
        // Both objects are made before the file exists, so neither has seen the other's value when
        // it writes.
        TIniFile second(path);
        ASSERT_TRUE(first.WriteString("EatDrug", "Life", "50"));
        // This write has to merge into the file as it is now. Saving what second knew at its
        // construction would drop the Life value, which third looks for below.
        ASSERT_TRUE(second.WriteString("Shout", "CD", "10"));
        // first sees the value without being reopened, so a read must not rely on what was loaded
        // earlier.
        EXPECT_EQ(first.ReadString("Shout", "CD", ""), "10");
        TIniFile third(path);
        EXPECT_EQ(third.ReadString("EatDrug", "Life", ""), "50");
    }

    TEST(TIniFile, FirstOfDuplicateKeysWinsAsOnWindows)
    {
        test::TTempDir dir;
        TIniFile ini(dir.Write("a.ini", "[S]\nk=first\nk=second\n"));
        EXPECT_EQ(ini.ReadString("S", "k", ""), "first");
    }

    TEST(TIniFile, FailedWriteReportsAndKeepsTheOldFile)
    {
        test::TTempDir dir;
        // The parent folder does not exist, so the file cannot be created. The write must return
        // false, and the failed value must not stay behind in memory.
        TIniFile ini(dir.Path() / "missing-folder" / "x.ini");
        EXPECT_FALSE(ini.WriteString("S", "k", "v"));
        EXPECT_EQ(ini.ReadString("S", "k", "default"), "default")
            << "an unsaved value is not reported as stored";
    }

} // namespace
} // namespace kesto
