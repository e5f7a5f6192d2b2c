// Non-blocking TCP client over poll(), with Windows Sockets error codes.
#include "platform/ClientSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace kesto {

namespace {

    constexpr std::pair<int, int> kWindowsCodes[] = {
        { EACCES, 10013 },
        { EINVAL, 10022 },
        { EMFILE, 10024 },
        { EAFNOSUPPORT, 10047 },
        { EADDRINUSE, 10048 },
        { EADDRNOTAVAIL, 10049 },
        { ENETDOWN, 10050 },
        { ENETUNREACH, 10051 },
        { ENETRESET, 10052 },
        { ECONNABORTED, 10053 },
        // A send on a connection the peer has reset; Windows reports it as an aborted connection.
        { EPIPE, 10053 },
        { ECONNRESET, 10054 },
        { ENOBUFS, 10055 },
        { ENOTCONN, 10057 },
        { ETIMEDOUT, 10060 },
        { ECONNREFUSED, 10061 },
        { EHOSTDOWN, 10064 },
        { EHOSTUNREACH, 10065 },
    };

    bool WouldBlock(int osCode) { return osCode == EAGAIN || osCode == EWOULDBLOCK || osCode == EINTR; }

} // namespace

int WindowsSocketCode(int osCode)
{
    for (const auto& [os, windows] : kWindowsCodes) {
        if (os == osCode)
            return windows;
    }
    return 10000;
}

TClientSocket::TClientSocket(TMainLoop& loop, TReport report)
    : FLoop(loop)
    , FReport(std::move(report))
{
    FLoop.AddWatch(*this);
}

TClientSocket::~TClientSocket()
{
    CloseQuietly();
    FLoop.RemoveWatch(*this);
}

bool TClientSocket::Open(std::string_view address, int port)
{
    if (FFd >= 0)
        return true;
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    if (port < 0 || port > 65535 || inet_pton(AF_INET, std::string(address).c_str(), &peer.sin_addr) != 1)
        return false;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    FFd = fd;
    FState = TState::Connecting;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS)
        FPendingError = errno; // reported from the loop, as an asynchronous connect would
    return true;
}

void TClientSocket::Close()
{
    if (FFd < 0)
        return;
    CloseQuietly();
    if (OnDisconnect)
        OnDisconnect();
}

void TClientSocket::CloseQuietly()
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
    FState = TState::Closed;
    FWantWrite = false;
    FPendingError.reset();
}

size_t TClientSocket::Receive(std::span<uint8_t> buffer)
{
    if (FState != TState::Connected || buffer.empty())
        return 0;
    ssize_t got = recv(FFd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got > 0)
        return static_cast<size_t>(got);
    // An end of stream (got == 0) is found again by the next poll and reported as a disconnect.
    if (got < 0 && !WouldBlock(errno))
        FPendingError = errno;
    return 0;
}

size_t TClientSocket::Send(std::span<const uint8_t> bytes)
{
    if (FState != TState::Connected || bytes.empty())
        return 0;
    // MSG_NOSIGNAL: a peer that has gone must give an error, not kill the process with SIGPIPE.
    ssize_t sent = send(FFd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) {
        if (WouldBlock(errno))
            FWantWrite = true;
        else
            FPendingError = errno;
        return 0;
    }
    if (static_cast<size_t>(sent) < bytes.size())
        FWantWrite = true;
    return static_cast<size_t>(sent);
}

int TClientSocket::Fd() const { return FFd; }

short TClientSocket::WantedEvents() const
{
    switch (FState) {
    case TState::Connecting:
        return POLLOUT;
    case TState::Connected:
        return static_cast<short>(POLLIN | (FWantWrite ? POLLOUT : 0));
    case TState::Closed:
    case TState::Failed:
        break;
    }
    return 0;
}

void TClientSocket::Dispatch(short revents)
{
    if (FPendingError) {
        int osCode = *FPendingError;
        FPendingError.reset();
        Fail(osCode);
        return;
    }
    if (FState == TState::Connecting && revents != 0) {
        FinishConnect();
        return;
    }
    if (FState != TState::Connected)
        return;
    if (revents & (POLLIN | POLLHUP | POLLERR))
        CheckReadable();
    if (FState == TState::Connected && FWantWrite && (revents & POLLOUT)) {
        FWantWrite = false;
        if (OnWrite)
            OnWrite();
    }
}

void TClientSocket::FinishConnect()
{
    int osCode = 0;
    socklen_t length = sizeof osCode;
    if (getsockopt(FFd, SOL_SOCKET, SO_ERROR, &osCode, &length) != 0)
        osCode = errno;
    if (osCode != 0) {
        Fail(osCode);
        return;
    }
    FState = TState::Connected;
    if (OnConnect)
        OnConnect();
    // A fresh connection can take bytes at once, so ready-to-write follows connected.
    if (FState == TState::Connected && OnWrite)
        OnWrite();
}

void TClientSocket::CheckReadable()
{
    uint8_t byte = 0;
    ssize_t got = recv(FFd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0) {
        if (OnRead)
            OnRead();
    } else if (got == 0) {
        Close();
    } else if (!WouldBlock(errno)) {
        Fail(errno);
    }
}

void TClientSocket::Fail(int osCode)
{
    bool wasConnected = FState == TState::Connected;
    // A failed socket stays open but silent until its owner closes it, as a failed connect does on
    // Windows.
    FState = TState::Failed;
    ReportError(osCode);
    // A broken connection always ends in a disconnect, so the owner's loss handling runs even when
    // its error handler leaves the socket open.
    if (wasConnected && FState == TState::Failed)
        Close();
}

void TClientSocket::ReportError(int osCode)
{
    TSocketError error { WindowsSocketCode(osCode), osCode };
    if (FReport) {
        FReport("socket error " + std::to_string(error.Code) + " (system error " + std::to_string(osCode)
            + ": " + std::strerror(osCode) + ")");
    }
    if (OnError)
        OnError(error);
}

} // namespace kesto
