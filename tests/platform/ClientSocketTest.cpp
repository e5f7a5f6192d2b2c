// The client socket against a loopback listener: connect, reads, partial writes, peer close, refusal.
#include "platform/ClientSocket.h"

#include "tests/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // A listening socket on 127.0.0.1 at a port the system picks; accepts one peer.
    class TListener {
    public:
        // With listening set to false the port is taken but nobody listens on it, so a connection
        // to it is refused.
        explicit TListener(bool listening = true)
        {
            FFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // The zeroed address leaves the port at 0, which asks the system for a free one;
            // getsockname then tells which it was.
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            socklen_t length = sizeof address;
            getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &length);
            FPort = ntohs(address.sin_port);
            if (listening)
                listen(FFd, 4);
        }
        ~TListener()
        {
            ClosePeer();
            close(FFd);
        }
        int Port() const { return FPort; }
        // Blocks until a connection is waiting. Connect calls it after the client has become
        // writable, when the connection is already queued.
        int Accept()
        {
            FPeer = accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
            return FPeer;
        }
        void ClosePeer()
        {
            if (FPeer >= 0)
                close(FPeer);
            // Forgetting the descriptor makes a second call harmless; otherwise the destructor
            // could close a number that the system has given to something else.
            FPeer = -1;
        }
        // Closes with a reset instead of an orderly end.
        void ResetPeer()
        {
            // Lingering switched on with a time of zero makes close send a reset.
            linger hard { 1, 0 };
            setsockopt(FPeer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            ClosePeer();
        }
        // Returns nothing because ASSERT_EQ needs a void function. A failure leaves just this
        // helper, not the test that called it.
        void SendFromPeer(const std::string& bytes)
        {
            ASSERT_EQ(send(FPeer, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        }
        // Reads whatever the peer has received so far.
        size_t DrainPeer()
        {
            std::vector<char> buffer(1 << 16);
            size_t total = 0;
            ssize_t got = 0;
            // MSG_DONTWAIT makes recv return -1 when nothing is waiting, which ends the loop
            // instead of blocking the test.
            while ((got = recv(FPeer, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0)
                total += static_cast<size_t>(got);
            return total;
        }

    private:
        int FFd = -1;
        int FPeer = -1;
        int FPort = 0;
    };

    // Records the socket's callbacks as words in Events, in the order they arrive, so a test can
    // compare the whole sequence.
    class ClientSocketTest : public testing::Test {
    protected:
        ClientSocketTest()
        {
            Socket.OnConnect = [this] { Events.push_back("connect"); };
            Socket.OnWrite = [this] { Events.push_back("write"); };
            Socket.OnRead = [this] { Events.push_back("read"); };
            // The list keeps just the code that callers test; LastError also keeps the system's
            // own code.
            Socket.OnError = [this](const TSocketError& error) {
                Events.push_back("error " + std::to_string(error.Code));
                LastError = error;
            };
            Socket.OnDisconnect = [this] { Events.push_back("disconnect"); };
        }

        bool Saw(const std::string& event)
        {
            return std::find(Events.begin(), Events.end(), event) != Events.end();
        }
        // Runs the loop until the event is in the list. An earlier event of the same name counts
        // too, so a test that waits for a new one clears Events first.
        bool WaitFor(const std::string& event)
        {
            return Host.RunUntil([&] { return Saw(event); });
        }
        void Connect()
        {
            ASSERT_TRUE(Socket.Open("127.0.0.1", Listener.Port()));
            // The system completes the connection through the listen queue, so the client becomes
            // writable before Accept is called.
            ASSERT_TRUE(WaitFor("write"));
            ASSERT_GE(Listener.Accept(), 0);
        }

        // Declared before Socket, which uses its loop, so it is built earlier and destroyed later.
        test::THeadlessHost Host;
        std::vector<std::string> Reports;
        TClientSocket Socket { Host.Loop(), [this](std::string_view line) { Reports.emplace_back(line); } };
        TListener Listener;
        std::vector<std::string> Events;
        TSocketError LastError;
    };

    TEST_F(ClientSocketTest, ConnectsThenIsWritableAndReadsAtMostTheBufferSize)
    {
        Connect();
        EXPECT_EQ(Events, (std::vector<std::string> { "connect", "write" }));
        EXPECT_TRUE(Socket.Connected());
        Listener.SendFromPeer("hello");
        ASSERT_TRUE(WaitFor("read"));
        uint8_t buffer[3] {};
        // The buffer takes 3 of the 5 bytes, and "lo" stays in the system's buffer.
        ASSERT_EQ(Socket.Receive(buffer), 3u);
        EXPECT_EQ(std::string(buffer, buffer + 3), "hel");
        Events.clear();
        ASSERT_TRUE(WaitFor("read")) << "bytes left unread are reported again";
        ASSERT_EQ(Socket.Receive(buffer), 2u);
        EXPECT_EQ(std::string(buffer, buffer + 2), "lo");
        // Nothing waiting gives 0, and the connection stays open.
        EXPECT_EQ(Socket.Receive(buffer), 0u);
    }

    TEST_F(ClientSocketTest, SendTakingFewerBytesIsFollowedByReadyToWrite)
    {
        Connect();
        Events.clear();
        std::vector<uint8_t> block(1 << 20, 0x5A);
        size_t taken = 0;
        // The empty loop sends until a block is not taken whole. The limit of 64 blocks of 1 MiB
        // keeps it from running forever.
        for (int i = 0; i < 64 && (taken = Socket.Send(block)) == block.size(); ++i) { }
        ASSERT_LT(taken, block.size()) << "the connection never filled up";
        Host.Loop().RunPending();
        EXPECT_FALSE(Saw("write")) << "no room yet: nobody has read";
        // Draining inside the condition frees room on each pass until the socket reports that it
        // can write again.
        ASSERT_TRUE(Host.RunUntil([&] {
            Listener.DrainPeer();
            return Saw("write");
        }));
        EXPECT_GT(Socket.Send(block), 0u);
    }

    TEST_F(ClientSocketTest, PeerCloseDisconnects)
    {
        Connect();
        Listener.ClosePeer();
        ASSERT_TRUE(WaitFor("disconnect"));
        // An orderly end by the peer gives no error event, unlike the reset in the next test.
        EXPECT_EQ(Events, (std::vector<std::string> { "connect", "write", "disconnect" }));
        EXPECT_FALSE(Socket.Active());
    }

    TEST_F(ClientSocketTest, ResetConnectionReportsTheErrorAndStillDisconnects)
    {
        Connect();
        Listener.ResetPeer();
        ASSERT_TRUE(WaitFor("disconnect"));
        // The error comes before the disconnect, so a handler learns the reason first.
        EXPECT_EQ(Events, (std::vector<std::string> { "connect", "write", "error 10054", "disconnect" }));
        EXPECT_FALSE(Socket.Active());
    }

    TEST_F(ClientSocketTest, RefusedConnectionReports10061AndTheSystemCode)
    {
        TListener closed(false);
        // Open succeeds although nobody listens; the refusal arrives later as an event.
        ASSERT_TRUE(Socket.Open("127.0.0.1", closed.Port()));
        ASSERT_TRUE(WaitFor("error 10061"));
        EXPECT_EQ(LastError.OsCode, ECONNREFUSED);
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_NE(Reports[0].find("10061"), std::string::npos);
        EXPECT_NE(Reports[0].find(std::to_string(ECONNREFUSED)), std::string::npos);
        EXPECT_TRUE(Socket.Active()) << "a failed socket waits for its owner to close it";
        Socket.Close();
        // The disconnect comes from the call to Close, and a connection that was never made gives
        // no "connect".
        EXPECT_EQ(Events, (std::vector<std::string> { "error 10061", "disconnect" }));
    }

    TEST_F(ClientSocketTest, CloseFromTheConnectHandlerStopsFurtherEvents)
    {
        // Replaces the fixture's handler and closes the socket from within its own callback.
        Socket.OnConnect = [this] {
            Events.push_back("connect");
            Socket.Close();
        };
        ASSERT_TRUE(Socket.Open("127.0.0.1", Listener.Port()));
        ASSERT_TRUE(WaitFor("disconnect"));
        // Gives a late "write" the chance to appear, which would otherwise follow "connect".
        Host.Loop().RunPending();
        EXPECT_EQ(Events, (std::vector<std::string> { "connect", "disconnect" }));
    }

    TEST_F(ClientSocketTest, RefusesAddressesThatAreNotDottedIpv4AndBadPorts)
    {
        for (const char* address : { "localhost", "1.2.3", "256.1.1.1", "", "127.0.0.1 " })
            EXPECT_FALSE(Socket.Open(address, 3051)) << address;
        // Ports are 16-bit numbers, so 70000 must be refused and not cut down to another port.
        EXPECT_FALSE(Socket.Open("127.0.0.1", 70000));
        EXPECT_FALSE(Socket.Open("127.0.0.1", -1));
        EXPECT_FALSE(Socket.Active());
        EXPECT_EQ(Socket.Send(std::vector<uint8_t>(4)), 0u) << "nothing is sent on a closed socket";
    }

    TEST(WindowsSocketCode, MapsTheCodesTheClientTests)
    {
        EXPECT_EQ(WindowsSocketCode(ECONNREFUSED), 10061);
        EXPECT_EQ(WindowsSocketCode(ECONNABORTED), 10053);
        EXPECT_EQ(WindowsSocketCode(EPIPE), 10053);
        EXPECT_EQ(WindowsSocketCode(ECONNRESET), 10054);
        EXPECT_EQ(WindowsSocketCode(ETIMEDOUT), 10060);
        // A code without an entry of its own becomes 10000.
        EXPECT_EQ(WindowsSocketCode(ENOENT), 10000);
    }

} // namespace
} // namespace kesto
