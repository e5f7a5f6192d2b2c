// The machine fingerprint: the MD5 digest of the three machine properties.
#include "net/Fingerprint.h"

#include "platform/MachineInfo.h"
#include "platform/Md5.h"

#include <cctype>

namespace kesto {

// Joins three machine properties into one bracketed text, hashes it with MD5 and keeps the middle
// 16 of the 32 hex digits, in upper case. The overload without arguments reads this machine's
// properties and passes them to the other one, so both hash the same layout, such as
// "[ab][-1][cd]".
std::string FingerprintText(std::string_view diskSerial, int32_t cpuFlags, std::string_view adapterAddress)
{
    std::string text = "[";
    text.append(diskSerial).append("][").append(std::to_string(cpuFlags)).append("][");
    text.append(adapterAddress).append("]");
    return text;
}

std::string ComputeFingerprint(std::string_view diskSerial, int32_t cpuFlags, std::string_view adapterAddress)
{
    std::string text = FingerprintText(diskSerial, cpuFlags, adapterAddress);
    std::string digest = Md5Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::string fingerprint = digest.substr(8, 16);
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : fingerprint)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return fingerprint;
}

std::string ComputeFingerprint()
{
    return ComputeFingerprint(ReadDiskSerial(), ReadCpuFlags(), ReadAdapterAddress());
}

} // namespace kesto
