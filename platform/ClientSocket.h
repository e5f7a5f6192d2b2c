// TClientSocket: the non-blocking TCP client socket whose events arrive on the loop thread.
#pragma once

#include "platform/MainLoop.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

/// A socket failure: the Windows Sockets code the client's handlers test (10061 refused, 10053
/// aborted, ...) and the operating system's own errno, which goes to the log.
struct TSocketError {
    int Code = 0;
    int OsCode = 0;
};

/// The Windows Sockets code for an errno; 10000 (no specific code) for ones without a counterpart.
int WindowsSocketCode(int osCode);

/// Connects to a dotted IPv4 address and port without blocking and reports, through the loop, the
/// events a Windows asynchronous socket reports: connected (followed by ready to write), ready to
/// write again after a send that was not taken whole, data readable, error, disconnected.
/// A handler may call any method, Close and Open included, but must not destroy the socket. The
/// socket registers with the loop and must not outlive it.
class TClientSocket final : public ISocketWatch {
public:
    using TReport = std::function<void(std::string_view)>;

    /// `report` receives one log line per error with both codes; it may be empty.
    explicit TClientSocket(TMainLoop& loop, TReport report = {});
    ~TClientSocket() override;
    TClientSocket(const TClientSocket&) = delete;
    TClientSocket& operator=(const TClientSocket&) = delete;

    std::function<void()> OnConnect;
    std::function<void()> OnWrite;
    std::function<void()> OnRead;
    std::function<void(const TSocketError&)> OnError;
    std::function<void()> OnDisconnect;

    /// Starts connecting. False (and nothing started) when the address is not a dotted IPv4 address,
    /// the port is outside 0..65535 or no socket can be made; a refused or failed connection is
    /// reported later by OnError. Does nothing and returns true while already active.
    bool Open(std::string_view address, int port);
    /// Closes the connection; when one was open (connecting, connected or failed) OnDisconnect fires
    /// before Close returns.
    void Close();
    /// True from Open until Close or the peer's disconnect.
    bool Active() const { return FFd >= 0; }
    bool Connected() const { return FState == TState::Connected; }

    /// Reads at most buffer.size() bytes that have arrived; 0 when none have.
    size_t Receive(std::span<uint8_t> buffer);
    /// Offers bytes to the connection and returns how many it took (maybe fewer, maybe 0). When it
    /// takes fewer, OnWrite fires once there is room again.
    size_t Send(std::span<const uint8_t> bytes);

    int Fd() const override;
    short WantedEvents() const override;
    bool HasPending() const override { return FPendingError.has_value(); }
    void Dispatch(short revents) override;

private:
    enum class TState { Closed, Connecting, Connected, Failed };

    void FinishConnect();
    void CheckReadable();
    void Fail(int osCode);
    void ReportError(int osCode);
    void CloseQuietly();

    TMainLoop& FLoop;
    TReport FReport;
    int FFd = -1;
    TState FState = TState::Closed;
    bool FWantWrite = false;
    std::optional<int> FPendingError;
};

} // namespace kesto
