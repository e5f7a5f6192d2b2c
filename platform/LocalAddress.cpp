// Host-name lookup of the computer's own IPv4 address.
#include "platform/LocalAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace kesto {

// Reads the computer's host name, resolves it to IPv4 addresses and keeps the last one as dotted
// text, with the loopback address as the answer when either step fails.
std::string LocalIpAddress()
{
    const std::string fallback = "127.0.0.1";
    // The array starts zeroed and gethostname gets one byte less than its size, so a name cut at
    // 255 bytes still ends in a zero.
    std::array<char, 256> host {};
    if (gethostname(host.data(), host.size() - 1) != 0)
        return fallback;

    addrinfo hints {};
    hints.ai_family = AF_INET;
    // One socket type, so each address is listed once.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.data(), nullptr, &hints, &list) != 0)
        return fallback;

    std::string last = fallback;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        std::array<char, INET_ADDRSTRLEN> text {};
        if (inet_ntop(AF_INET, &address->sin_addr, text.data(), text.size()) != nullptr)
            last = text.data();
    }
    // The list is ours to free only after getaddrinfo succeeds, which is why the early returns
    // skip this.
    freeaddrinfo(list);
    return last;
}

} // namespace kesto
