#include "tools/sim/SimFrontEnds.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include "framework/os/SerialPort.h"
#include "tests/tools/LoopbackClient.h"
#include "tests/tools/SimTestSupport.h"
#include "tools/sim/SimLog.h"

namespace dsp::sim {
namespace {

TEST(SimTcpServer, AnswersOneConnectionAfterAnother) {
    ProcessorSimulator sim;
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    ASSERT_NE(server.Port(), 0);
    for (int round = 0; round < 2; ++round) {
        LoopbackClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Send(EditorFrame(16)));
        EXPECT_EQ(client.ReadFrame(2000), BuildFrame(1, 0, 16, {}));
        // Half a frame, then the rest: one answer.
        Bytes f = EditorFrame(19);
        ASSERT_TRUE(client.Send(Bytes(f.begin(), f.begin() + 4)));
        ASSERT_TRUE(client.Send(Bytes(f.begin() + 4, f.end())));
        Bytes identity = client.ReadFrame(2000);
        ASSERT_EQ(identity.size(), 8u + 9u);
        EXPECT_EQ(identity[5], 19);
    }
    EXPECT_EQ(server.Connections(), 2);
}

TEST(SimTcpServer, WritesASplitReplyInTwoPieces) {
    ProcessorSimulator sim;
    sim.SetSplitReplies(3);
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    ASSERT_TRUE(client.Send(EditorFrame(16)));
    // The head alone first: the tail follows the pause.
    const Bytes head = client.ReadSome(2000);
    EXPECT_EQ(head.size(), 6u);
    const Bytes tail = client.ReadSome(2000);
    EXPECT_EQ(tail.size(), 3u);
    Bytes whole = head;
    whole.insert(whole.end(), tail.begin(), tail.end());
    EXPECT_EQ(whole, BuildFrame(1, 0, 16, {}));
}

TEST(SimTcpServer, WritesAReplyByteByByte) {
    ProcessorSimulator sim;
    sim.SetByteGap(30);
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    ASSERT_TRUE(client.Send(EditorFrame(16)));
    const Bytes frame = BuildFrame(1, 0, 16, {});
    Bytes whole;
    int reads = 0;
    while (whole.size() < frame.size()) {
        const Bytes some = client.ReadSome(2000);
        if (some.empty()) break;
        ++reads;
        whole.insert(whole.end(), some.begin(), some.end());
    }
    EXPECT_EQ(whole, frame);
    // One byte a read, but for a reader that falls a whole gap behind now and then.
    EXPECT_GE(reads, static_cast<int>(frame.size()) / 2);
}

TEST(SimTcpServer, DropsEachConnectionAfterTheFramesAskedFor) {
    ProcessorSimulator sim;
    sim.SetDropAfterFrames(2);
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    for (int connection = 0; connection < 2; ++connection) {
        SCOPED_TRACE(connection);
        LoopbackClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Send(EditorFrame(16)));
        EXPECT_FALSE(client.ReadFrame(2000).empty());
        ASSERT_TRUE(client.Send(EditorFrame(16)));
        EXPECT_FALSE(client.ReadFrame(2000).empty());  // the last answer still goes out
        bool closed = false;
        client.ReadFrame(2000, &closed);
        EXPECT_TRUE(closed);
    }
}

// A hundred clients connecting at once all get through the handshake while the simulator still
// serves the first: none had its connection request sent again (the one-second retry of a
// request the listener had no room for), however slowly a busy machine lets them through.
TEST(SimTcpServer, HundredClientsConnectAtOnce) {
    ProcessorSimulator sim;
    SimTcpServer server(sim);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    constexpr int kClients = 100;
    std::vector<int> sockets;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(server.Port());
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < kClients; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockets.push_back(fd);
        const int r = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ASSERT_TRUE(r == 0 || errno == EINPROGRESS);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int connected = 0;
    int sentAgain = 0;
    for (int fd : sockets) {
        pollfd p{fd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        int error = -1;
        socklen_t length = sizeof error;
        if (::poll(&p, 1, std::max<int>(0, static_cast<int>(left.count()))) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            ++connected;
        tcp_info info{};
        socklen_t infoLength = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0 &&
            info.tcpi_total_retrans > 0)
            ++sentAgain;
    }
    for (int fd : sockets) ::close(fd);
    EXPECT_EQ(connected, kClients);
    EXPECT_EQ(sentAgain, 0) << "connection requests sent again";
}

TEST(SimTcpServer, RefusesAnAddressThatIsNotIpv4) {
    ProcessorSimulator sim;
    SimTcpServer server(sim);
    EXPECT_FALSE(server.Start("localhost", 0));
    EXPECT_FALSE(server.Start("::1", 0));
}

class SimOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(terminal_.Start());
        ASSERT_TRUE(port_.Open(terminal_.SlavePath()));
        ASSERT_TRUE(port_.Configure(115200, 8, 0, 0));
    }
    Bytes ReadFrame() {
        Bytes got;
        for (int i = 0; i < 200; ++i) {
            if (got.size() >= 5 && got.size() >= got[4] + 8u) break;
            if (port_.WaitEvent(10) == SerialPort::peError) break;
            std::uint8_t b = 0;
            while (port_.ReadByte(b) == 1) got.push_back(b);
        }
        return got;
    }
    ProcessorSimulator sim_;
    SimPty terminal_{sim_};
    SerialPort port_;
};

TEST_F(SimOnPty, AnswersOverTheLine) {
    EXPECT_EQ(terminal_.SlavePath().rfind("/dev/pts/", 0), 0u);
    const Bytes f = EditorFrame(19);
    ASSERT_TRUE(port_.Write(f.data(), f.size()));
    Bytes r = ReadFrame();
    ASSERT_EQ(r.size(), 17u);
    EXPECT_EQ(std::string(r.begin() + 6, r.begin() + 14), "WQJ V010");
}

TEST_F(SimOnPty, HangUpReachesThePort) {
    terminal_.HangUp();
    SerialPort::PortEvent e = SerialPort::peNone;
    for (int i = 0; i < 100 && e != SerialPort::peError; ++i) e = port_.WaitEvent(20);
    EXPECT_EQ(e, SerialPort::peError);
}

// The line's faults through either door: the editor's end of the TCP connection or of the
// serial line.
enum class TDoor { Tcp, Pty };

void PrintTo(TDoor door, std::ostream* os) { *os << (door == TDoor::Tcp ? "Tcp" : "Pty"); }

class SimLineFaults : public ::testing::TestWithParam<TDoor> {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override {
        if (GetParam() == TDoor::Tcp) {
            ASSERT_TRUE(server_.Start("127.0.0.1", 0));
            ASSERT_TRUE(client_.Connect(server_.Port()));
        } else {
            ASSERT_TRUE(terminal_.Start());
            ASSERT_TRUE(port_.Open(terminal_.SlavePath()));
            ASSERT_TRUE(port_.Configure(115200, 8, 0, 0));
        }
    }
    void Send(const Bytes& bytes) {
        if (GetParam() == TDoor::Tcp) {
            ASSERT_TRUE(client_.Send(bytes));
        } else {
            ASSERT_TRUE(port_.Write(bytes.data(), bytes.size()));
        }
    }
    // The bytes of one read as they arrive (empty after timeoutMs).
    Bytes ReadSome(int timeoutMs) {
        if (GetParam() == TDoor::Tcp) return client_.ReadSome(timeoutMs);
        if (port_.WaitEvent(timeoutMs) != SerialPort::peData) return {};
        Bytes some(512);
        some.resize(static_cast<std::size_t>(std::max(0, port_.Read(some.data(), some.size()))));
        return some;
    }
    // One whole frame, and when it was read whole (empty when none came within timeoutMs).
    Bytes ReadFrame(int timeoutMs, Clock::time_point* when = nullptr) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pending_.size() < 5 || pending_.size() < pending_[4] + 8u) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            const Bytes some = left > 0 ? ReadSome(static_cast<int>(left)) : Bytes{};
            if (some.empty()) return {};
            pending_.insert(pending_.end(), some.begin(), some.end());
        }
        if (when) *when = Clock::now();
        const auto frameEnd = pending_.begin() + pending_[4] + 8;
        Bytes frame(pending_.begin(), frameEnd);
        pending_.erase(pending_.begin(), frameEnd);
        return frame;
    }
    // The next count bytes, whether or not they came with a frame read before.
    Bytes ReadBytes(std::size_t count, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pending_.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            const Bytes some = left > 0 ? ReadSome(static_cast<int>(left)) : Bytes{};
            if (some.empty()) return {};
            pending_.insert(pending_.end(), some.begin(), some.end());
        }
        Bytes bytes(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        return bytes;
    }
    // Reads until the bytes of frame have come, whatever came before them, and drops all up to
    // their end; false when they did not come within timeoutMs.
    bool ReadPast(const Bytes& frame, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto at =
                std::search(pending_.begin(), pending_.end(), frame.begin(), frame.end());
            if (at != pending_.end()) {
                pending_.erase(pending_.begin(), at + static_cast<std::ptrdiff_t>(frame.size()));
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            const Bytes some = left > 0 ? ReadSome(static_cast<int>(left)) : Bytes{};
            if (some.empty()) return false;
            pending_.insert(pending_.end(), some.begin(), some.end());
        }
    }
    static long long MsBetween(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
    }

    ProcessorSimulator sim_;
    SimTcpServer server_{sim_};
    LoopbackClient client_;
    SimPty terminal_{sim_};
    SerialPort port_;
    Bytes pending_;
};

const Bytes kGain = EditorFrame(52, {0, 0x10, 0x01});
const Bytes kMute = EditorFrame(53, {1, 1});

TEST_P(SimLineFaults, StrayBytesFollowEachAnswer) {
    sim_.SetStrayAfterReply(true);
    for (int answer = 0; answer < 2; ++answer) {
        SCOPED_TRACE(answer);
        Send(EditorFrame(16));
        EXPECT_EQ(ReadFrame(2000), BuildFrame(1, 0, 16, {}));
        EXPECT_EQ(ReadBytes(2, 2000), (Bytes{0x00, 0x00}));
    }
}

TEST_P(SimLineFaults, ALostFrameBringsTheSignInsteadOfItsAnswer) {
    const MemoryImage before = sim_.Memory().current;
    sim_.LoseNextFrame();
    Send(kGain);
    EXPECT_EQ(ReadSome(2000), (Bytes{0x00, 0x00}));
    EXPECT_EQ(sim_.Memory().current, before);
    Send(kGain);  // written again, as the editor does on the sign
    EXPECT_EQ(ReadFrame(2000), BuildFrame(1, 0, 52, {}));
    EXPECT_NE(sim_.Memory().current, before);
}

TEST_P(SimLineFaults, ASwallowedAnswersEditIsApplied) {
    ProcessorSimulator edited;
    Ask(edited, 52, {0, 0x10, 0x01});
    sim_.SwallowNextAnswer();
    Send(kGain);
    Send(EditorFrame(16));
    EXPECT_EQ(ReadFrame(2000), BuildFrame(1, 0, 16, {}));  // the first thing to come back
    EXPECT_EQ(sim_.Memory().current, edited.Memory().current);
}

// Reading goes on while an answer is held: with the gain's answer held for longer than the
// test, the mute behind it is read and applied all the same, and no answer has come (the mute's
// waits behind the gain's). A processor that held its reading up with the answer would read the
// mute only once the hold had passed.
TEST_P(SimLineFaults, ReadingGoesOnWhileAnAnswerIsHeld) {
    constexpr int kHeldForLongerThanTheTestMs = 100000;
    ProcessorSimulator edited;
    Ask(edited, 52, {0, 0x10, 0x01});
    Ask(edited, 53, {1, 1});
    const SimLogRecord log(sim_);
    const auto framesRead = [&](long count) {
        return log.WaitUntil(
            [count](const std::vector<SimLogLine>& lines) {
                return std::count_if(lines.begin(), lines.end(),
                                     [](const SimLogLine& l) { return l.Kind() == 'R'; }) >= count;
            },
            Clock::now() + std::chrono::seconds(20));
    };
    sim_.SetHoldCodes({52}, kHeldForLongerThanTheTestMs);
    // The mute comes once the gain has been read, in a read of its own.
    Send(kGain);
    ASSERT_TRUE(framesRead(1));
    Send(kMute);
    EXPECT_TRUE(framesRead(2));
    EXPECT_EQ(sim_.Memory().current, edited.Memory().current);
    EXPECT_TRUE(ReadSome(0).empty());
}

// Each held answer leaves a hold after its own frame, in the frames' order.
TEST_P(SimLineFaults, HeldAnswersLeaveAHoldAfterTheirFramesInTheirOrder) {
    constexpr int kHoldMs = 300;
    sim_.SetHoldAll(kHoldMs);
    const auto gainSent = Clock::now();
    Send(kGain);
    EXPECT_TRUE(ReadSome(100).empty());
    const auto muteSent = Clock::now();
    Send(kMute);
    Clock::time_point gainAnswered, muteAnswered;
    EXPECT_EQ(ReadFrame(3000, &gainAnswered), BuildFrame(1, 0, 52, {}));
    EXPECT_EQ(ReadFrame(3000, &muteAnswered), BuildFrame(1, 0, 53, {}));
    EXPECT_GE(MsBetween(gainSent, gainAnswered), kHoldMs);
    EXPECT_GE(MsBetween(muteSent, muteAnswered), kHoldMs);
}

// Only the codes held wait for their time; an answer behind a held one waits for it. Held for
// longer than the test, the codes not held are answered all the same.
TEST_P(SimLineFaults, ACodeHoldHoldsOnlyThoseCodes) {
    constexpr int kHeldForLongerThanTheTestMs = 100000;
    sim_.SetHoldCodes({48, 52, 62}, kHeldForLongerThanTheTestMs);
    Send(EditorFrame(16));
    EXPECT_EQ(ReadFrame(20000), BuildFrame(1, 0, 16, {}));

    constexpr int kHoldMs = 300;
    sim_.SetHoldCodes({48, 52, 62}, kHoldMs);
    const auto sent = Clock::now();
    Send(kGain);
    Send(EditorFrame(16));
    Clock::time_point answered;
    EXPECT_EQ(ReadFrame(3000, &answered), BuildFrame(1, 0, 52, {}));
    EXPECT_GE(MsBetween(sent, answered), kHoldMs);
    EXPECT_EQ(ReadFrame(3000), BuildFrame(1, 0, 16, {}));
}

// A junk stream flows at its rate and no faster, the answers come whole among its bytes while it
// flows, and once it is ended no byte of it follows an answer.
TEST_P(SimLineFaults, JunkFlowsAtItsRateBesideTheAnswersUntilItIsEnded) {
    // A rate the reader keeps up with: what the line holds unread does not hold the answer up.
    constexpr std::size_t kRate = 200'000;
    sim_.SetJunk(SimJunk::ZeroPairs, kRate);
    const auto began = Clock::now();
    const Bytes halfASecond = ReadBytes(kRate / 2, 10000);
    ASSERT_EQ(halfASecond.size(), kRate / 2);
    EXPECT_EQ(std::count(halfASecond.begin(), halfASecond.end(), 0), kRate / 2);
    EXPECT_GE(MsBetween(began, Clock::now()), 400);
    // The pump counts a write once it returns, which may be after the bytes were read here.
    const auto junkWritten = [&] {
        return GetParam() == TDoor::Tcp ? server_.JunkWritten() : terminal_.JunkWritten();
    };
    const auto countedBy = Clock::now() + std::chrono::seconds(2);
    while (junkWritten() < kRate / 2 && Clock::now() < countedBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(junkWritten(), kRate / 2);

    // The stream goes on until it is ended below: an answer held behind it never comes.
    Send(EditorFrame(16));
    ASSERT_TRUE(ReadPast(BuildFrame(1, 0, 16, {}), 20000));

    sim_.SetJunk(SimJunk::Off, 0);
    Send(EditorFrame(16));
    ASSERT_TRUE(ReadPast(BuildFrame(1, 0, 16, {}), 3000));
    Send(EditorFrame(18));
    EXPECT_EQ(ReadFrame(2000), BuildFrame(1, 0, 1, {}));
}

INSTANTIATE_TEST_SUITE_P(Doors, SimLineFaults, ::testing::Values(TDoor::Tcp, TDoor::Pty),
                         [](const auto& p) { return p.param == TDoor::Tcp ? "Tcp" : "Pty"; });

}  // namespace
}  // namespace dsp::sim
