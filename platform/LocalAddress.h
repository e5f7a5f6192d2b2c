// The computer's own IPv4 address as its host name resolves, for the capture files.
#pragma once

#include <string>

namespace kesto {

/// The last IPv4 address the system lists for its own host name, in dotted form; "127.0.0.1" when the
/// name cannot be read or resolved. May wait on the name service.
std::string LocalIpAddress();

} // namespace kesto
