// The machine fingerprint and the Linux sources of its three parts.
#include "net/Fingerprint.h"

#include "platform/MachineInfo.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace kesto {
namespace {

    TEST(Fingerprint, KnownInputsGiveDigits9To24OfTheUpperCaseDigest)
    {
        // Checks the text that is hashed, apart from the digest: three bracketed parts, with an
        // empty serial leaving empty brackets.
        EXPECT_EQ(FingerprintText("", 0, "00-00-00-00-00-00"), "[][0][00-00-00-00-00-00]");
        // MD5 "[][0][00-00-00-00-00-00]" = 3448561B 2F859B3C10B3F562 BD15ED14
        EXPECT_EQ(ComputeFingerprint("", 0, "00-00-00-00-00-00"), "2F859B3C10B3F562");
        // MD5 = 715ED246 A437C089EFAB20ED AD9C6DBB
        EXPECT_EQ(ComputeFingerprint("WD-123 ABC", -1073741825, "00-0C-29-3A-11-F0"), "A437C089EFAB20ED");
    }

    TEST(Fingerprint, ThisMachineGivesSixteenStableHexDigits)
    {
        // The value differs from machine to machine, so only its length, its digits and its
        // equality between two calls can be checked.
        std::string fingerprint = ComputeFingerprint();
        EXPECT_EQ(fingerprint.size(), 16u);
        EXPECT_EQ(fingerprint.find_first_not_of("0123456789ABCDEF"), std::string::npos) << fingerprint;
        EXPECT_EQ(ComputeFingerprint(), fingerprint);
#if defined(__x86_64__)
        EXPECT_NE(ReadCpuFlags() & 1, 0) << "every x86-64 processor reports its floating-point unit";
#endif
    }

    using TFiles = std::vector<std::pair<std::string, std::string>>;

    // One simulated machine: the files to lay out and the serial expected from them.
    struct TDiskRow {
        std::string Name;
        TFiles Files; // below a folder holding "block/" and "udev/"
        std::string Serial;
    };

    class DiskSerial : public testing::TestWithParam<TDiskRow> { };

    TEST_P(DiskSerial, ComesFromTheFirstPhysicalFixedDisk)
    {
        test::TTempDir dir;
        // Made up front so that the row without files still has an empty block folder, not a
        // missing one.
        std::filesystem::create_directories(dir.Path() / "block");
        for (const auto& [name, bytes] : GetParam().Files) {
            // A name ending in a slash stands for an empty folder and its bytes are ignored. Rows
            // use it for a disk that has a device folder but no serial in it.
            if (name.ends_with("/"))
                std::filesystem::create_directories(dir.Path() / name);
            else
                dir.Write(name, bytes);
        }
        TMachineSources sources { .SysBlock = dir.Path() / "block", .UdevData = dir.Path() / "udev" };
        EXPECT_EQ(ReadDiskSerial(sources), GetParam().Serial);
    }

    // A four-byte header, then the serial. Byte 1 is the page code 0x80 and the last two give the
    // length, high byte first: 0x000A is 10 of the 11 bytes that follow. The explicit 4 is needed
    // because the header starts with a zero. Blanks and control characters around the serial are
    // expected to be trimmed.
    const std::string kVpd = std::string("\x00\x80\x00\x0A", 4) + " \tWD-123\x01  ";

    // The page cut short claims 255 bytes but has 2, and those 2 are the serial. Page code 0x83 is
    // not the serial page, so device number 8:0 leads to the udev file b8:0 instead. Devices
    // without a device folder (loop0) or with removable set to 1 (sr0) are passed over. In the
    // last row sda is a physical disk without a serial: the search ends there with an empty result
    // and does not go on to sdb.
    INSTANTIATE_TEST_SUITE_P(Cases, DiskSerial,
        testing::Values(TDiskRow { .Name = "NoDisks", .Files = {}, .Serial = "" },
            TDiskRow { .Name = "UnitSerialPage",
                .Files = { { "block/sda/device/vpd_pg80", kVpd } },
                .Serial = "WD-123" },
            TDiskRow { .Name = "UnitSerialPageCutShort",
                .Files = { { "block/sda/device/vpd_pg80", std::string("\x00\x80\x00\xFF", 4) + "AB" } },
                .Serial = "AB" },
            TDiskRow { .Name = "OtherPageFallsBackToUdev",
                .Files = { { "block/sda/device/vpd_pg80", std::string("\x00\x83\x00\x02", 4) + "AB" },
                    { "block/sda/dev", "8:0\n" },
                    { "udev/b8:0", "S:disk/by-id/x\nE:ID_SERIAL_SHORT= Z9 \n" } },
                .Serial = "Z9" },
            TDiskRow { .Name = "NvmeDeviceSerial",
                .Files = { { "block/nvme0n1/device/serial", "  S3X9NX0K  \n" },
                    { "block/sda/device/serial", "LATER" } },
                .Serial = "S3X9NX0K" },
            TDiskRow { .Name = "VirtioBlockSerial",
                .Files = { { "block/vda/device/", "" }, { "block/vda/serial", "overlayblk" } },
                .Serial = "overlayblk" },
            TDiskRow { .Name = "SkipsVirtualAndRemovableDevices",
                .Files = { { "block/loop0/serial", "LOOP" }, { "block/sr0/device/serial", "CDROM" },
                    { "block/sr0/removable", "1\n" }, { "block/sdb/device/serial", "DISK" },
                    { "block/sdb/removable", "0\n" } },
                .Serial = "DISK" },
            TDiskRow { .Name = "FirstDiskWithoutSerialIsEmpty",
                .Files = { { "block/sda/device/", "" }, { "block/sdb/device/serial", "SECOND" } },
                .Serial = "" }),
        test::RowName {});

    // Table is the text of the ARP table file and Address the result expected from it.
    struct TArpRow {
        std::string Name;
        std::string Table;
        std::string Address;
    };

    class AdapterAddress : public testing::TestWithParam<TArpRow> { };

    TEST_P(AdapterAddress, IsTheArpEntryOfTheBroadcastAddress)
    {
        test::TTempDir dir;
        TMachineSources sources { .ArpTable = dir.Path() / "arp" };
        // An empty table writes no file, so that row covers a source that cannot be opened.
        if (!GetParam().Table.empty())
            dir.Write("arp", GetParam().Table);
        EXPECT_EQ(ReadAdapterAddress(sources), GetParam().Address);
    }

    // The title line stands first in the rows that have a table, and must not be taken for an
    // entry.
    const std::string kArpTitles
        = "IP address       HW type     Flags       HW address            Mask     Device\n";

    // Entries for other addresses are ignored, even when they come before the broadcast entry. The
    // hardware address is rewritten with dashes and upper-case digits, so 0c becomes 0C. One with
    // four pairs instead of six gives the same zero address as a missing table or entry.
    INSTANTIATE_TEST_SUITE_P(Cases, AdapterAddress,
        testing::Values(TArpRow { .Name = "NoTable", .Table = "", .Address = "00-00-00-00-00-00" },
            TArpRow { .Name = "NoBroadcastEntry",
                .Table = kArpTitles
                    + "192.0.2.1        0x1         0x2         02:fc:00:00:00:05     *        eth0\n",
                .Address = "00-00-00-00-00-00" },
            TArpRow { .Name = "BroadcastEntry",
                .Table = kArpTitles
                    + "192.0.2.1        0x1         0x2         02:fc:00:00:00:05     *        eth0\n"
                    + "255.255.255.255  0x1         0x6         00:0c:29:3a:11:f0     *        eth0\n",
                .Address = "00-0C-29-3A-11-F0" },
            TArpRow { .Name = "MalformedHardwareAddress",
                .Table
                = kArpTitles + "255.255.255.255  0x1         0x6         00:0c:29:3a     *        eth0\n",
                .Address = "00-00-00-00-00-00" }),
        test::RowName {});

} // namespace
} // namespace kesto
