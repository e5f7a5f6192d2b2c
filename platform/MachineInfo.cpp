// Disk serial from sysfs and udev, CPUID flags, and the adapter address from the ARP table.
#include "platform/MachineInfo.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kesto {

namespace fs = std::filesystem;

namespace {

    /// Reading stops at a limit, so a strange source cannot make us read or allocate without end.
    constexpr std::streamsize kMaxAttributeBytes = 4096;
    constexpr std::streamsize kMaxArpTableBytes = 1 << 20;

    // A file that cannot be opened gives an empty string, since gcount is then 0; callers treat
    // that as "no value". The buffer is made at the full limit and cut to what was really read, so
    // no file size is needed, and longer content is cut off at the limit.
    std::string ReadSmallFile(const fs::path& path, std::streamsize limit = kMaxAttributeBytes)
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<size_t>(limit), '\0');
        in.read(bytes.data(), limit);
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    }

    /// Serials and numbers in these files come padded with spaces, line ends and zero bytes.
    std::string TrimSpacesAndControls(std::string_view text)
    {
        // Codes 0 to 32 fill indexes 0 to 32 and code 127 takes index 33, which makes the 34
        // entries.
        static constexpr auto kSpacesAndControls = [] {
            std::array<char, 34> set {};
            for (size_t c = 0; c <= ' '; ++c)
                set[c] = static_cast<char>(c);
            set[33] = '\x7f';
            return set;
        }();
        // The size is passed explicitly because the set's first entry is a zero byte, which would
        // end a C string at once.
        return std::string(
            Trim(text, std::string_view(kSpacesAndControls.data(), kSpacesAndControls.size())));
    }

    /// SCSI VPD page 0x80: byte 1 is the page code, bytes 2..3 the big-endian length, then the serial.
    std::string SerialFromVpdPage(std::string_view page)
    {
        if (page.size() < 4 || static_cast<uint8_t>(page[1]) != 0x80)
            return {};
        // Length bytes 00 14 give n = 20, so the serial is bytes 4 to 23. A length beyond the end
        // of the page is harmless: substr stops at the last byte.
        size_t n = static_cast<uint8_t>(page[2]) << 8 | static_cast<uint8_t>(page[3]);
        return TrimSpacesAndControls(page.substr(4, n));
    }

    // The disk's "dev" file holds its major and minor numbers, so "8:0" leads to the udev file
    // "b8:0". A slash is refused because the text becomes part of a file name.
    std::string SerialFromUdev(const TMachineSources& sources, const fs::path& disk)
    {
        std::string numbers = TrimSpacesAndControls(ReadSmallFile(disk / "dev"));
        if (numbers.empty() || numbers.find('/') != std::string::npos)
            return {};
        std::istringstream data(ReadSmallFile(sources.UdevData / ("b" + numbers)));
        constexpr std::string_view kKey = "E:ID_SERIAL_SHORT=";
        for (std::string line; std::getline(data, line);)
            if (line.starts_with(kKey))
                return TrimSpacesAndControls(std::string_view(line).substr(kKey.size()));
        return {};
    }

    // Each source is read only while the serial is still empty, so a page or file that holds
    // nothing but padding also passes the turn to the next one.
    std::string SerialOfDisk(const TMachineSources& sources, const fs::path& disk)
    {
        std::string serial = SerialFromVpdPage(ReadSmallFile(disk / "device" / "vpd_pg80"));
        for (const fs::path& file : { disk / "device" / "serial", disk / "serial" })
            if (serial.empty())
                serial = TrimSpacesAndControls(ReadSmallFile(file));
        if (serial.empty())
            serial = SerialFromUdev(sources, disk);
        return serial;
    }

    // A disk without a "removable" file counts as fixed, because the empty text differs from "1".
    bool IsPhysicalFixedDisk(const fs::path& disk)
    {
        std::error_code error;
        return fs::exists(disk / "device", error)
            && TrimSpacesAndControls(ReadSmallFile(disk / "removable")) != "1";
    }

} // namespace

std::string ReadDiskSerial(const TMachineSources& sources)
{
    std::vector<fs::path> disks;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop ends and
    // the disks gathered so far are used.
    for (fs::directory_iterator it(sources.SysBlock, error), end; !error && it != end; it.increment(error))
        disks.push_back(it->path());
    // Directory order is unspecified, so sorting keeps the chosen disk the same between runs as
    // long as the names stay the same.
    std::sort(disks.begin(), disks.end());
    // The first disk that qualifies decides alone: its serial is returned even when empty, and
    // later disks are not tried.
    for (const fs::path& disk : disks)
        if (IsPhysicalFixedDisk(disk))
            return SerialOfDisk(sources, disk);
    return {};
}

int32_t ReadCpuFlags()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // Returns 0 when the processor lacks leaf 1, which leads to the 0 below. With bit 31 set the
    // result is negative, so treat it as a bit pattern.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return static_cast<int32_t>(edx);
#endif
    return 0;
}

std::string ReadAdapterAddress(const TMachineSources& sources)
{
    unsigned bytes[6] {};
    std::istringstream table(ReadSmallFile(sources.ArpTable, kMaxArpTableBytes));
    std::string line;
    std::getline(table, line); // the column titles
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string ip, type, flags, address;
        fields >> ip >> type >> flags >> address;
        char rest = 0;
        // The trailing %c catches extra text: exactly six pairs give 6, while anything after them
        // gives 7 and the row is refused.
        if (ip == "255.255.255.255"
            && std::sscanf(address.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2],
                   &bytes[3], &bytes[4], &bytes[5], &rest)
                == 6)
            break;
        // A refused row may have filled some pairs before it failed; clearing them keeps the
        // all-zero result when no row fits.
        std::fill(std::begin(bytes), std::end(bytes), 0u);
    }
    // Six pairs, five dashes and the closing zero make 18.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2], bytes[3],
        bytes[4], bytes[5]);
    return text;
}

} // namespace kesto
