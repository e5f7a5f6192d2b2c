// The machine properties the logon fingerprint is made of: disk serial, processor flags, adapter address.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kesto {

/// Where the Linux sources are read; a test points them at a folder that mimics them.
struct TMachineSources {
    std::filesystem::path SysBlock = "/sys/block";
    std::filesystem::path UdevData = "/run/udev/data";
    std::filesystem::path ArpTable = "/proc/net/arp";
};

/// The serial number of the first physical, fixed disk in name order among the block devices (virtual
/// devices such as loop, zram and device-mapper have no "device" link and are skipped). Taken from the
/// SCSI unit serial page (device/vpd_pg80, which the kernel also fills for SATA disks), device/serial
/// (NVMe, MMC), the block device's own serial (virtio), or the udev ID_SERIAL_SHORT property, in that
/// order; spaces and control characters at both ends are removed. Empty when none is found.
std::string ReadDiskSerial(const TMachineSources& sources = {});

/// The standard feature flags (EDX of CPUID leaf 1) on x86; 0 on other processors.
int32_t ReadCpuFlags();

/// The hardware address that the ARP table holds for 255.255.255.255 (the address that "localhost"
/// converts to when read as a dotted number), as six upper-case hexadecimal pairs joined by "-";
/// "00-00-00-00-00-00" when there is no such entry.
std::string ReadAdapterAddress(const TMachineSources& sources = {});

} // namespace kesto
