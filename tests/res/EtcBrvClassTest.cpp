// Fixed picture libraries: read when present, empty and silent when missing.
#include "res/EtcBrvClass.h"

#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/res/ResFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // The library holds images 0 and 1, so 2 is the first index past the end and must give null,
    // as must -1. The requested names differ from the file on disk in case, slashes and the
    // leading dot, so loading also depends on the resolver.
    TEST(TEtcBrvClass, ReadsThePicturesOrStaysEmptyWithoutAMessage)
    {
        test::TTempDir dir;
        TPathResolver files(dir.Path());
        TMessageBoxRecorder boxes;
        dir.Write("ECT/MunEtc.brv", test::ImageLibrary(2));

        TEtcBrvClass etc(".\\ect\\munetc.brv", files, boxes);
        ASSERT_NE(etc.GetImage(1), nullptr);
        EXPECT_EQ(etc.GetImage(1)->Px(), 1);
        EXPECT_EQ(etc.GetImage(2), nullptr);
        EXPECT_EQ(etc.GetImage(-1), nullptr);

        TEtcBrvClass view(".\\ect\\view.brv", files, boxes);
        EXPECT_EQ(view.Library().Count(), 0);
        EXPECT_EQ(view.GetImage(0), nullptr);
        EXPECT_TRUE(boxes.Shown().empty());
    }

} // namespace
} // namespace kesto
