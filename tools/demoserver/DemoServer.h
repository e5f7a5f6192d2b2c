// TDemoServer: the demo game server on 127.0.0.1, one thread polling non-blocking sockets.
#pragma once

#include "platform/Result.h"
#include "tools/demoserver/DemoRealm.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kesto {

/// Accepts up to kMaxClients connections at once (later ones are closed at once) and serves each
/// through its own session. Each pass reads at most kReadChunk bytes per client, so one busy client
/// cannot starve the others; a client that is dropped is closed without affecting anyone else.
class TDemoServer {
public:
    static constexpr size_t kMaxClients = 64;
    static constexpr size_t kReadChunk = 16384;
    /// The longest wait between two turns of the world's timer.
    static constexpr int kTickMs = 100;

    explicit TDemoServer(TDemoRealm& realm);
    ~TDemoServer();
    TDemoServer(const TDemoServer&) = delete;
    TDemoServer& operator=(const TDemoServer&) = delete;

    /// Listens on 127.0.0.1 at `port` (0 chooses a free one); returns the port, or why it failed.
    TResult<uint16_t> Listen(uint16_t port);

    /// Waits at most maxWaitMs for a socket, then serves what is ready, runs the world's timer and drops
    /// idle clients.
    void RunOnce(int maxWaitMs);
    /// Serves until `stopFd` becomes readable (a signalfd or a pipe).
    void Run(int stopFd);

    size_t ClientCount() const { return FConnections.size(); }

private:
    struct TConnection;

    /// One pass; true when `stopFd` (if not -1) became readable.
    bool Pass(int maxWaitMs, int stopFd);
    void AcceptAll();
    void Serve(TConnection& connection, short revents);
    void ReadFrom(TConnection& connection);
    void CloseFinished();

    TDemoRealm& FRealm;
    int FListenFd = -1;
    std::vector<std::unique_ptr<TConnection>> FConnections;
};

} // namespace kesto
