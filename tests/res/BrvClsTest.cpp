// The sprite library cache: item and magic libraries, preload, loading on demand, sweeps, the name list.
#include "res/BrvCls.h"

#include "platform/Clock.h"
#include "platform/MemoryStatus.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/res/ResFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using TNames = std::vector<std::string>;

    /// Reports the queued amounts one call after another, repeating the last.
    class TQueuedMemory final : public IMemoryStatus {
    public:
        int64_t AvailablePhysicalBytes() const override
        {
            // The index stops at the last entry while the call count goes on. With 90, 50 and 1
            // queued, the fourth call still gives 1. The list must not be empty, or size() - 1
            // would wrap round.
            int64_t bytes = FBytes[std::min(FCalls, FBytes.size() - 1)];
            ++FCalls;
            return bytes;
        }
        // Restarts the queue, so the next call gets the first amount whatever was asked before.
        void Set(std::vector<int64_t> bytes)
        {
            FBytes = std::move(bytes);
            FCalls = 0;
        }

    private:
        std::vector<int64_t> FBytes { 1'000'000'000 };
        // Mutable because the interface method is const, yet each call has to move the queue on.
        mutable size_t FCalls = 0;
    };

    // Holds everything a cache needs but not yet a cache. The constructor of TBrvClass already
    // reads the libraries and preloads sprites, so a test writes its files, sets the memory and
    // moves the clock before it calls Create.
    class TBrvClassTest : public testing::Test {
    protected:
        TBrvClassTest()
        {
            // Both libraries are present by default, with different image counts, so their upper
            // bounds can be told apart and no test gets a report it did not ask for.
            FDir.Write("item.brv", test::ImageLibrary(3));
            FDir.Write("newmagic.brv", test::ImageLibrary(2));
        }

        void WriteSprites(const TNames& names)
        {
            for (const std::string& name : names)
                FDir.Write("sprite/" + name, test::ImageLibrary(1));
        }

        TBrvClass& Create()
        {
            // The new cache is built before the assignment destroys an old one. A test that
            // restarts the cache must reset FCache first, because the name list is written on
            // destruction and read on construction.
            FCache = std::make_unique<TBrvClass>(".\\sprite\\", FFiles, FBoxes, FClock, FMemory);
            return *FCache;
        }

        test::TTempDir FDir;
        TPathResolver FFiles { FDir.Path() };
        TMessageBoxRecorder FBoxes;
        TTestClock FClock;
        TQueuedMemory FMemory;
        // Declared last and so destroyed first, while the folder, clock and other objects passed
        // to it still exist. Its shutdown uses the clock and writes to the folder.
        std::unique_ptr<TBrvClass> FCache;
    };

    TEST_F(TBrvClassTest, ItemAndMagicImagesByIndex)
    {
        TBrvClass& cache = Create();
        ASSERT_NE(cache.GetItemImage(2), nullptr);
        EXPECT_EQ(cache.GetItemImage(2)->Px(), 2);
        EXPECT_EQ(cache.GetItemImage(3), nullptr);
        EXPECT_EQ(cache.GetItemImage(-1), nullptr);
        ASSERT_NE(cache.GetMagicImage(1), nullptr);
        EXPECT_EQ(cache.GetMagicImage(2), nullptr);
        EXPECT_TRUE(FBoxes.Shown().empty());
    }

    TEST_F(TBrvClassTest, MissingItemAndMagicLibrariesAreReportedAndGiveNoImages)
    {
        // The fixture has already written both files, so they are removed before Create reads
        // them. Each missing library gives one report, the item library first.
        std::filesystem::remove(FDir.Path() / "item.brv");
        std::filesystem::remove(FDir.Path() / "newmagic.brv");
        TBrvClass& cache = Create();
        ASSERT_EQ(FBoxes.Shown().size(), 2u);
        EXPECT_EQ(FBoxes.Shown()[0].Text, "File Not Found : item.brv");
        EXPECT_EQ(FBoxes.Shown()[0].Caption, "Error");
        EXPECT_EQ(FBoxes.Shown()[1].Text, "File Not Found : newmagic.brv");
        EXPECT_EQ(cache.GetItemImage(0), nullptr);
        EXPECT_EQ(cache.GetMagicImage(0), nullptr);
    }

    TEST_F(TBrvClassTest, MixedCaseNameListLineIsCachedLowerCaseAndMissesUnderItsOwnSpelling)
    {
        WriteSprites({ "Actor12.brv", "other.brv" });
        FDir.Write("sprite/brv.B", "Actor12.brv\r\nother.brv\r\n");
        TBrvClass& cache = Create();
        EXPECT_EQ(cache.PreloadNames().Items(), (TNames { "Actor12.brv", "other.brv" }));
        // The list itself keeps the spelling of the file, and only the cache entry is put in lower
        // case. Cache lookups compare exactly, while the search for the file ignores case.
        // "Actor12.brv" therefore misses the preloaded entry but still finds the file and is
        // loaded a second time.
        ASSERT_EQ(cache.CachedNames(), (TNames { "actor12.brv", "other.brv" }));

        TA2ImageLib* preloaded = cache.GetImageLib("actor12.brv", 5);
        ASSERT_NE(preloaded, nullptr);
        EXPECT_EQ(preloaded->UsedTick(), 5);
        TA2ImageLib* again = cache.GetImageLib("Actor12.brv", 6);
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, preloaded) << "the name as given is a second cache entry";
        EXPECT_EQ(again->Count(), 1);
        EXPECT_EQ(cache.CachedNames(), (TNames { "actor12.brv", "other.brv", "Actor12.brv" }));
        EXPECT_EQ(cache.GetImageLib("Actor12.brv", 7), again);
    }

    TEST_F(TBrvClassTest, NameListTakesPrecedenceAndSkipsRepeatedAndVanishedNames)
    {
        WriteSprites({ "a.brv", "b.brv" });
        // Only the first line may give an entry. The second has no file, the third repeats the
        // first once in lower case, the fourth is empty, and the last names a file that does
        // exist, but outside the sprite folder.
        FDir.Write("sprite/Brv.b", "b.brv\r\ngone.brv\r\nB.brv\r\n\r\n..\\item.brv\r\n");
        TBrvClass& cache = Create();
        EXPECT_EQ(cache.CachedNames(), TNames { "b.brv" });
        EXPECT_TRUE(FBoxes.Shown().empty());
    }

    TEST_F(TBrvClassTest, FolderScanLoadsLibrariesLowerCasedInNameOrderExceptZNames)
    {
        // With no name list, the folder is scanned. Names starting with z in either case are left
        // out, and ".brvx" shows that the extension must match in full.
        WriteSprites({ "B.BRV", "a.brv", "z12.brv", "Z3.brv", "c.brvx" });
        FDir.Write("sprite/notes.txt", "x");
        // A folder with a library's name must not be taken for a library.
        std::filesystem::create_directories(FDir.Path() / "sprite" / "d.brv");
        TBrvClass& cache = Create();
        EXPECT_EQ(cache.CachedNames(), (TNames { "a.brv", "b.brv" }));
        EXPECT_EQ(cache.GetImageLib("a.brv", 1)->UsedTick(), 1);
        EXPECT_EQ(cache.GetImageLib("z12.brv", 1)->Count(), 1) << "monster libraries load on demand";
    }

    // The amounts of free memory reported in turn and the libraries that preloading should have
    // cached by the time it stops.
    struct TMemoryCase {
        std::string Name;
        std::vector<int64_t> Bytes;
        TNames Cached;
    };

    class TBrvClassMemoryTest : public TBrvClassTest, public testing::WithParamInterface<TMemoryCase> { };

    TEST_P(TBrvClassMemoryTest, PreloadStopsBelowTheFreeMemoryFloor)
    {
        WriteSprites({ "a.brv", "b.brv", "c.brv" });
        // Must come before Create, since the amounts are used up while the constructor preloads.
        FMemory.Set(GetParam().Bytes);
        EXPECT_EQ(Create().CachedNames(), GetParam().Cached);
    }

    // The floor of 15,000,000 bytes is itself still enough. Memory is asked for before each load:
    // 90 and 50 million let a and b in, and the third answer of 1,000 stops the preload before c.
    INSTANTIATE_TEST_SUITE_P(Amounts, TBrvClassMemoryTest,
        testing::Values(TMemoryCase { .Name = "JustBelow", .Bytes = { 14'999'999 }, .Cached = {} },
            TMemoryCase {
                .Name = "AtTheFloor", .Bytes = { 15'000'000 }, .Cached = { "a.brv", "b.brv", "c.brv" } },
            TMemoryCase { .Name = "FallsAfterTwo",
                .Bytes = { 90'000'000, 50'000'000, 1'000 },
                .Cached = { "a.brv", "b.brv" } }),
        test::RowName {});

    TEST_F(TBrvClassTest, MissingLibraryIsNotCachedAndIsLookedForAgain)
    {
        TBrvClass& cache = Create();
        // A miss leaves no entry behind, so a file that appears later is found by the next call. A
        // missing sprite library is not reported either, unlike the item and magic ones.
        EXPECT_EQ(cache.GetImageLib("y7.brv", 10), nullptr);
        EXPECT_TRUE(cache.CachedNames().empty());
        WriteSprites({ "Y7.brv" });
        TA2ImageLib* library = cache.GetImageLib("y7.brv", 11);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->UsedTick(), 11);
        EXPECT_EQ(cache.CachedNames(), TNames { "y7.brv" });
        EXPECT_TRUE(FBoxes.Shown().empty());
    }

    TEST_F(TBrvClassTest, SweepWaitsMoreThan30000TicksAfterCreation)
    {
        WriteSprites({ "a.brv" });
        // The clock is moved before the cache exists, which shows that the waiting time starts at
        // creation and not at zero. A sweep at 30500 is exactly 30000 later and does nothing;
        // 30501 is the first that works.
        FClock.AdvanceTicks(500);
        TBrvClass& cache = Create();
        EXPECT_EQ(cache.LastSweep(), 500);
        cache.Sweep(30500);
        EXPECT_EQ(cache.CachedNames(), TNames { "a.brv" });
        EXPECT_EQ(cache.LastSweep(), 500);
        cache.Sweep(30501);
        EXPECT_TRUE(cache.CachedNames().empty());
        EXPECT_EQ(cache.LastSweep(), 30501);
    }

    TEST_F(TBrvClassTest, FiveIdleLibrariesGoFourFromTheEndThenTheFifthWithTheCountCarried)
    {
        WriteSprites({ "a.brv", "b.brv", "c.brv", "d.brv", "e.brv" });
        TBrvClass& cache = Create();
        // The sweep goes from the end and stops after its fourth removal, e, d, c and b, setting
        // the count back to 0. The next one that is due removes a and leaves the count at 1.
        cache.Sweep(30001);
        EXPECT_EQ(cache.CachedNames(), TNames { "a.brv" });
        EXPECT_EQ(cache.SweepCount(), 0);
        cache.Sweep(60001);
        EXPECT_EQ(cache.CachedNames(), TNames { "a.brv" }) << "sweeps are more than 30000 ticks apart";
        cache.Sweep(60002);
        EXPECT_TRUE(cache.CachedNames().empty());
        EXPECT_EQ(cache.SweepCount(), 1);
    }

    TEST_F(TBrvClassTest, LibraryUsedWithin20000TicksSurvivesTheSweep)
    {
        WriteSprites({ "a.brv", "b.brv", "c.brv" });
        TBrvClass& cache = Create();
        cache.GetImageLib("b.brv", 10001);
        // c and a go, which makes the count 2, and b stays because it was used. The count is kept
        // between sweeps, so removing b later makes it 3.
        cache.Sweep(30001);
        EXPECT_EQ(cache.CachedNames(), TNames { "b.brv" }) << "30001 is not more than 10001 + 20000";
        EXPECT_EQ(cache.SweepCount(), 2);
        cache.Sweep(60002);
        EXPECT_TRUE(cache.CachedNames().empty());
        EXPECT_EQ(cache.SweepCount(), 3);
    }

    TEST_F(TBrvClassTest, ShutdownSavesTheLibrariesNotIdleForTheNextStart)
    {
        WriteSprites({ "a.brv", "b.brv", "New.brv" });
        FDir.Write("sprite/Brv.b", "a.brv\r\nb.brv\r\n");
        TBrvClass& cache = Create();
        // The two uses set the ticks that decide at shutdown. With the clock at 36000, b is at
        // 16000 + 20000 exactly and is kept, New is well inside the limit, and a was never asked
        // for and is dropped.
        cache.GetImageLib("b.brv", 16000);
        cache.GetImageLib("New.brv", 25000);
        FClock.AdvanceTicks(36000);
        // Destroying the cache writes the name list, in the spelling under which each library was
        // cached. The next start reads it back in lower case, so "New.brv" returns as "new.brv".
        FCache.reset();
        EXPECT_EQ(FDir.Read("sprite/Brv.b"), "b.brv\r\nNew.brv\r\n") << "b is idle only after 36000";

        EXPECT_EQ(Create().CachedNames(), (TNames { "b.brv", "new.brv" }));
    }

} // namespace
} // namespace kesto
