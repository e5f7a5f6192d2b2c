// The 16-character machine fingerprint that the logon message carries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

/// The text that is hashed: "[" + disk serial + "][" + flags in signed decimal + "][" + address + "]".
std::string FingerprintText(std::string_view diskSerial, int32_t cpuFlags, std::string_view adapterAddress);

/// Digits 9..24 of the upper-case hexadecimal MD5 digest of FingerprintText (digest bytes 4..11).
std::string ComputeFingerprint(
    std::string_view diskSerial, int32_t cpuFlags, std::string_view adapterAddress);

/// The fingerprint of this machine; a part that cannot be read takes its empty or zero value.
std::string ComputeFingerprint();

} // namespace kesto
