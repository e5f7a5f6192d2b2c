// The logon window in a running client against a scripted loopback server: the connection and its
// state machine, server switches, the lost connection, the processing timer, the routing of messages,
// the account fields and the on-screen keyboard.
#include "ui/FLogOn.h"

#include "forms/Timer.h"
#include "gfx/A2Button.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Img.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/BltBitmap.h"
#include "net/Connection.h"
#include "net/PacketReceiver.h"
#include "net/ProtocolSettings.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "platform/PathResolver.h"
#include "res/EtcBrvClass.h"
#include "shell/FMain.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;
    using test::TClientRig;
    using TMessage = std::vector<uint8_t>;

    /// A listening loopback port that accepts one client at a time, frames server messages to it and
    /// decodes the client messages it sends, with the client's own protocol code.
    class TScriptedServer {
    public:
        // Port 0 in the address lets the system pick a free port, so both servers of a test, and
        // tests running side by side, do not collide. The receiver uses FFiles and FClock, and
        // FFiles is built from FDir. Members are built in the order of their declaration, so that
        // order must stay.
        TScriptedServer()
            : FFiles(FDir.Path())
            , FReceiver("Test", 0, DefaultProtocolSettings().Alphabet, FFiles, FClock)
        {
            // Non-blocking, because the test polls for clients between passes of the client's own
            // loop. A blocking accept would stop the very loop that has to make the connection.
            FListen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            EXPECT_EQ(listen(FListen, 4), 0);
            // Reads back the port that the system chose. It arrives in network byte order.
            socklen_t size = sizeof address;
            getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &size);
            FPort = ntohs(address.sin_port);
        }
        // Closes the accepted client as well as the listening socket. Drop does nothing when no
        // client is connected.
        ~TScriptedServer()
        {
            Drop();
            close(FListen);
        }
        // The object owns two descriptors, and a copy would close them a second time.
        TScriptedServer(const TScriptedServer&) = delete;
        TScriptedServer& operator=(const TScriptedServer&) = delete;

        uint16_t Port() const { return FPort; }
        /// Takes a waiting client; true while one is connected.
        bool Accept()
        {
            // While one client is connected, another waits in the listen queue until Drop is
            // called. When nobody is waiting, accept4 gives -1, which leaves FClient ready for the
            // next try.
            if (FClient < 0)
                FClient = accept4(FListen, nullptr, nullptr, SOCK_NONBLOCK);
            return FClient >= 0;
        }
        void Drop()
        {
            if (FClient >= 0)
                close(FClient);
            // Marks the place as free, so a second Drop does not close a descriptor again and
            // Accept can take the next client.
            FClient = -1;
        }
        /// Frames the messages into one write, as a server sends a burst.
        void Send(const std::vector<TMessage>& messages)
        {
            std::string bytes;
            for (const TMessage& message : messages)
                bytes += Frame(message);
            SendRaw(bytes);
        }
        void Send(const TServerRecord& record) { Send(std::vector<TMessage> { BuildServerMessage(record) }); }
        void SendRaw(std::string_view bytes)
        {
            // A client must have been accepted before anything is sent. The socket does not block,
            // so a burst larger than the socket buffer would be written in part and fail the next
            // check.
            ASSERT_GE(FClient, 0);
            ASSERT_EQ(write(FClient, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        }
        /// The frame of one packet holding `message` (after its length word).
        std::string Frame(const TMessage& message)
        {
            // The length word has its low byte first: a message of 300 bytes starts with 44, 1,
            // since 300 = 1 * 256 + 44.
            TMessage payload { static_cast<uint8_t>(message.size()),
                static_cast<uint8_t>(message.size() >> 8) };
            payload.insert(payload.end(), message.begin(), message.end());
            return FrameOfPayload(payload);
        }
        // Takes the payload as it is, without adding a length word, so a test can also frame
        // packets that are empty or too short for a message. The sequence number rises with each
        // frame and is not reset when the client is dropped.
        std::string FrameOfPayload(const TMessage& payload)
        {
            std::vector<uint8_t> frame(kMaxFrameSize);
            // The buffer has the largest frame size and is cut to the encoded length. If encoding
            // fails, the result is an empty string and the test has recorded a failure.
            auto size = EncodeFrame(DefaultProtocolSettings().Alphabet, FSequence++, 0, 0, payload, frame);
            EXPECT_TRUE(size.has_value());
            return std::string(frame.begin(), frame.begin() + size.value_or(0));
        }
        /// Every client message decoded so far.
        const std::vector<TMessage>& Received()
        {
            // Collects what has arrived, then decodes it. The read loop ends at 0 for a closed
            // connection and at -1 when nothing is waiting, so a call never blocks and tests can
            // poll with it.
            std::array<uint8_t, 4096> bytes;
            ssize_t count = 0;
            while (FClient >= 0 && (count = read(FClient, bytes.data(), bytes.size())) > 0)
                FReceiver.PutData(std::span<const uint8_t>(bytes.data(), static_cast<size_t>(count)));
            // The bytes put in above are turned into packets here, and only then can GetPacket
            // hand them out. A frame that has arrived in part has to wait for a later call.
            FReceiver.Process();
            std::array<uint8_t, kMaxPacketSize> packet;
            int32_t length = 0;
            while (FReceiver.GetPacket(packet, &length)) {
                // The packet header and the two-byte length word are stripped. A packet with
                // nothing behind them holds no message and is skipped.
                if (length > kPacketHeaderSize + 2)
                    FMessages.emplace_back(packet.begin() + kPacketHeaderSize + 2, packet.begin() + length);
            }
            // The list grows over the life of the server, across reconnects, so a test that looks
            // for a message also finds one from an earlier connection.
            return FMessages;
        }
        /// The received messages with this code.
        std::vector<TMessage> ReceivedOf(uint8_t code)
        {
            // Returns copies, so a result stays usable when a later call adds to the stored list.
            // Each call also reads what is waiting on the socket, which is why it works as a
            // condition to wait for.
            std::vector<TMessage> found;
            for (const TMessage& message : Received()) {
                if (!message.empty() && message[0] == code)
                    found.push_back(message);
            }
            return found;
        }

    private:
        // The order matters: the receiver is built last from the members above it and destroyed
        // before them.
        test::TTempDir FDir;
        TPathResolver FFiles;
        TTestClock FClock;
        TPacketReceiver FReceiver;
        int FListen = -1;
        int FClient = -1;
        uint16_t FPort = 0;
        int32_t FSequence = 0;
        std::vector<TMessage> FMessages;
    };

    /// Registers a receiver of SM_CHECK or SM_SAY that writes down the codes it saw, under its name.
    template <typename T>
    void Record(TConnection& connection, uint8_t code, std::string name, std::vector<std::string>& seen)
    {
        // The name is copied into the handler but the list is held by reference, so `seen` must
        // outlive every message that can still reach this route.
        connection.Routes().On<T>(code, name,
            [name, &seen](const T& record) { seen.push_back(name + ":" + std::to_string(record.Code)); });
    }

    const std::string& FirstServer() { return "凱斯托示範"_big5; }
    const std::string& SecondServer() { return "第二伺服器"_big5; }

    // Builds the same length word and message that a packet carries, for tests that hand a payload
    // straight to the connection without the socket.
    TMessage PayloadOf(const TMessage& message)
    {
        TMessage payload { static_cast<uint8_t>(message.size()), static_cast<uint8_t>(message.size() >> 8) };
        payload.insert(payload.end(), message.begin(), message.end());
        return payload;
    }

    /// The client on the demo folder, its server list pointing at two scripted servers.
    class LogOnWindow : public testing::Test {
    protected:
        // The servers already listen when this runs, so their ports are known, and the list has to
        // be written before the client starts and reads it. A line holds address, port, region and
        // server name.
        void SetUp() override
        {
            auto line = [](const TScriptedServer& server, const std::string& name) {
                return "127.0.0.1," + std::to_string(server.Port()) + "," + "示範區"_big5 + "," + name
                    + "\r\n";
            };
            Rig.WriteFile("line.brv", line(First, FirstServer()) + line(Second, SecondServer()));
        }

        /// Starts the client and waits until the first server took its connection.
        void StartConnected()
        {
            ASSERT_TRUE(Rig.Start());
            Logon = Rig.Windows().FrmLogOn;
            ASSERT_NE(Logon, nullptr);
            // Accepting is part of the condition: each pass first tries to take the client and
            // then looks at the connection's state. The wait ends only when both sides agree.
            ASSERT_TRUE(RunUntil(
                [&] { return First.Accept() && Connection().State() == TConnectionState::LoggingOn; }));
            // The interval rule drops every message of the first 25 ticks.
            Rig.Host().AdvanceTicks(TSendRules::kMinInterval);
        }

        /// Runs the client, its clock moving one tick a pass, until `done` holds.
        bool RunUntil(const std::function<bool()>& done)
        {
            // The clock moves before the condition is tested, so timers of the client can fire
            // during the wait. A test that must count single ticks uses Deliver instead.
            return Rig.Host().RunUntil([&] {
                Rig.Host().AdvanceTicks(1);
                return done();
            });
        }
        /// Lets what is on the wire arrive, then runs one processing tick.
        void Deliver()
        {
            // The condition never holds, so the loop runs for its full limit while the clock
            // stands still. Data reaches the client in that time, and the one tick that follows
            // processes it. Tests that count packets per tick depend on this split.
            Rig.Host().RunUntil([] { return false; }, 100);
            Rig.Host().AdvanceTicks(1);
        }

        /// What the intro does when its time is up: it goes, the logon window shows with the account field
        /// focused.
        void ShowLogon()
        {
            // The intro is hidden first, so that it does not cover the logon window or take its
            // clicks. The focus comes last, after the window is shown.
            Window("FrmIntro").SetVisible(false);
            Logon->Show();
            Logon->EdID->SetFocus();
        }

        std::string Info() const { return Logon->PnInfo->Caption(); }
        /// The background colours of the account and password fields.
        std::vector<TColor> FieldColors() const { return { Logon->EdID->Color(), Logon->EdPass->Color() }; }
        TForm& Window(std::string_view name) { return *Rig.Main().FindToolWindow(name); }
        TConnection& Connection() { return Rig.Connection(); }
        /// Keeps the web pages the window opens instead of opening them.
        std::vector<std::string>& RecordOpenedPages()
        {
            // The replacement has to be in place before a click on the button, or the window would
            // open a real page.
            Logon->OpenWebPage = [this](std::string_view address) {
                Opened.emplace_back(address);
                return true;
            };
            return Opened;
        }

        // The servers stand before the rig, so they are built first and destroyed last: the client
        // is gone before the sockets it talks to are closed.
        TScriptedServer First;
        TScriptedServer Second;
        TClientRig Rig;
        TFrmLogOn* Logon = nullptr;
        std::vector<std::string> Opened;
    };

    // ---- Creation and the connection ----------------------------------------------------------------

    TEST_F(LogOnWindow, StartsHiddenWithItsSelectorsAndConnectsToTheLastServer)
    {
        // StartConnected is not used here, because the state before the connection is under test
        // too: fields disabled and in the grey button colour, and the info line still saying that
        // it is connecting.
        ASSERT_TRUE(Rig.Start());
        Logon = Rig.Windows().FrmLogOn;
        ASSERT_NE(Logon, nullptr);
        EXPECT_FALSE(Logon->Visible());
        EXPECT_EQ(Logon->Width(), 640);
        EXPECT_EQ(Logon->Caption(), "Kesto肆"_big5 + " [" + FirstServer() + "]");
        EXPECT_EQ(Logon->ComboBoxR->Items().Items(), std::vector<std::string> { "示範區"_big5 });
        EXPECT_EQ(Logon->ComboBoxR->Text(), "示範區"_big5);
        EXPECT_EQ(
            Logon->ComboBox->Items().Items(), (std::vector<std::string> { FirstServer(), SecondServer() }));
        EXPECT_EQ(Logon->ComboBox->Text(), FirstServer());
        EXPECT_EQ(Logon->Fingerprint().size(), 16u);
        EXPECT_FALSE(Logon->EdID->Enabled());
        EXPECT_EQ(FieldColors(), (std::vector<TColor> { kClBtnFace, kClBtnFace }));
        EXPECT_EQ(Info(), "連接中…若無連線帳號，請按【新名稱】建立"_big5);

        // From here on the loop runs and the connection completes. The same controls then have to
        // be enabled and change colour without any message from the server.
        ASSERT_TRUE(
            RunUntil([&] { return First.Accept() && Connection().State() == TConnectionState::LoggingOn; }));
        EXPECT_TRUE(Logon->EdID->Enabled());
        EXPECT_TRUE(Logon->BtnLogin->Enabled());
        EXPECT_EQ(FieldColors(), (std::vector<TColor> { 0, 0 }));
        EXPECT_EQ(Info(), "連線成功...若無連線帳號，請按【新名稱】建立"_big5);
        // The second server is in the list as well, but only the remembered one may be contacted.
        EXPECT_FALSE(Second.Accept());
    }

    TEST_F(LogOnWindow, WithoutAServerListTheSelectorsStayEmptyAndTheDefaultServerIsUsed)
    {
        // SetUp has written the list, so it is taken away again before the client starts.
        std::filesystem::remove(Rig.Dir() / "line.brv");
        ASSERT_TRUE(Rig.Start());
        Logon = Rig.Windows().FrmLogOn;
        ASSERT_NE(Logon, nullptr);
        EXPECT_EQ(Logon->ComboBoxR->Items().Count(), 0);
        EXPECT_EQ(Logon->ComboBox->Items().Count(), 0);
        EXPECT_EQ(Logon->ComboBox->Text(), FirstServer()); // the remembered name, found nowhere
        // The caption shows which server is really in use: "test" comes from the default settings,
        // while the selector keeps showing the remembered name.
        EXPECT_EQ(Logon->Caption(), "Kesto肆"_big5 + " [test]");
        EXPECT_TRUE(Connection().Socket().Active());
    }

    // Start itself still succeeds. The refusal shows in the version error box and in the request
    // to quit, so a caller must look at QuitRequested and not only at the result of Start.
    TEST_F(LogOnWindow, DataWithoutTheRequiredActionRefusesToStartAndConnectsNowhere)
    {
        Rig.WriteFile("0.atd", "");
        ASSERT_TRUE(Rig.Start());
        ASSERT_FALSE(Rig.Host().Boxes().Shown().empty());
        EXPECT_EQ(Rig.Host().Boxes().Shown().back().Text, "版本錯誤"_big5);
        EXPECT_TRUE(Rig.Main().QuitRequested);
        // Gives a connection attempt time to arrive, so that finding no client afterwards means
        // something.
        Rig.Host().RunUntil([] { return false; }, 100);
        EXPECT_FALSE(First.Accept());
    }

    // Choosing the server that is already in use must not cut a working connection. Another choice
    // drops it at once, disables the fields and connects again.
    TEST_F(LogOnWindow, ChoosingTheChosenServerKeepsTheConnectionAndAnotherOneReconnects)
    {
        StartConnected();
        // Setting the index alone does not stand for the player's choice, so the select handler is
        // called by hand afterwards.
        Logon->ComboBox->SetItemIndex(0);
        Logon->ComboBox->OnSelect(*Logon->ComboBox);
        EXPECT_EQ(Connection().State(), TConnectionState::LoggingOn);
        EXPECT_TRUE(Connection().Socket().Connected());

        Logon->ComboBox->SetItemIndex(1);
        Logon->ComboBox->OnSelect(*Logon->ComboBox);
        EXPECT_EQ(Connection().State(), TConnectionState::None);
        EXPECT_FALSE(Logon->EdID->Enabled());
        EXPECT_EQ(FieldColors(), (std::vector<TColor> { kClBtnFace, kClBtnFace }));
        EXPECT_EQ(Info(), "連接中…"_big5);
        ASSERT_TRUE(
            RunUntil([&] { return Second.Accept() && Connection().State() == TConnectionState::LoggingOn; }));
        // The choice is also written to ClientIni.ini, from where the next start can take the
        // remembered server.
        EXPECT_EQ(Logon->ServerName(), SecondServer());
        EXPECT_EQ(
            TIniFile(Rig.Dir() / "ClientIni.ini").ReadString("CLIENT", "NAMEOFLEND", ""), SecondServer());
        // A connection after a switch of the player's own choosing logs on again.
        EXPECT_TRUE(Second.ReceivedOf(CM_GAMECONNECT).empty());
    }

    // A switch ordered by the server differs from one chosen by the player: the client announces
    // itself with CM_GAMECONNECT and ends in the state Switched, not LoggingOn.
    TEST_F(LogOnWindow, ReconnectSendsGameConnectAndStopsTheTicksProcessing)
    {
        StartConnected();
        ShowLogon();
        // Both messages go out in one write, so they are waiting together when the tick runs. The
        // second must not be handled, because the first has already closed the connection it came
        // over.
        First.Send({ BuildServerMessage(TSmReconnect { .Address = "127.0.0.1", .Port = Second.Port() }),
            BuildServerMessage(TSmLogonMessage { .Window = 1, .Text = "late" }) });
        Deliver();
        EXPECT_NE(Info(), "late");
        EXPECT_FALSE(Connection().Socket().Active());
        EXPECT_TRUE(Connection().Reconnecting());
        EXPECT_EQ(Connection().SwitchAddress(), "127.0.0.1");

        // The accept has to come first in the condition, since messages can be read only from an
        // accepted client.
        ASSERT_TRUE(RunUntil([&] { return Second.Accept() && !Second.ReceivedOf(CM_GAMECONNECT).empty(); }));
        EXPECT_EQ(Connection().State(), TConnectionState::Switched);
        EXPECT_FALSE(Connection().Reconnecting());
        // The message queued behind the switch was cleared with the queues.
        Deliver();
        EXPECT_NE(Info(), "late");
    }

    // Two kinds of failure are told apart. An address that cannot be resolved fails when the
    // socket is opened, and the client keeps trying at each interval. A connect that starts and is
    // refused later ends the attempts.
    TEST_F(LogOnWindow, ReconnectRetriesAnActivationErrorButNotALaterConnectionError)
    {
        StartConnected();
        First.Send(TSmReconnect { .Address = "no.such.address", .Port = Second.Port() });
        Deliver();
        // After three intervals the client is still reconnecting, so one failed attempt does not
        // end it.
        Rig.Host().AdvanceMilliseconds(3 * TConnection::kReconnectInterval);
        EXPECT_TRUE(Connection().Reconnecting());

        // A port nobody listens on: the connect starts, then fails with a refusal.
        int closedPort = [] {
            // The server lives only inside the lambda. Its port is closed on return, which leaves
            // a number that was valid a moment ago and now has no listener.
            TScriptedServer gone;
            return gone.Port();
        }();
        // The first switch has closed the connection, so this order cannot come over the wire and
        // is handed straight to the dispatcher.
        Connection().DispatchPayload(PayloadOf(BuildServerMessage(
            TSmReconnect { .Address = "127.0.0.1", .Port = static_cast<uint32_t>(closedPort) })));
        // One interval is enough for the next attempt. The connect now starts without an error,
        // which ends the reconnecting state even though the refusal is still to come.
        Rig.Host().AdvanceMilliseconds(TConnection::kReconnectInterval);
        EXPECT_FALSE(Connection().Reconnecting());
        ASSERT_TRUE(RunUntil([&] { return Info() == "連接失敗!!!"_big5; }));
        // Waits again to show that the refusal did not set the retries going once more.
        Rig.Host().AdvanceMilliseconds(3 * TConnection::kReconnectInterval);
        EXPECT_FALSE(Connection().Reconnecting());
        EXPECT_FALSE(Connection().Socket().Active());
    }

    // ---- The lost connection ------------------------------------------------------------------------

    TEST_F(LogOnWindow, ALostConnectionInTheGameTellsThePlayerOnceAndClosesTheClient)
    {
        StartConnected();
        // The visible bottom bar is what makes the client count as in the game. The same loss
        // without it, in the next test, shows no box and keeps the client running.
        Window("FrmBottom").SetVisible(true);
        First.Drop();
        ASSERT_TRUE(RunUntil([&] { return !Connection().Socket().Active(); }));
        ASSERT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(
            Rig.Host().Boxes().Shown()[0].Text, Rig.Context().Strings().Translate("與伺服器連接中斷"_big5));
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Caption, "Kesto肆"_big5);
        EXPECT_TRUE(Rig.Context().Application()->Terminated());
        // The frame timer has to be off as well, so that no further frame is drawn for a client
        // that is closing.
        EXPECT_FALSE(Rig.Host().Loop().TimerEnabled(Rig.Main().FrameTimer()));

        // A second connection that ends changes nothing more.
        ASSERT_TRUE(Connection().Socket().Open("127.0.0.1", Second.Port()));
        ASSERT_TRUE(RunUntil([&] { return Second.Accept() && Connection().Socket().Connected(); }));
        Second.Drop();
        ASSERT_TRUE(RunUntil([&] { return !Connection().Socket().Active(); }));
        EXPECT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
    }

    TEST_F(LogOnWindow, LostConnectionOutsideTheGameOrAfterChangeServerKeepsTheClient)
    {
        StartConnected();
        // The bottom bar is hidden at this point, so the loss is not one in the game.
        First.Drop();
        ASSERT_TRUE(RunUntil([&] { return !Connection().Socket().Active(); }));
        EXPECT_TRUE(Rig.Host().Boxes().Shown().empty());
        EXPECT_FALSE(Rig.Context().Application()->Terminated());

        // Back on the first server, in the game, then told to change servers.
        Logon->ComboBox->SetItemIndex(1);
        Logon->ComboBox->OnSelect(*Logon->ComboBox);
        ASSERT_TRUE(RunUntil([&] { return Second.Accept() && Connection().Socket().Connected(); }));
        Window("FrmBottom").SetVisible(true);
        // Now the client is in the game, and it closes the connection itself because of the order.
        // That must not be mistaken for a lost connection, so no box appears and the program goes
        // on.
        Second.Send(TSmChangeServer { .Marker = "switch",
            .Second = "x",
            .CharName = "hero",
            .Address = "127.0.0.1",
            .Port = First.Port() });
        Deliver();
        EXPECT_FALSE(Connection().Socket().Active());
        EXPECT_TRUE(Rig.Host().Boxes().Shown().empty());
        // The first server lost its client in Drop above, so it is free to accept the new
        // connection.
        ASSERT_TRUE(RunUntil([&] { return First.Accept() && !First.ReceivedOf(CM_GAMECONNECT).empty(); }));
        EXPECT_FALSE(Rig.Context().Application()->Terminated());
        // The new server's selection picks the character the switch named.
        First.Send(TSmShowWindow { .Window = 3, .Show = 1 });
        ASSERT_TRUE(RunUntil([&] { return !First.ReceivedOf(CM_SELECTCHAR).empty(); }));
        EXPECT_EQ(
            std::get<TCmSelectChar>(ReadClientMessage(First.ReceivedOf(CM_SELECTCHAR)[0])).Name, "hero");
    }

    TEST_F(LogOnWindow, ForceCloseAndVersionErrorShowTheirTextThenCloseTheClient)
    {
        StartConnected();
        Window("FrmBottom").SetVisible(true);
        // With Refused at 0 the version is accepted, and the connection must stay up.
        First.Send(TSmVersionError { .Refused = 0 });
        Deliver();
        EXPECT_TRUE(Connection().Socket().Active());

        First.Send(TSmText3 { .Code = SM_FORCECLOSE, .Text = "bye" });
        Deliver();
        // The socket closes at once and the box shows the server's text. The bottom bar is
        // visible, yet there is only one box: this closing is not reported a second time as a lost
        // connection.
        EXPECT_FALSE(Connection().Socket().Active());
        ASSERT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Text, "bye");
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Caption, "Kesto肆"_big5);
        // The program ends after the delay and not with the message: it still runs 10 milliseconds
        // before the time is up and has ended when it is.
        Rig.Host().AdvanceMilliseconds(TFrmLogOn::kCloseDelay - 10);
        EXPECT_FALSE(Rig.Context().Application()->Terminated());
        Rig.Host().AdvanceMilliseconds(10);
        EXPECT_TRUE(Rig.Context().Application()->Terminated());
    }

    // Nothing sets an update page here, so the text names the default one, between two fixed
    // pieces of text.
    TEST_F(LogOnWindow, VersionErrorNamesTheUpdatePage)
    {
        StartConnected();
        First.Send(TSmVersionError { .Refused = 1 });
        Deliver();
        ASSERT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Text,
            "請訪問: "_big5 + std::string(TFrmLogOn::kDefaultUpdatePage) + " 更新版本"_big5);
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Caption, "版本錯誤"_big5);
    }

    // ---- Processing and dispatch --------------------------------------------------------------------

    TEST_F(LogOnWindow, HandsACodeToItsReceiversInOrderAndNoOtherCodes)
    {
        StartConnected();
        std::vector<std::string> seen;
        Record<TSmCheck>(Connection(), SM_CHECK, "one", seen);
        Record<TSmCheck>(Connection(), SM_CHECK, "two", seen);
        // A check message is built by hand at its full size, all zeros but for the code in its
        // first byte.
        TMessage check(TSendRules::kCheckMessageSize, 0);
        check[0] = SM_CHECK;
        for (const TMessage& message : { check, BuildServerMessage(TSmShowWindow { .Window = 1, .Show = 0 }),
                 BuildServerMessage(TSmText1 { .Code = SM_CHARLIST, .Text = "a:b" }) })
            EXPECT_TRUE(Connection().DispatchPayload(PayloadOf(message)));
        EXPECT_EQ(seen, (std::vector<std::string> { "one:56", "two:56" }));
    }

    TEST_F(LogOnWindow, TakesFiftyPacketsATickAndDropsPacketsTooShortForAMessage)
    {
        StartConnected();
        std::vector<std::string> seen;
        Record<TSmSay>(Connection(), SM_SAY, "n", seen);
        TMessage say { SM_SAY, 1, 2 };
        // The first two packets carry no message: one has a length word that promises a byte which
        // is not there, the other is empty. They must be skipped without stopping the sixty good
        // ones behind them.
        std::string burst = First.FrameOfPayload({ 1, 0 }) + First.FrameOfPayload({});
        for (int i = 0; i < 60; ++i)
            burst += First.Frame(say);
        First.SendRaw(burst);
        Deliver();
        // The two short packets count among the fifty.
        EXPECT_EQ(seen.size(), static_cast<size_t>(TConnection::kMaxPacketsPerTick - 2));
        // The first tick used its limit of 50 on the 2 short packets and 48 messages. The
        // remaining 12 wait in the queue and are handled now, which makes 60.
        Rig.Host().AdvanceTicks(1);
        EXPECT_EQ(seen.size(), 60u);
    }

    TEST_F(LogOnWindow, AHandlersErrorIsReportedAndLaterMessagesStillArrive)
    {
        StartConnected();
        int count = 0;
        // Fails on its first message, as a handler does on a damaged file.
        Connection().Routes().On<TSmSay>(SM_SAY, "failing", [&count](const TSmSay&) {
            if (++count == 1)
                throw std::runtime_error("broken");
        });
        // Both messages are in one write and so wait for the same tick.
        First.Send({ { SM_SAY }, { SM_SAY } });
        Deliver();
        // The exception ends the processing of this tick, so the second message has not been
        // handled yet, although it has arrived. It stays queued and is taken by the next tick.
        EXPECT_EQ(count, 1);
        ASSERT_EQ(Rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(Rig.Host().Boxes().Shown()[0].Text, "broken");
        Rig.Host().AdvanceTicks(1);
        EXPECT_EQ(count, 2);
    }

    TEST_F(LogOnWindow, MessagesSentByAnyWindowGoThroughTheSendRoutine)
    {
        StartConnected();
        // The clock does not move between the two calls, so the second send comes too soon after
        // the first and is refused. A caller learns this only from the result, and the message is
        // not sent later.
        EXPECT_TRUE(Rig.Main().SendMessage(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE })));
        EXPECT_FALSE(Rig.Main().SendMessage(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE })));
        ASSERT_TRUE(RunUntil([&] { return !First.ReceivedOf(CM_CLOSE).empty(); }));
        EXPECT_EQ(First.ReceivedOf(CM_CLOSE).size(), 1u);
    }

    TEST_F(LogOnWindow, TracesEveryMessageReceivedAndSent)
    {
        // The trace file has to be named before the client starts.
        Rig.Options().TraceFile = Rig.Dir() / "trace.txt";
        StartConnected();
        First.Send(TSmLogonMessage { .Window = 3, .Text = "hi" });
        Deliver();
        // The first send goes out and the second, in the same tick, is refused, which gives the
        // trace both a "send" and a "drop" line.
        Rig.Main().SendMessage(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE }));
        Rig.Main().SendMessage(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE }));
        // The file is read while the client still runs, so each entry must have been written out
        // by then and not held back until the end.
        std::ifstream file(Rig.Dir() / "trace.txt", std::ios::binary);
        std::string trace((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(trace.find("recv"), std::string::npos) << trace;
        EXPECT_NE(trace.find("SM_LOGONMESSAGE window=3 text=\"hi\""), std::string::npos) << trace;
        EXPECT_NE(trace.find("send"), std::string::npos) << trace;
        EXPECT_NE(trace.find("drop"), std::string::npos) << trace;
    }

    // ---- Logon-phase messages -----------------------------------------------------------------------

    TEST_F(LogOnWindow, ShowWindowAndLogonMessageDriveTheLogonWindow)
    {
        StartConnected();
        // Window 1 is the logon window here, and Show opens or hides it.
        First.Send(TSmShowWindow { .Window = 1, .Show = 1 });
        Deliver();
        EXPECT_TRUE(Logon->Visible());
        Logon->EdID->SetText("user");
        Logon->EdPass->SetText("secret");
        // The focus is moved away from the account field first. Otherwise the check that the
        // message brings it back would prove nothing.
        Logon->EdPass->SetFocus();
        First.Send(TSmLogonMessage { .Window = 1, .Text = "refused" });
        Deliver();
        EXPECT_EQ(Info(), "refused");
        EXPECT_EQ(Logon->EdID->Text(), "");
        EXPECT_EQ(Logon->EdPass->Text(), "");
        EXPECT_TRUE(Logon->EdID->Focused());
        First.Send(TSmShowWindow { .Window = 1, .Show = 0 });
        Deliver();
        EXPECT_FALSE(Logon->Visible());
    }

    // The list arrives as one text with commas between the entries. The selection window has
    // places for six, and the two beyond that are left out without an error.
    TEST_F(LogOnWindow, CharListOfEightEntriesShowsSixInTheSelectionWindow)
    {
        StartConnected();
        First.Send({ BuildServerMessage(TSmShowWindow { .Window = 3, .Show = 1 }),
            BuildServerMessage(
                TSmText1 { .Code = SM_CHARLIST, .Text = "a1:x,a2:x,a3:x,a4:x,a5:x,a6:x,a7:x,a8:x" }) });
        Deliver();
        TForm& selection = Window("FrmSelChar");
        EXPECT_TRUE(selection.Visible());
        EXPECT_EQ(Bind<TA2ListBox>(selection, "ListBox1").ItemCount(), 6);
    }

    // ---- Account, password and keyboard -------------------------------------------------------------

    TEST_F(LogOnWindow, EnterChecksTheFieldsBeforeLoggingOn)
    {
        StartConnected();
        ShowLogon();
        Rig.Host().Type("a");
        Rig.Host().PressKey(vk::Return);
        EXPECT_TRUE(Logon->EdPass->Focused());
        Rig.Host().Type("abc");
        Rig.Host().PressKey(vk::Return);
        EXPECT_TRUE(Logon->EdID->Focused());
        Rig.Host().Type("ab"); // the focus selected the old text
        Rig.Host().PressKey(vk::Return);
        EXPECT_TRUE(Logon->EdPass->Focused());
        Rig.Host().PressKey(vk::Return);
        EXPECT_TRUE(Logon->EdPass->Focused());
        // Runs the loop for a while, so that a logon sent by mistake would have reached the
        // server.
        Rig.Host().RunUntil([] { return false; }, 50);
        EXPECT_TRUE(First.ReceivedOf(CM_LOGON).empty());

        // Taking the focus selects the old text, and typing would replace it. Setting the position
        // to 3 drops the selection and puts the cursor at the end, so "abc" becomes "abcd".
        Logon->EdPass->SetSelStart(3);
        Rig.Host().Type("d");
        Rig.Host().PressKey(vk::Return);
        ASSERT_TRUE(RunUntil([&] { return !First.ReceivedOf(CM_LOGON).empty(); }));
        auto logon = std::get<TCmLogon>(ReadClientMessage(First.ReceivedOf(CM_LOGON)[0]));
        EXPECT_EQ(logon.Account, "ab");
        EXPECT_EQ(logon.Password, "abcd");
        EXPECT_EQ(logon.Fingerprint, Logon->Fingerprint());
        EXPECT_TRUE(Logon->EdID->Focused());
        EXPECT_EQ(Logon->EdID->Text(), "ab");
        EXPECT_EQ(Info(), "請稍后…"_big5);

        // Escape empties both fields, although only the account field has the focus.
        Rig.Host().PressKey(vk::Escape);
        EXPECT_EQ(Logon->EdID->Text(), "");
        EXPECT_EQ(Logon->EdPass->Text(), "");
    }

    TEST_F(LogOnWindow, ExitSendsCloseAndEndsTheProgramAndNewUserOpensTheRegistrationPage)
    {
        StartConnected();
        ShowLogon();
        std::vector<std::string>& opened = RecordOpenedPages();
        // The file is written while the client is already running, so the address is read when the
        // button is clicked and not at the start.
        Rig.WriteFile("page.ini", "[HOMEPAGE]\r\nREGIST=https://example.org/new\r\n");
        Rig.Host().Click(145, 372);
        EXPECT_EQ(opened, std::vector<std::string> { "https://example.org/new" });
        Rig.Host().Click(208, 372);
        EXPECT_TRUE(Rig.Main().QuitRequested);
        // The close message must still reach the server after the program has been asked to quit.
        ASSERT_TRUE(RunUntil([&] { return !First.ReceivedOf(CM_CLOSE).empty(); }));
    }

    // Before is put into the password field directly, then one key of the picture is clicked, and
    // After is what the field must hold.
    struct TKeyCase {
        const char* Name;
        const char* Key;
        TShiftState Shift;
        const char* Before;
        const char* After;
    };

    class OnScreenKeyboard : public LogOnWindow {
    protected:
        /// The centre of a key label's hit area, in screen pixels.
        TPoint KeyPoint(std::string_view label)
        {
            // Adds the key's place to the keyboard's origin. The origin can change each time the
            // keyboard appears, so a point is good only until the password field next takes the
            // focus. An unknown label records a failure and returns the zero point.
            for (size_t index = 0; index < TScreenKeyboard::KeyCount(); ++index) {
                const TScreenKey& key = TScreenKeyboard::Key(index);
                if (key.Label == label)
                    return { Logon->Keyboard().Origin().X + key.X + 3, Logon->Keyboard().Origin().Y + key.Y };
            }
            ADD_FAILURE() << label;
            return {};
        }
    };

    // The base fixture already derives from testing::Test, so only the parameter interface is
    // added. TestWithParam would bring in a second Test base.
    class LogOnKeyboard : public OnScreenKeyboard, public testing::WithParamInterface<TKeyCase> { };

    TEST_P(LogOnKeyboard, TypesIntoThePassword)
    {
        StartConnected();
        ShowLogon();
        // The keyboard appears only with the focus in the password field, and key positions are
        // known only once it is there.
        Logon->EdPass->SetFocus();
        ASSERT_TRUE(Logon->Keyboard().Shown());
        Logon->EdPass->SetText(GetParam().Before);
        TPoint point = KeyPoint(GetParam().Key);
        // The shift state travels with the click itself. The click must not move the focus, or the
        // field would lose its keyboard after one key.
        Rig.Host().Click(point.X, point.Y, TMouseButton::Left, GetParam().Shift);
        EXPECT_EQ(Logon->EdPass->Text(), GetParam().After);
        EXPECT_EQ(Logon->EdID->Text(), "");
        EXPECT_TRUE(Logon->EdPass->Focused());
    }

    // The edge rows are the delete key on an empty field, which changes nothing, and a letter
    // typed into a password of 12 characters, which is ignored.
    INSTANTIATE_TEST_SUITE_P(Keys, LogOnKeyboard,
        testing::Values(TKeyCase { "Digit", "3", {}, "", "3" },
            TKeyCase { "ShiftedDigit", "3", { TShiftState::Shift }, "x", "x#" },
            TKeyCase { "ShiftedLetter", "q", { TShiftState::Shift }, "", "Q" },
            TKeyCase { "Letter", "m", {}, "ab", "abm" }, TKeyCase { "BackOnEmpty", "<-", {}, "", "" },
            TKeyCase { "Back", "<-", {}, "abc", "ab" },
            TKeyCase { "FullPassword", "a", {}, "abcdefghijkl", "abcdefghijkl" }),
        test::RowName {});

    TEST_F(OnScreenKeyboard, IsPlacedAtRandomAndHiddenWithTheFocusElsewhere)
    {
        StartConnected();
        ShowLogon();
        // The origin is random, so the bounds are checked over twenty showings. X may run from 8
        // to 294 and Y from 344 to 363.
        for (int i = 0; i < 20; ++i) {
            Logon->EdPass->SetFocus();
            TPoint origin = Logon->Keyboard().Origin();
            EXPECT_GE(origin.X, 8);
            EXPECT_LE(origin.X, 8 + 286);
            EXPECT_GE(origin.Y, 344);
            EXPECT_LE(origin.Y, 344 + 19);
            Logon->EdID->SetFocus();
            EXPECT_FALSE(Logon->Keyboard().Shown());
        }
        // The keyboard is hidden now, and a click where the key last stood must not type anything.
        TPoint three = KeyPoint("3");
        Rig.Host().Click(three.X, three.Y);
        EXPECT_EQ(Logon->EdPass->Text(), "");
    }

    TEST_F(OnScreenKeyboard, ShiftLabelsLightUpOnlyWhileThePhysicalShiftKeyIsHeld)
    {
        StartConnected();
        ShowLogon();
        Logon->EdPass->SetFocus();
        // Draws a new frame and counts the pixels of the pressed colour in the keyboard's area,
        // cut off at the edges of the frame. Zero means that no key is lit.
        auto litPixels = [&] {
            Rig.FramesIn(TFrmM::kFrameInterval);
            const TPicture& frame = Rig.Host().Frame();
            TPoint origin = Logon->Keyboard().Origin();
            int count = 0;
            for (int y = origin.Y; y < std::min(frame.Height, origin.Y + 110); ++y) {
                for (int x = origin.X; x < std::min(frame.Width, origin.X + 340); ++x)
                    count += frame.At(x, y) == TScreenKeyboard::kPressedColor;
            }
            return count;
        };
        EXPECT_EQ(litPixels(), 0);
        // Holding the physical Shift key lights the shift labels, and letting go turns them off
        // again.
        Rig.Host().Inject({ .Kind = TEventKind::KeyDown, .Key = vk::Shift, .Shift = { TShiftState::Shift } });
        int shifted = litPixels();
        EXPECT_GT(shifted, 0);
        Rig.Host().Inject({ .Kind = TEventKind::KeyUp, .Key = vk::Shift });
        EXPECT_EQ(litPixels(), 0);
        TPoint five = KeyPoint("5");
        Rig.Host().Inject(
            { .Kind = TEventKind::MouseDown, .X = five.X, .Y = five.Y, .Button = TMouseButton::Left });
        // A single pressed key lights fewer pixels than the shift labels did, so pressing 5 has
        // not lit those as well.
        int pressed = litPixels();
        EXPECT_GT(pressed, 0);
        EXPECT_LT(pressed, shifted);
        Rig.Host().Inject(
            { .Kind = TEventKind::MouseUp, .X = five.X, .Y = five.Y, .Button = TMouseButton::Left });
        EXPECT_EQ(litPixels(), 0);
    }

    TEST_F(OnScreenKeyboard, MovingOverTheWindowReattachesTheToolWindowsAndThePasswordKeepsTheFocus)
    {
        StartConnected();
        ShowLogon();
        Logon->EdPass->SetFocus();
        // The move below has to change which window stands first. If the logon window were there
        // already, the test could not tell.
        ASSERT_NE(Rig.Main().ToolWindows().front().Form, Logon);
        TPoint origin = Logon->Keyboard().Origin();
        // Right of the fields and buttons, where only the window itself lies.
        Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = 600, .Y = 20 });
        EXPECT_EQ(Rig.Main().ToolWindows().front().Form, Logon);
        EXPECT_TRUE(Logon->Visible());
        EXPECT_TRUE(Logon->EdPass->Focused());
        EXPECT_TRUE(Logon->Keyboard().Shown());
        // Bringing the window to the front must not count as a new showing of the keyboard: that
        // would place it elsewhere under the player's pointer.
        EXPECT_EQ(Logon->Keyboard().Origin(), origin);
        Rig.Host().Type("x");
        EXPECT_EQ(Logon->EdPass->Text(), "x");
    }

    // The picture covers the button, but only its keys take a click. A press in a gap between them
    // goes through to the control underneath.
    TEST_F(OnScreenKeyboard, PressesBetweenTheKeysReachTheButtonUnderThePicture)
    {
        StartConnected();
        ShowLogon();
        std::vector<std::string>& opened = RecordOpenedPages();
        const TA2Image* picture = Rig.Main().ViewImages().GetImage(TScreenKeyboard::kImageIndex);
        ASSERT_NE(picture, nullptr);
        const TControl& button = *Logon->BtnNewUser;
        // The origin is random: the keyboard is shown again until its picture covers, over the button,
        // both a key and a gap between keys.
        std::optional<TPoint> key;
        std::optional<TPoint> gap;
        // Moving the focus away and back shows the keyboard at a new random place. The limit of
        // 1000 tries ends the search if no fitting place turns up.
        for (int shown = 0; shown < 1000 && !(key && gap); ++shown) {
            Logon->EdID->SetFocus();
            Logon->EdPass->SetFocus();
            // Both points must come from the same placing of the keyboard, so the results of the
            // last try are thrown away.
            key.reset();
            gap.reset();
            TPoint origin = Logon->Keyboard().Origin();
            // Only the overlap of the button and the picture is searched: the larger of the two
            // starts and the smaller of the two ends, in both directions.
            for (int y = std::max(button.Top(), origin.Y);
                 y < std::min(button.Top() + button.Height(), origin.Y + picture->Height()); ++y) {
                for (int x = std::max(button.Left(), origin.X);
                     x < std::min(button.Left() + button.Width(), origin.X + picture->Width()); ++x)
                    (Logon->Keyboard().KeyAt({ x, y }) ? key : gap) = TPoint { x, y };
            }
        }
        ASSERT_TRUE(key && gap);
        // A click on a key types one character and does not reach the button. The click in the gap
        // then opens the page and leaves the password at that one character.
        Rig.Host().Click(key->X, key->Y);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(Logon->EdPass->Text().size(), 1u);
        Rig.Host().Click(gap->X, gap->Y);
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(Logon->EdPass->Text().size(), 1u);
    }

    TEST_F(OnScreenKeyboard, EnterKeyLogsOnAndThePressedKeyIsLitUntilRelease)
    {
        StartConnected();
        ShowLogon();
        // ShowLogon has left the focus in the account field, so this text becomes the account.
        Rig.Host().Type("ab");
        Logon->EdPass->SetFocus();
        for (const char* label : { "1", "2", "3", "4" }) {
            TPoint point = KeyPoint(label);
            Rig.Host().Click(point.X, point.Y);
        }
        TPoint five = KeyPoint("5");
        // Press and release are sent apart, because the lit key can be seen only between them. The
        // release completes the key, so the password is now "12345".
        Rig.Host().Inject(
            { .Kind = TEventKind::MouseDown, .X = five.X, .Y = five.Y, .Button = TMouseButton::Left });
        EXPECT_TRUE(Logon->Keyboard().Pressed().has_value());
        Rig.Host().Inject(
            { .Kind = TEventKind::MouseUp, .X = five.X, .Y = five.Y, .Button = TMouseButton::Left });
        EXPECT_FALSE(Logon->Keyboard().Pressed().has_value());
        // The delete key takes the 5 away again, which leaves "1234", the text that the server
        // must receive below.
        TPoint back = KeyPoint("<-");
        Rig.Host().Click(back.X, back.Y);
        TPoint enter = KeyPoint("Enter");
        Rig.Host().Click(enter.X, enter.Y);
        // The Login button's action: the account field takes the focus, which hides the keyboard.
        EXPECT_TRUE(Logon->EdID->Focused());
        EXPECT_FALSE(Logon->Keyboard().Shown());
        ASSERT_TRUE(RunUntil([&] { return !First.ReceivedOf(CM_LOGON).empty(); }));
        EXPECT_EQ(std::get<TCmLogon>(ReadClientMessage(First.ReceivedOf(CM_LOGON)[0])).Password, "1234");
    }

} // namespace
} // namespace kesto
