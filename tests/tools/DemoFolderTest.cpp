// The demo game folder: complete, the same on every run, and read by the client's own readers.
#include "tools/DemoFolder.h"
#include "tools/FileInfo.h"
#include "tools/HelpWriter.h"
#include "tools/SpriteManifest.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "net/ProtocolSettings.h"
#include "net/uHostAddr.h"
#include "platform/IniFile.h"
#include "platform/Md5.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "res/Animater.h"
#include "res/SpriteCheck.h"
#include "res/StringDb.h"
#include "sound/BRWaveLib.h"
#include "tests/support/TempDir.h"
#include "world/EffectDataClass.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include "generated/SpriteManifestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace kesto {
namespace {

    /// The folder is generated once for the whole suite; every test only reads it.
    class TDemoFolderTest : public testing::Test {
    protected:
        // GoogleTest calls this once before the first test of the suite. The list of failures is
        // only stored here; SecondRunWritesTheSameBytes asserts that it is empty.
        static void SetUpTestSuite()
        {
            Dir = new test::TTempDir;
            Failed = WriteDemoFolder(Dir->Path());
        }
        // Deleting the object removes the folder from disk once the last test of the suite is
        // done.
        static void TearDownTestSuite()
        {
            delete Dir;
            Dir = nullptr;
        }

        static std::filesystem::path Path() { return Dir->Path(); }

        // Static because GoogleTest builds a new fixture object for each test, while the folder
        // has to be shared. As a pointer it can be created and deleted by the suite's hooks
        // instead of living until the program ends.
        static inline test::TTempDir* Dir = nullptr;
        static inline std::vector<std::string> Failed;
        // Made anew for each test, which works because the suite's set-up has already filled Dir
        // by then.
        TPathResolver Files { Dir->Path() };
        // Also new for each test, so a check that no box was shown covers that test's own loads
        // and nothing from earlier ones.
        TMessageBoxRecorder Boxes;
    };

    // Maps each file's path below the root to its bytes. Keys are relative and use forward
    // slashes, so the trees of two different folders can be compared directly. Folders themselves
    // get no entry.
    std::map<std::string, std::string> ReadTree(const std::filesystem::path& root)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << file.rdbuf();
                files[std::filesystem::relative(entry.path(), root).generic_string()] = bytes.str();
            }
        return files;
    }

    // Lines come back without their line ends. A file that cannot be opened gives an empty list,
    // so callers compare the number of lines or the whole list to notice it.
    std::vector<std::string> ReadLines(const std::filesystem::path& path)
    {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    TEST_F(TDemoFolderTest, SecondRunWritesTheSameBytes)
    {
        // The message is evaluated only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(Failed.empty()) << Failed.front();
        test::TTempDir again;
        ASSERT_TRUE(WriteDemoFolder(again.Path()).empty());
        auto first = ReadTree(Path()), second = ReadTree(again.Path());
        // Equal sizes, together with each name of the first tree being found in the second, prove
        // that both hold the same set of files.
        ASSERT_EQ(first.size(), second.size());
        // The count is tested first, so a missing name is reported as a difference and operator[]
        // adds no empty entry for it.
        for (const auto& [name, bytes] : first)
            EXPECT_TRUE(second.count(name) && second[name] == bytes) << name << " differs";
    }

    TEST_F(TDemoFolderTest, FilesMatchTheCommittedDigestsOnEveryCompiler)
    {
        // Catches drawing that depends on the compiler (such as the order in which arguments are
        // evaluated), which two runs of one binary cannot show.
        std::vector<std::string> lines = ReadLines(KESTO_DEMO_FOLDER_DIGESTS);
        // The loop below only visits listed files; this comparison is what notices a new file that
        // has no digest yet, or an unreadable list.
        EXPECT_EQ(lines.size(), ReadTree(Path()).size()) << "files added or removed";
        for (const std::string& line : lines) {
            // A line has 32 hex digits, two separating characters and "./", so the name starts at
            // 36. The min keeps substr from throwing on a shorter line: one of 10 characters gives
            // an empty name and then fails the comparison.
            std::string digest = line.substr(0, 32), name = line.substr(std::min(line.size(), size_t { 36 }));
            // A listed file that cannot be hashed turns into the word "missing", which matches no
            // digest, so the test names the file instead of stopping.
            EXPECT_EQ(Md5HexOfFile(Path() / name).value_or("missing"), digest)
                << name
                << ": regenerate tools/demo-folder.md5 with (cd DIR && find . -type f | LC_ALL=C sort | "
                   "xargs md5sum)"
                << " when the change is meant";
        }
    }

    TEST_F(TDemoFolderTest, CommittedManifestIsTheFoldersAndPassesTheCheck)
    {
        std::string missing;
        auto manifest = MakeSpriteManifest(Path(), missing);
        ASSERT_TRUE(manifest) << missing;
        // Two separate facts are checked: the committed text equals a manifest made now from the
        // folder, and the client's own check accepts that manifest for these files.
        EXPECT_EQ(ReadLines(KESTO_DEMO_SPRITE_MANIFEST), *manifest)
            << "run kesto-data manifest on a demo folder into tools/demo-sprite-manifest.txt";
        EXPECT_TRUE(SpriteFilesMatch(*manifest, Files));
    }

    TEST(SpriteManifestData, BuiltInManifestHoldsTheConfiguredFile)
    {
        std::vector<std::string> lines = ReadLines(std::string(kSpriteManifestFile));
        // Has to be an ASSERT: with differing lengths the loop would read past the end of the
        // built-in list.
        ASSERT_EQ(lines.size(), kBuiltInSpriteManifest.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], kBuiltInSpriteManifest[i]);
    }

    TEST_F(TDemoFolderTest, SettingsAndServerListPointAtTheDemoServer)
    {
        THostAddressClass servers(Path() / "line.brv");
        // Asserted before the entry at 0 is used by the lines below.
        ASSERT_EQ(servers.Count(), 1);
        EXPECT_EQ(servers.GetAddress(0, ""), kDemoServerAddress);
        EXPECT_EQ(servers.GetPort(0, ""), kDemoServerPort);
        TIniFile settings(Path() / "ClientIni.ini");
        // The two defaults differ on purpose: if both the setting and the server's name were
        // absent, "" and "-" would still not be equal.
        EXPECT_EQ(settings.ReadString("CLIENT", "NAMEOFLEND", ""), servers.GetName(0, "-"));
        // The default passed in is 0, so a missing key cannot pass for the expected value. The
        // assistant's settings below are read the same way, with defaults that differ from what is
        // expected.
        EXPECT_EQ(settings.ReadInteger("SOUND", "BASEVOLUME", 0), -2000);
        TIniFile pages(Path() / "page.ini");
        EXPECT_FALSE(pages.ReadString("HOMEPAGE", "REGIST", "").empty());
    }

    TEST_F(TDemoFolderTest, AssistantDefaultsAndRecipesRead)
    {
        TIniFile defaults(Path() / "config" / "DefCfg.ini");
        EXPECT_EQ(defaults.ReadInteger("EatDrug", "LifePer", 0), 75);
        EXPECT_EQ(defaults.ReadInteger("Shout", "CD", 0), 6000);
        EXPECT_TRUE(defaults.ReadBool("EatDrug", "LifeON", false));
        TStringDb recipes(Boxes);
        // The name is written with a backslash as the client writes it; the resolver has to turn
        // it into the real path.
        recipes.LoadFromFile(Files, "ect\\manufacture.atd");
        ASSERT_GT(recipes.RowCount(), 0);
        // Takes the first recipe as a sample, which is why the row count is asserted above. An
        // empty result for a field means that its column or its value is missing.
        std::string key = recipes.GetRowKey(0);
        for (const char* field : { "Job", "Order", "Sex", "ViewName", "Grade", "Material1" })
            EXPECT_FALSE(recipes.GetFieldValue(key, field).empty()) << field;
        // The recorder keeps the boxes shown through it, so an empty list means that loading
        // raised no complaint there.
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    TEST_F(TDemoFolderTest, PicturesLoadAtTheSizesTheWindowsUse)
    {
        struct TBackdrop {
            const char* Name;
            int32_t Width;
            int32_t Height;
        };
        // Sizes are compared exactly, unlike the picture counts of the libraries further down,
        // where more than the given number is fine.
        const TBackdrop backdrops[] = { { "0.brv", 640, 480 }, { "1.brv", 640, 480 },
            { "Warning.brv", 640, 480 }, { "ect\\upbottom.brv", 640, 151 },
            { "ect\\attribleft.brv", 12, 363 }, { "ect\\mubase.brv", 400, 329 },
            { "ect\\mess.brv", 400, 195 }, { "ect\\magicwnd.brv", 256, 256 },
            { "ect\\Deposits.brv", 371, 233 }, { "ect\\manufacture.brv", 236, 336 },
            { "south.bmp", 320, 320 }, { "ect\\Confirm.brv", 250, 105 } };
        for (const TBackdrop& row : backdrops) {
            TA2Image backdrop;
            backdrop.LoadFromBmp8(Files, row.Name);
            EXPECT_EQ(backdrop.Width(), row.Width) << row.Name;
            EXPECT_EQ(backdrop.Height(), row.Height) << row.Name;
        }
        struct TLibrary {
            const char* Name;
            int32_t Count; ///< pictures the windows take, at least
        };
        const TLibrary libraries[]
            = { { ".\\ect\\munetc.brv", 97 }, { ".\\ect\\Deposi.brv", 2 }, { ".\\ect\\funcimg.brv", 26 },
                  { ".\\ect\\guildimg.brv", 10 }, { "ect\\energy10.brv", 106 }, { ".\\ect\\persw.Brv", 10 } };
        // The count is a lower limit, because the windows pick pictures by index: a library that
        // must serve index 96 needs at least 97.
        for (const TLibrary& row : libraries) {
            TA2ImageLib library;
            library.LoadFromFile(row.Name, Files, Boxes);
            EXPECT_GE(library.Count(), row.Count) << row.Name;
        }
        TA2ImageLib view;
        view.LoadFromFile(".\\ect\\view.brv", Files, Boxes);
        // Picture 24 is dereferenced in the next line, so the test has to stop here when the
        // library is too short.
        ASSERT_GT(view.Count(), 24);
        EXPECT_GE(view.Items(24)->Width(), 334) << "the on-screen keyboard covers every key";
        // For these libraries only more than one picture is asked for, which a failed load or a
        // single placeholder would not meet.
        for (const char* name : { "item.brv", "newmagic.brv", ".\\ect\\rain.brv", ".\\ect\\snow.brv" }) {
            TA2ImageLib library;
            library.LoadFromFile(name, Files, Boxes);
            EXPECT_GT(library.Count(), 1) << name;
        }
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    /// The frame numbers of every row of a script, and the direction and action of the row.
    struct TScriptRow {
        std::string Action;
        std::string Direction;
        std::vector<int32_t> Frames;
    };

    // Turns a script table into rows with their frame numbers. The Frame column says how many
    // frame columns of the row are in use, and only those are read.
    std::vector<TScriptRow> ReadScript(TPathResolver& files, IMessageBoxes& boxes, const char* name)
    {
        TStringDb table(boxes);
        table.LoadFromFile(files, name);
        std::vector<TScriptRow> rows;
        for (int i = 0; i < table.RowCount(); ++i) {
            std::string key = table.GetRowKey(i);
            TScriptRow row { table.GetFieldValue(key, "Action"), table.GetFieldValue(key, "Direction"), {} };
            // The columns are named by letter: a row with Frame 3 reads AF, BF and CF. Unused
            // columns are left out, so their content cannot be taken for a frame number.
            for (int32_t f = 0; f < table.GetFieldInt(key, "Frame"); ++f)
                row.Frames.push_back(
                    table.GetFieldInt(key, std::string(1, static_cast<char>('A' + f)) + "F"));
            rows.push_back(row);
        }
        return rows;
    }

    // Walks from the script to the picture files: each frame number in the table must lead to a
    // picture in each of the six layer files tried for it.
    TEST_F(TDemoFolderTest, EveryScriptFrameExistsInEveryLayerOfItsGroup)
    {
        std::vector<TScriptRow> rows = ReadScript(Files, Boxes, "0.atd");
        // Counts the rows of each action, with one row standing for one direction.
        std::map<std::string, int> directions;
        for (const TScriptRow& row : rows)
            directions[row.Action] += 1;
        // An action that is not in the script is created here with a count of 0, so it fails the
        // comparison like one with too few rows.
        for (const char* action : { "TURN", "MOVE", "HIT", "SEATDOWN", "STANDUP", "DIE", "HELLO", "HIT10R" })
            EXPECT_EQ(directions[action], 8) << action << " in all 8 directions";
        std::map<std::string, std::unique_ptr<TA2ImageLib>> libraries;
        // Loads a library the first time its name is asked for and returns the stored one
        // afterwards. The loops below come back to the same few files for many frames, so without
        // the map each frame would load its file again.
        auto library = [&](const std::string& name) -> TA2ImageLib& {
            auto& slot = libraries[name];
            if (!slot) {
                slot = std::make_unique<TA2ImageLib>();
                slot->LoadFromFile(".\\sprite\\" + name, Files, Boxes);
            }
            return *slot;
        };
        for (const TScriptRow& row : rows)
            for (int32_t frame : row.Frames)
                for (const char* prefix : { "00", "10", "a0", "n0", "b1", "o1" }) {
                    // Each file covers 500 frames: the quotient becomes the last digit of the name
                    // and the remainder the picture in it. Frame 730 with prefix "00" is picture
                    // 230 of 001.brv.
                    std::string name = prefix + std::to_string(frame / 500) + ".brv";
                    ASSERT_NE(library(name).Items(frame % 500), nullptr)
                        << row.Action << " " << row.Direction << " frame " << frame << " in " << name;
                }
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    TEST_F(TDemoFolderTest, AnimaterFindsEveryActionInEveryDirection)
    {
        TAnimater animater(Files, Boxes);
        EXPECT_TRUE(animater.HasAction(51)) << "set 0 holds the motion that locks";
        // Two sets, five actions and eight directions make 80 combinations, each of which needs a
        // record.
        for (int32_t set : { 0, 1 })
            for (int32_t action : { 1, 10, 20, 30, 40 })
                for (int32_t direction = 0; direction < 8; ++direction) {
                    const TAnimationList& records = animater.GetAnimation(set);
                    // Searches the whole list, so the order in which the script's records were
                    // read does not matter.
                    bool found = std::any_of(records.begin(), records.end(), [&](const TAnimationRecord& r) {
                        return r.Action == action && r.Direction == direction;
                    });
                    EXPECT_TRUE(found) << "set " << set << " action " << action << " direction " << direction;
                }
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    TEST_F(TDemoFolderTest, EffectsAndFlightLibrariesLoad)
    {
        for (const char* name : { "_1.eft", "_2.eft", "_3.eft", "_4.eft" }) {
            TEffectDataClass effect;
            effect.LoadFromFile(std::string(".\\effect\\") + name, Files);
            // Needed because the loop over the frames would pass without checking anything if the
            // effect had none.
            EXPECT_GT(effect.FrameCount(), 0) << name;
            // A frame refers to its picture by an index, so each index of layer A must lead to a
            // bitmap that was really loaded.
            for (const TEffectFrame& frame : effect.Frames())
                EXPECT_NE(effect.Bitmap(TEffectLayerId::A, frame.Layer(TEffectLayerId::A).Index), nullptr)
                    << name;
        }
        TA2ImageLib fire;
        fire.LoadFromFile(".\\sprite\\y1.brv", Files, Boxes);
        EXPECT_EQ(fire.Count(), 32) << "8 directions of 4 frames";
    }

    // Both monsters share one script, so each library must have a picture for every frame number
    // the script uses.
    TEST_F(TDemoFolderTest, MonsterScriptFramesExistInEachMonster)
    {
        std::vector<TScriptRow> rows = ReadScript(Files, Boxes, "1.atd");
        // Without rows the loops below would check nothing and the test would still pass.
        ASSERT_FALSE(rows.empty());
        for (const char* name : { ".\\sprite\\z1.brv", ".\\sprite\\z2.brv" }) {
            TA2ImageLib monster;
            monster.LoadFromFile(name, Files, Boxes);
            // The frame number is used as the picture index directly, without the split into files
            // of 500 that the layers of set 0 need.
            for (const TScriptRow& row : rows)
                for (int32_t frame : row.Frames)
                    ASSERT_NE(monster.Items(frame), nullptr) << name << " " << row.Action;
        }
    }

    // Uses each cell with a roof id as the anchor of a house and checks the cells around it: wall,
    // door and the space behind the door.
    TEST_F(TDemoFolderTest, MapsHaveRoofedHousesEnteredThroughTheirDoors)
    {
        for (const char* name : { "south.map", "north.map" }) {
            TMap map(Files);
            map.LoadFromFile(name, 20, 20);
            ASSERT_FALSE(map.GetMapName().empty()) << name;
            int roofs = 0;
            for (int32_t y = 0; y < map.GetHeight(); ++y)
                for (int32_t x = 0; x < map.GetWidth(); ++x) {
                    // Moves the centre to the cell before asking about it, so that the queries
                    // below stay within two cells of the centre.
                    map.SetCenter(x, y);
                    if (map.GetCell(x, y).RoofId == 0)
                        continue;
                    ++roofs;
                    // The roof is drawn from the left end of the house's last roofed row; the door is two
                    // cells right of it in the front row below, open, and leads under the roof.
                    EXPECT_TRUE(map.IsUnderRoof(x, y));
                    // For a roof id at (10, 7) the door is at (12, 8): passable and not under the
                    // roof. The cell behind it, (12, 7), is passable and roofed, while (10, 7)
                    // itself blocks.
                    EXPECT_TRUE(map.IsMovable(x + 2, y + 1))
                        << name << " door of the house at " << x << "," << y;
                    EXPECT_FALSE(map.IsUnderRoof(x + 2, y + 1));
                    EXPECT_TRUE(map.IsMovable(x + 2, y) && map.IsUnderRoof(x + 2, y));
                    EXPECT_FALSE(map.IsMovable(x, y)) << "walls block";
                }
            // A map without any roof id would skip the checks in the loop altogether, so at least
            // one house is required.
            EXPECT_GT(roofs, 0) << name;
        }
    }

    // Loads the tile, object and roof libraries for both map prefixes and looks up entries by
    // their number.
    TEST_F(TDemoFolderTest, WorldLibrariesHoldWhatTheMapsUse)
    {
        for (std::string prefix : { "South", "North" }) {
            TTileDataList tiles(Files);
            tiles.LoadFromFile(prefix + "til.til");
            EXPECT_GT(tiles.Count(), 5);
            // Roofs have the same format as other objects and go through the same reader, from a
            // file of their own.
            TObjectDataList objects(Files), roofs(Files);
            objects.LoadFromFile(prefix + "obj.obj");
            roofs.LoadFromFile(prefix + "rof.Obj");
            ASSERT_NE(roofs.GetObjectInfo(1), nullptr);
            // Object 10 is the animated one: it needs its animation kind set and more than one
            // frame, or nothing would move.
            const TObjectInfo* fire = objects.GetObjectInfo(10);
            ASSERT_NE(fire, nullptr);
            EXPECT_EQ(fire->AnimationKind, 1);
            EXPECT_GT(fire->FrameCount, 1);
        }
    }

    // Reads the sounds with the strict wave reader, so a header with extra chunks or data that
    // ends too early would fail here.
    TEST_F(TDemoFolderTest, SoundsAreWavesTheClientAccepts)
    {
        std::ifstream library(Path() / "wav" / "effect.brw", std::ios::binary);
        auto index = ReadWaveLibIndex(library);
        ASSERT_FALSE(index.empty());
        EXPECT_EQ(index[0].Name, "click.wav");
        for (const TWaveLibEntry& entry : index) {
            // The index or the previous wave may have been read up to the end of the file. The
            // flags are cleared first because a stream in a failed state ignores the seek.
            library.clear();
            // The offset counts from the start of the library, and ReadHeader starts wherever the
            // stream stands, so no copy of the entry is needed.
            library.seekg(entry.Offset);
            TWPCMWave wave;
            std::vector<uint8_t> samples;
            // The header has to come first, because it supplies the size that ReadData uses.
            EXPECT_TRUE(wave.ReadHeader(&library) && wave.ReadData(library, samples)) << entry.Name;
        }
        std::ifstream music(Path() / "wav" / "logon.wav", std::ios::binary);
        TWPCMWave wave;
        EXPECT_TRUE(wave.ReadHeader(&music));
        EXPECT_GT(wave.DataSize(), 100000u);
    }

    TEST_F(TDemoFolderTest, InfoPrintsTheCountsOfEachKindOfFile)
    {
        struct TInfoCase {
            const char* File;
            const char* Expected;
        };
        // Some numbers follow from the formats: four blocks for 80 x 80 cells means 40 x 40 cells
        // each, and the first wave lies at 49 behind 8 bytes of library header and 41 bytes of
        // entry header. The help file appears twice, once for its index line and once for the text
        // of a page.
        const TInfoCase cases[] = { { "sprite/000.brv", "BRV0 (8-bit, palette): 80 images" },
            { "0.brv", "640 x 480" }, { "south.map", "80 x 80 cells, 4 blocks" },
            { "Southtil.til", "7 tiles" }, { "Southtil.hdf", "TILHDF: 7 tiles" },
            { "Southobj.obj", "BRVOBJ3: 12 objects" }, { "Southrof.hdf", "OBJH3: 1 objects" },
            { "wav/effect.brw", "click.wav at 49" }, { "wav/logon.wav", "22050 Hz" },
            { "0.atd", "176 rows of 17 fields" }, { "nclKesto.acs", "3 entries" },
            { "ect/Cdata.sdb", "3 rows of 3 fields" }, { "ect/Village.txt", "3 lines" },
            { "line.brv", "127.0.0.1:3051" }, { "page.ini", "REGIST=" },
            { "effect/_3.eft", "EFD2: 16 frames; bitmaps A 16 B 0" }, { "effect/_4.eft", "EFD0: 6 frames" },
            { "ect/help.idx", "help index: 4 pages" }, { "ect/manufacture.atd", "13 rows of 10 fields" },
            { "ect/help.chp", "4 pages in help.idx\n  index: " },
            { "ect/help.chp", "\n    <help><title>移動</title>" } };
        for (const TInfoCase& row : cases) {
            auto report = DescribeFile(Path() / row.File);
            ASSERT_TRUE(report) << report.Error();
            // Looks for the expected text anywhere in the report, so a report may say more than
            // the row lists. On failure the whole report is printed.
            EXPECT_NE(report.Value().find(row.Expected), std::string::npos) << row.File << ":\n"
                                                                            << report.Value();
        }
    }

    // Covers two reports that depend on neighbouring files: help content whose index is absent,
    // and a preload list whose names are looked up in its own folder.
    TEST(FileInfo, ReadsHelpContentWithoutItsIndexAndThePreloadListByName)
    {
        test::TTempDir dir;
        std::vector<THelpPage> pages { { "one", "<help>\r\nBM line</help>" } };
        auto help = EncodeHelpLibrary(pages, DefaultProtocolSettings().Alphabet);
        ASSERT_TRUE(help);
        std::string content(help->Content.begin(), help->Content.end());
        // The added line is 5 bytes long, three braces and a line end, which is the + 5 in the
        // expected size. It does not decode and must be reported in its place without losing the
        // page before it.
        auto alone = DescribeFile(dir.Write("ect/alone.chp", content + "{{{\r\n"));
        ASSERT_TRUE(alone) << alone.Error();
        // Compares the entire report. The line break inside the page splits it into two lines,
        // each indented by four spaces.
        EXPECT_EQ(alone.Value(),
            "help content: " + std::to_string(content.size() + 5)
                + " bytes, no index alone.idx beside it\n    <help>\n    BM line</help>\n"
                  "    (a line that does not decode)\n");

        // The file is written as a.brv but listed as A.BRV: it must be found regardless of case,
        // while the report keeps the spelling of the list. BMx.brv is never written and so gets
        // the remark.
        dir.Write("sprite/a.brv", "BRV1");
        auto list = DescribeFile(dir.Write("sprite/Brv.b", "BMx.brv\r\nA.BRV\r\n"));
        ASSERT_TRUE(list) << list.Error();
        EXPECT_EQ(
            list.Value(), "sprite preload list: 2 names\n  BMx.brv (no such file beside it)\n  A.BRV\n");
    }

    // Three ways to fail: no file at all, content of no known kind, and a known magic with too
    // little behind it. Each must come back as a failed result that the caller can test.
    TEST(FileInfo, ReportsFilesItCannotRead)
    {
        test::TTempDir dir;
        EXPECT_FALSE(DescribeFile(dir.Path() / "missing.brv"));
        EXPECT_FALSE(DescribeFile(dir.Write("odd.bin", "nothing known")));
        // The length 8 takes in the zero byte after the seven letters, which the string would
        // otherwise drop. The five bytes that follow are not enough for a map.
        auto badMap = DescribeFile(dir.Write("broken.map", std::string("BRVMAP2\0", 8) + "short"));
        EXPECT_FALSE(badMap);
    }

} // namespace
} // namespace kesto
