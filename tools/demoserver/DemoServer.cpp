// The demo server's sockets and poll loop.
#include "tools/demoserver/DemoServer.h"

#include "net/PacketSocket.h"
#include "tools/demoserver/ClientSession.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>

namespace kesto {

namespace {

    // Runs every client on one thread: each pass polls the sockets, feeds received bytes to the
    // sessions, accepts newcomers, ticks the world, flushes output and last of all removes
    // finished connections. A connection owns its descriptor, its socket wrapper and its session,
    // and closing happens by destroying it. Listen must succeed before passes can accept anybody.
    // While sockets are served a connection is only marked as finished, because the poll results
    // are matched to connections by index.
    constexpr int kBacklog = 16;

    /// The session's frames go straight to the non-blocking socket; a full socket takes fewer bytes.
    class TFdSocket final : public IPacketSocket {
    public:
        explicit TFdSocket(int fd)
            : FFd(fd)
        {
        }

        int32_t SendBuf(std::span<const uint8_t> bytes) override
        {
            // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE and end
            // the whole server.
            ssize_t sent = ::send(FFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            return sent < 0 ? -1 : static_cast<int32_t>(sent);
        }

    private:
        int FFd;
    };

    std::string PeerName(const sockaddr_in& address)
    {
        std::array<char, INET_ADDRSTRLEN> text {};
        ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
        return std::string(text.data()) + ":" + std::to_string(ntohs(address.sin_port));
    }

    // EINTR counts too: like a socket with nothing ready, an interrupted call is simply tried
    // again on a later pass.
    bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace

struct TDemoServer::TConnection {
    TConnection(int fd, std::string peer, TDemoRealm& realm)
        : Fd(fd)
        , Socket(fd)
        , Peer(std::move(peer))
        , Session(realm, Socket)
    {
    }
    ~TConnection() { ::close(Fd); }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    int Fd;
    // Must stay declared before Session, which is constructed with a reference to it.
    TFdSocket Socket;
    std::string Peer;
    TClientSession Session;
    bool PeerClosed = false;
};

TDemoServer::TDemoServer(TDemoRealm& realm)
    : FRealm(realm)
{
}

TDemoServer::~TDemoServer()
{
    FConnections.clear();
    if (FListenFd >= 0)
        ::close(FListenFd);
}

TResult<uint16_t> TDemoServer::Listen(uint16_t port)
{
    FListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (FListenFd < 0)
        return TError { std::string("socket: ") + std::strerror(errno) };
    // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
    int on = 1;
    ::setsockopt(FListenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname replaces the requested port with the bound one, which matters when port 0 let
    // the system choose. On failure the descriptor stays in FListenFd and the destructor closes
    // it.
    if (::bind(FListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(FListenFd, kBacklog) != 0
        || ::getsockname(FListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return TError { "127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno) };
    return ntohs(address.sin_port);
}

void TDemoServer::RunOnce(int maxWaitMs) { Pass(maxWaitMs, -1); }

void TDemoServer::Run(int stopFd)
{
    // The world's timer and the idle clients are looked at every kTickMs.
    while (!Pass(kTickMs, stopFd)) { }
}

bool TDemoServer::Pass(int maxWaitMs, int stopFd)
{
    // The two fixed entries come first, so connection i is at fds[i + 2]. poll skips a negative
    // descriptor and leaves its revents 0, so a stopFd of -1 never stops the loop.
    std::vector<pollfd> fds { { FListenFd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
    for (const auto& connection : FConnections)
        fds.push_back({ connection->Fd,
            static_cast<short>(POLLIN | (connection->Session.WaitingToWrite() ? POLLOUT : 0)), 0 });
    // An interrupted poll goes on with all revents 0, so the world still gets its tick; any other
    // failure ends Run.
    if (::poll(fds.data(), fds.size(), maxWaitMs) < 0 && !WouldBlock(errno)) {
        FRealm.Report(std::string("poll: ") + std::strerror(errno));
        return true;
    }
    if (fds[1].revents != 0)
        return true;
    // FConnections must not change between building fds and this loop, so accepting and removing
    // come later.
    for (size_t i = 0; i < FConnections.size(); ++i)
        Serve(*FConnections[i], fds[i + 2].revents);
    if (fds[0].revents & POLLIN)
        AcceptAll();
    FRealm.World().Tick();
    // A second flush, so output queued after a session's own turn does not wait for the next poll.
    for (const auto& connection : FConnections)
        connection->Session.Flush();
    CloseFinished();
    return false;
}

void TDemoServer::AcceptAll()
{
    for (;;) {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        int fd = ::accept4(
            FListenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // An empty queue ends the loop here, since the listening socket is non-blocking.
        if (fd < 0)
            return;
        // A refused client is accepted first: left in the queue, it would keep the listening
        // socket readable and poll would return at once every time.
        if (FConnections.size() >= kMaxClients) {
            ::close(fd);
            FRealm.Report("client " + PeerName(address) + " refused: the server is full");
            continue;
        }
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        FConnections.push_back(std::make_unique<TConnection>(fd, PeerName(address), FRealm));
        FRealm.Report("client " + FConnections.back()->Peer + " connected");
    }
}

void TDemoServer::Serve(TConnection& connection, short revents)
{
    if (revents & (POLLIN | POLLHUP | POLLERR))
        ReadFrom(connection);
    // Must precede Flush, so that the session may write again in this same turn.
    if (revents & POLLOUT)
        connection.Session.SetCanWrite();
    connection.Session.Flush();
}

void TDemoServer::ReadFrom(TConnection& connection)
{
    std::array<uint8_t, kReadChunk> buffer;
    ssize_t n = ::recv(connection.Fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // Bytes beyond one chunk keep the socket readable for the next pass. A result of 0 means the
    // peer closed its side.
    if (n > 0)
        connection.Session.Receive(std::span(buffer).first(static_cast<size_t>(n)));
    else if (n == 0 || !WouldBlock(errno))
        connection.PeerClosed = true;
}

void TDemoServer::CloseFinished()
{
    // A dropped session or a closed peer goes at once, but a session that is closing itself stays
    // until its last output has been sent.
    std::erase_if(FConnections, [this](const std::unique_ptr<TConnection>& connection) {
        TClientSession& session = connection->Session;
        if (session.CheckIdle() || session.Dropped())
            FRealm.Report("client " + connection->Peer + " dropped: " + std::string(session.Reason()));
        else if (connection->PeerClosed || (session.Closing() && !session.HasOutput()))
            FRealm.Report("client " + connection->Peer + " left");
        else
            return false;
        return true;
    });
}

} // namespace kesto
