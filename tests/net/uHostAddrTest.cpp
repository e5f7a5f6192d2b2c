// The server list.
#include "net/uHostAddr.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Five lines go in and three stay: the second has no name field and the fourth has an empty
    // address. Indexes count the kept servers, so Tiger is 1 and not 2.
    TEST(THostAddressClass, DropsShortLinesIgnoresExtraFieldsAndGroupsOnce)
    {
        THostAddressClass list;
        list.LoadFromText("127.0.0.1,3051,North,Dragon\r\n"
                          "10.0.0.2,3052,North\r\n"
                          "10.0.0.3,3053,South,Tiger,extra,more\r\n"
                          ",3054,South,Empty\r\n"
                          "10.0.0.5,3055,North,Crane\n");
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.GetName(1, ""), "Tiger") << "the fourth field names the server";
        EXPECT_EQ(list.GetPort(1, ""), "3053");
        EXPECT_EQ(list.Groups(), (std::vector<std::string> { "North", "South" }));
        EXPECT_EQ(list.IndexOfName("Crane"), 2);
        // Name lookup is case-sensitive, and -1 means not found.
        EXPECT_EQ(list.IndexOfName("crane"), -1);
        // The getters return the fallback for an index outside the list, here -1 and 3, so a
        // failed lookup can be passed straight on.
        EXPECT_EQ(list.GetAddress(-1, "127.0.0.1"), "127.0.0.1");
        EXPECT_EQ(list.GetPort(3, "3051"), "3051");
        EXPECT_EQ(list.GetGroup(0, ""), "North");
    }

    // With two servers of one name the earlier line wins. A list file that does not exist gives an
    // empty list and no error.
    TEST(THostAddressClass, DuplicateNamesFindTheFirstAndMissingFileIsEmpty)
    {
        test::TTempDir dir;
        THostAddressClass list(dir.Write("line.brv", "1.1.1.1,1,G,Same\r\n2.2.2.2,2,G,Same\r\n"));
        EXPECT_EQ(list.GetAddress(list.IndexOfName("Same"), ""), "1.1.1.1");
        THostAddressClass none(dir.Path() / "missing.brv");
        EXPECT_EQ(none.Count(), 0);
        EXPECT_TRUE(none.Groups().empty());
    }

} // namespace
} // namespace kesto
