// The dsp-sim program as someone runs it: listens, answers the editor's connect and read-back
// sequence, logs one line per frame.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "tests/tools/LoopbackClient.h"
#include "tests/tools/SimTestSupport.h"
#include "tools/sim/FactoryImage.h"
#include "tools/sim/ImageLayout.h"
#include "tools/sim/ProcessorMemory.h"

namespace dsp::sim {
namespace {

// Test fixture that runs the dsp-sim program as a child process. Start connects pipes to the
// child's standard input, output and error. Command drives the child through standard input and
// checks its answers on standard error. Port reads the listening port from the first output line.
// Stop and TearDown end the child and remove its log.
class DspSimProgram : public ::testing::Test {
protected:
    // Tests in this fixture call Start once. It blocks until the child has written its first line
    // of standard output or closed it.
    void Start(std::vector<std::string> args) {
        // The test process id goes into the log name, so two test programs running at once write
        // separate logs.
        logPath_ = ::testing::TempDir() + "dsp-sim-" + std::to_string(::getpid()) + ".log";
        // The program path comes first in argv, and the log option goes last, after the test's own
        // arguments.
        args.insert(args.begin(), DSP_SIM_PROGRAM);
        args.push_back("--log");
        args.push_back(logPath_);
        // The three pipes become the child's standard output, input and error. The ends the parent
        // keeps for input and error are close-on-exec, so the child's exec does not inherit them.
        int out[2], in[2], err[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
        // In the child, _exit(127) runs only when execv fails. _exit ends it without running the
        // parent's exit handlers or flushing the test framework's copied buffers.
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(in[0], 0);
            ::dup2(err[1], 2);
            ::close(out[0]);
            // These pointers point into args, which stays alive until execv replaces the process.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(in[0]);
        ::close(err[1]);
        // The write end of the child's standard input and the read end of its standard error stay
        // open for Command, and TearDown closes them.
        commands_ = in[1];
        errors_ = err[0];
        // Only the first line of standard output is read, one byte at a time, and the read end is
        // then closed. If the child exits or fails to exec first, the line holds whatever came
        // before end of file, possibly nothing.
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        ::close(out[0]);
        firstLine_ = line;
    }
    // Its exit status; -1 when a signal ended it, or when it did not end on SIGTERM in time (a
    // lost stop signal) and was killed.
    int Stop() {
        // Stop sends SIGTERM and polls waitpid every 10 ms for up to 20 s. Past that it records a
        // failure, sends SIGKILL and waits without a limit.
        int status = 0;
        ::kill(pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "dsp-sim did not end on SIGTERM";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Clearing pid_ keeps TearDown from stopping the same child a second time.
        pid_ = -1;
        // A normal exit returns the child's exit code: 0 when it saw no protocol fault, 2 in
        // ReportsAWrongCheckByte. A child ended by a signal, including one killed after the 20 s
        // limit, gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Tests that never call Stop have their child stopped here. Descriptors still at -1 are
    // skipped. The log is removed even when it was never created, and the result of remove is
    // ignored.
    void TearDown() override {
        if (pid_ > 0) Stop();
        for (int fd : {commands_, errors_}) {
            if (fd >= 0) ::close(fd);
        }
        std::remove(logPath_.c_str());
    }
    // Writes lines to its standard input and waits until it has taken them: it reads them in
    // turn, so once it names the unknown line written after them, they have all been taken. True
    // when that is the first it says: it took each of them as a command it knows.
    bool Command(const std::vector<std::string>& lines) {
        // Each command line gets a newline. The sentinel line "taken?" goes last and is not a
        // command the program knows.
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        text += "taken?\n";
        // The whole text must go in one write, or Command returns false without reading anything.
        if (::write(commands_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return false;
        std::string said;
        char c = 0;
        // Each byte of the reply is polled for up to 5000 ms. A timeout, end of file or newline
        // ends the reply, so a silent child leaves said short and fails the check.
        pollfd p{errors_, POLLIN, 0};
        while (::poll(&p, 1, 5000) == 1 && ::read(errors_, &c, 1) == 1 && c != '\n')
            said.push_back(c);
        // Any earlier message on standard error, such as a complaint about one of the commands,
        // would come first and make said differ.
        EXPECT_EQ(said, "dsp-sim: unknown command taken?");
        return said == "dsp-sim: unknown command taken?";
    }
    std::uint16_t Port() const {
        return static_cast<std::uint16_t>(std::stoi(firstLine_.substr(firstLine_.rfind(':') + 1)));
    }

    pid_t pid_ = -1;
    int commands_ = -1;
    int errors_ = -1;
    std::string logPath_;
    std::string firstLine_;
};

// This test walks the editor's connect and read-back sequence, one request at a time. It then
// checks that the log holds exactly those frames in order.
TEST_F(DspSimProgram, AnswersTheConnectAndReadBackSequence) {
    Start({"--tcp", "127.0.0.1:0"});
    ASSERT_EQ(firstLine_.rfind("tcp 127.0.0.1:", 0), 0u) << firstLine_;
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));

    // The ask helper keeps every frame sent and every answer, in order, for the log check at the
    // end.
    std::vector<Bytes> sent;
    std::vector<Bytes> answers;
    auto ask = [&](std::uint8_t code, const Bytes& payload = {}) {
        sent.push_back(EditorFrame(code, payload));
        EXPECT_TRUE(client.Send(sent.back()));
        answers.push_back(client.ReadFrame(5000));
        return answers.back();
    };
    EXPECT_EQ(ask(16), BuildFrame(1, 0, 16, {}));
    EXPECT_EQ(ask(19), BuildFrame(1, 0, 19, {'W', 'Q', 'J', ' ', 'V', '0', '1', '0'}));
    EXPECT_EQ(ask(34), BuildFrame(1, 0, 34, Bytes(30, 0)));
    EXPECT_EQ(ask(20), BuildFrame(1, 0, 20, {0}));
    // Each of the 30 name answers carries the slot number first, followed by the text "Default
    // Preset".
    for (std::uint8_t s = 0; s < 30; ++s) {
        Bytes name{s};
        for (char ch : std::string("Default Preset")) name.push_back(static_cast<std::uint8_t>(ch));
        EXPECT_EQ(ask(41, {s}), BuildFrame(1, 0, 41, name));
    }
    const Bytes factory = FactoryImage();
    // Each block answer holds the block number, then 50 bytes of the factory image. Block 3, for
    // example, covers image bytes 150 to 199, and bytes past the image's end come back as zeros.
    for (std::uint8_t b = 0; b < 16; ++b) {
        Bytes block{b};
        for (int i = 0; i < 50; ++i) {
            const std::size_t at = 50u * b + i;
            block.push_back(at < factory.size() ? factory[at] : 0);
        }
        // The test expects code 36 in the answer to a request with code 39.
        EXPECT_EQ(ask(39, {b}), BuildFrame(1, 0, 36, block));
    }
    client.Close();
    EXPECT_EQ(Stop(), 0);  // no protocol fault seen

    std::ifstream log(logPath_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(log, l);) lines.push_back(l);
    // The log holds two lines per exchange, the frame read and then the frame written, both in
    // hex.
    ASSERT_EQ(lines.size(), 2 * sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(lines[2 * i], "R " + HexBytes(sent[i]));
        EXPECT_EQ(lines[2 * i + 1], "W " + HexBytes(answers[i]));
    }
}

// With --id 7, requests are addressed to 7, and the answers carry 7 where the other tests have 1.
TEST_F(DspSimProgram, TakesItsIdentityAndIdFromTheCommandLine) {
    Start({"--tcp", "127.0.0.1:0", "--id", "7", "--identity", "XYZ V999", "--lock", "4321"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    client.Send(EditorFrame(19, {}, 7));
    EXPECT_EQ(client.ReadFrame(5000),
              BuildFrame(7, 0, 19, {'X', 'Y', 'Z', ' ', 'V', '9', '9', '9'}));
    client.Send(EditorFrame(44, {}, 7));
    Bytes status = client.ReadFrame(5000);
    // The status answer must be long enough to hold index 11 before that index is read. Started
    // with --lock, that byte is expected to be 1.
    ASSERT_GE(status.size(), 8u + 6u);
    EXPECT_EQ(status[6 + 5], 1);
}

// With a 50 ms byte gap, the first read within 2000 s returns only the first byte of the answer.
TEST_F(DspSimProgram, HandsRepliesOnAByteAtATimeWhenAsked) {
    Start({"--tcp", "127.0.0.1:0", "--byte-gap", "50"});
    ASSERT_EQ(firstLine_.rfind("tcp 127.0.0.1:", 0), 0u) << firstLine_;
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    ASSERT_TRUE(client.Send(EditorFrame(16)));
    EXPECT_EQ(client.ReadSome(2000), Bytes{0x10});  // the DLE alone, the rest 50 ms apart
}

// Flipping the lowest bit of the last byte spoils the frame. The good frame sent after it is still
// answered, and the exit status then reports the fault.
TEST_F(DspSimProgram, ReportsAWrongCheckByte) {
    Start({"--tcp", "127.0.0.1:0"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    Bytes bad = EditorFrame(16);
    bad.back() ^= 0x01;
    client.Send(bad);
    client.Send(EditorFrame(16));
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
    client.Close();
    EXPECT_EQ(Stop(), 2);
}

using Clock = std::chrono::steady_clock;

// kGain is a gain edit with code 52. TellsTheGainsItHoldsInTheLog sends the same payload with
// channel 8 in place of the first 0, and expects that channel to read 0x0110 afterwards.
const Bytes kGain = EditorFrame(52, {0, 0x10, 0x01});
// kHoldMs is the hold used as a lower bound on the time an answer takes.
constexpr int kHoldMs = 300;
// This hold is longer than any test waits, so a held answer never arrives during the test.
constexpr int kHeldForLongerThanTheTestMs = 100000;

// How long the answer to a frame takes to come back whole.
long long AnswerMs(LoopbackClient& client, const Bytes& frame, const Bytes& answer) {
    // The time runs from before the send until the whole frame has been read. It can only serve as
    // a lower bound, since ReadFrame may wait up to 5 s.
    const auto sent = Clock::now();
    EXPECT_TRUE(client.Send(frame));
    EXPECT_EQ(client.ReadFrame(5000), answer);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
}

// The line's faults started from the command line.
TEST_F(DspSimProgram, PlaysTheLineFaultsItStartsWith) {
    // Faults given together here act on successive frames. The first answer is lost after the 100
    // ms hold. The next frame is swallowed. The gain edit, whose code 52 falls inside 48-62, is
    // held for kHoldMs, and stray bytes follow its answer.
    Start({"--tcp", "127.0.0.1:0", "--stray-after", "--lose-next", "--swallow-next", "--hold",
           "100", "--hold-codes", "18,48-62:" + std::to_string(kHoldMs)});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    auto sent = Clock::now();
    ASSERT_TRUE(client.Send(EditorFrame(16)));
    EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));  // lost, the sign held with all
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count(),
              100);
    // The swallowed frame gets no answer, so the next frame read has to be the gain edit's answer.
    ASSERT_TRUE(client.Send(EditorFrame(16)));  // swallowed
    sent = Clock::now();
    ASSERT_TRUE(client.Send(kGain));
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count(),
              kHoldMs);
    EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));  // the stray bytes after it
}

TEST_F(DspSimProgram, LosesFramesByCodeStartsAStrayFrameAndAcknowledgesEdits) {
    // Here the first gain edit is answered with code 1, because edits are acknowledged, and the
    // second is lost. The five bytes in the test follow only the second answer, the one with code
    // 16.
    Start({"--tcp", "127.0.0.1:0", "--lose", "52:1:1", "--stray-start", "2", "--ack-edits"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    ASSERT_TRUE(client.Send(kGain));
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 1, {}));
    ASSERT_TRUE(client.Send(kGain));  // the second gain edit: lost
    EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));
    ASSERT_TRUE(client.Send(EditorFrame(16)));  // the second answer
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
    EXPECT_EQ(client.ReadBytes(5, 5000), (Bytes{0x10, 0x02, 0x01, 0x00, 0xFF}));
}

TEST_F(DspSimProgram, SwallowsSignsAndCopiesTheFirstAnswersOfTheCodesGiven) {
    // The swallowed frame leaves nothing to read, so the first bytes seen are the stray sign given
    // to code 52, ahead of its answer. The level request is then answered twice with the same
    // frame.
    Start({"--tcp", "127.0.0.1:0", "--swallow", "16", "--stray-sign", "52", "--copy-levels"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    ASSERT_TRUE(client.Send(EditorFrame(16)));  // swallowed
    ASSERT_TRUE(client.Send(kGain));
    EXPECT_EQ(client.ReadSome(5000), (Bytes{0x00, 0x00}));  // a write of its own
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
    ASSERT_TRUE(client.Send(EditorFrame(64)));
    const Bytes levels = BuildFrame(1, 0, 64, Bytes(37, 0));
    EXPECT_EQ(client.ReadFrame(5000), levels);
    EXPECT_EQ(client.ReadFrame(5000), levels);
}

// The junk stream it starts with: the stream of the seed given, beside the answers.
TEST_F(DspSimProgram, SendsTheJunkItStartsWith) {
    // Started with kind random, count 200000 and seed 9, the program's stream must match byte for
    // byte a simulator set up the same way. That matches for the first 5000 bytes.
    Start({"--tcp", "127.0.0.1:0", "--junk", "random:200000:9"});
    ProcessorSimulator same;
    same.SetJunk(SimJunk::Random, 200000, 9);
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    EXPECT_EQ(client.ReadBytes(5000, 5000), same.JunkBytes(5000));
}

// Asked on standard input, the gain codes of the nine channels' current settings come in the
// log, after the frames read before the question: the gain edit of Out6 among them.
TEST_F(DspSimProgram, TellsTheGainsItHoldsInTheLog) {
    // Only channel 8 is edited. The other eight values expected come from the factory image, at
    // each channel's offset plus its layout's gain offset.
    Start({"--tcp", "127.0.0.1:0"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    ASSERT_TRUE(client.Send(EditorFrame(52, {8, 0x10, 0x01})));
    EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
    ASSERT_TRUE(Command({"gains"}));
    EXPECT_EQ(Stop(), 0);

    const ProcessorMemory factory(FactoryImage());
    std::string expected = "G";
    for (int ch = 0; ch < 9; ++ch) {
        const int gain =
            ch == 8 ? 0x0110
                    : factory.Word(ProcessorMemory::ChannelOffset(ch) + layout::LayoutOf(ch).gain);
        expected += " " + std::to_string(gain);
    }
    std::ifstream log(logPath_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(log, l);) lines.push_back(l);
    // The log holds three lines: the edit read, its answer written, and the G line, in that order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("R ", 0), 0u);
    EXPECT_EQ(lines[2], expected);
}

// A line fault asked for on standard input while the simulator runs, and what the editor's end
// then sees.
struct TStdinCase {
    const char* name;
    std::vector<std::string> commands;
    std::function<void(LoopbackClient&)> check;
};

// gtest prints a case in its messages through PrintTo, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const TStdinCase& c, std::ostream* os) { *os << c.name; }

class DspSimStdin : public DspSimProgram, public ::testing::WithParamInterface<TStdinCase> {};

// Each case starts its own child, so a fault one case asks for cannot carry into another.
TEST_P(DspSimStdin, TakesTheLineFaultAndPlaysIt) {
    Start({"--tcp", "127.0.0.1:0"});
    LoopbackClient client;
    ASSERT_TRUE(client.Connect(Port()));
    ASSERT_TRUE(Command(GetParam().commands));
    GetParam().check(client);
}

// Each name becomes part of the test's name, so the names have to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, DspSimStdin,
    ::testing::Values(
        TStdinCase{"StrayOn",
                   {"stray on"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                       EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));
                   }},
        // Stray bytes would come before the second answer's head.
        TStdinCase{"StrayOff",
                   {"stray on", "stray off"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                       ASSERT_TRUE(client.Send(EditorFrame(18)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 1, {}));
                   }},
        TStdinCase{"Lose",
                   {"lose"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadSome(5000), (Bytes{0x00, 0x00}));
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
                   }},
        TStdinCase{"LoseByCode",
                   {"lose 52 2 after 1"},
                   [](LoopbackClient& client) {
                       // "lose 52 2 after 1" answers the first gain edit, loses the next two, and
                       // answers the fourth again.
                       for (bool lost : {false, true, true, false}) {
                           ASSERT_TRUE(client.Send(kGain));
                           if (lost) {
                               EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));
                           } else {
                               EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
                           }
                       }
                   }},
        // Lost on the way: no answer and no sign; the next write of the code is answered.
        TStdinCase{"LoseQuietly",
                   {"lose quietly 52 1"},
                   [](LoopbackClient& client) {
                       // Since nothing comes for the quietly lost edit, the code 16 answer is the
                       // first frame read.
                       ASSERT_TRUE(client.Send(kGain));
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
                   }},
        TStdinCase{"LossRateWholly",
                   {"loss rate 100"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadBytes(2, 5000), (Bytes{0x00, 0x00}));
                   }},
        TStdinCase{"LossRateEnded",
                   {"loss rate 100 7", "loss rate 0"},
                   [](LoopbackClient& client) {
                       // Setting the rate back to 0 ends the losses, so the gain edit is answered.
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
                   }},
        // Levels of the processor's own: fresh ones, or its last level answer again.
        TStdinCase{"LevelsIn",
                   {"levels in 10"},
                   [](LoopbackClient& client) {
                       // Nothing is sent: the level frame comes from the program on its own.
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 64, Bytes(37, 0)));
                   }},
        TStdinCase{"CopyLevelsIn",
                   {"copy levels in 200"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(64)));
                       const Bytes levels = BuildFrame(1, 0, 64, Bytes(37, 0));
                       EXPECT_EQ(client.ReadFrame(5000), levels);
                       EXPECT_EQ(client.ReadFrame(5000), levels);
                   }},
        TStdinCase{"StrayStart",
                   {"stray start"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                       EXPECT_EQ(client.ReadBytes(5, 5000), (Bytes{0x10, 0x02, 0x01, 0x00, 0xFF}));
                   }},
        TStdinCase{"AckEdits",
                   {"ack edits on"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 1, {}));
                   }},
        TStdinCase{"Swallow",
                   {"swallow"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(kGain));
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                   }},
        TStdinCase{"SwallowByCode",
                   {"swallow 52"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                       ASSERT_TRUE(client.Send(kGain));
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                   }},
        TStdinCase{"StraySign",
                   {"stray sign"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadSome(5000), (Bytes{0x00, 0x00}));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                   }},
        TStdinCase{"CopyLevels",
                   {"copy levels"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(64)));
                       const Bytes levels = BuildFrame(1, 0, 64, Bytes(37, 0));
                       EXPECT_EQ(client.ReadFrame(5000), levels);
                       EXPECT_EQ(client.ReadFrame(5000), levels);
                   }},
        TStdinCase{"JunkZeros",
                   {"junk zeros 100000"},
                   [](LoopbackClient& client) {
                       EXPECT_EQ(client.ReadBytes(2000, 5000), Bytes(2000, 0));
                   }},
        TStdinCase{"JunkWrongLength",
                   {"junk wrong-length 100000"},
                   [](LoopbackClient& client) {
                       // The test expects 39 at index 4 in the first 46 bytes and 37 in the next
                       // 46, either side of the 38 of a real level answer.
                       const Bytes frame = client.ReadBytes(46, 5000);
                       ASSERT_EQ(frame.size(), 46u);
                       EXPECT_EQ(frame[4], 39);  // a level answer holds 38
                       EXPECT_EQ(frame[5], 64);
                       EXPECT_EQ(client.ReadBytes(46, 5000)[4], 37);
                   }},
        TStdinCase{"JunkRandomSeeded",
                   {"junk random 100000 3"},
                   [](LoopbackClient& client) {
                       // Seed 3 has to give the same stream as a simulator seeded the same way.
                       ProcessorSimulator same;
                       same.SetJunk(SimJunk::Random, 100000, 3);
                       EXPECT_EQ(client.ReadBytes(2000, 5000), same.JunkBytes(2000));
                   }},
        // Ended before any of it was sent: the answer is the first thing to come.
        TStdinCase{"JunkOff",
                   {"junk zeros 1", "junk off"},
                   [](LoopbackClient& client) {
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                   }},
        TStdinCase{"HoldAll",
                   {"hold all " + std::to_string(kHoldMs)},
                   [](LoopbackClient& client) {
                       // The answer to code 16 has to take at least kHoldMs when every code is
                       // held.
                       EXPECT_GE(AnswerMs(client, EditorFrame(16), BuildFrame(1, 0, 16, {})),
                                 kHoldMs);
                   }},
        TStdinCase{"HoldCodes",
                   {"hold 48-62 " + std::to_string(kHoldMs)},
                   [](LoopbackClient& client) {
                       EXPECT_GE(AnswerMs(client, kGain, BuildFrame(1, 0, 52, {})), kHoldMs);
                   }},
        // Held for longer than the test: an answer that comes at all was not held.
        TStdinCase{"HoldCodesLeaveTheOthers",
                   {"hold 48-62 " + std::to_string(kHeldForLongerThanTheTestMs)},
                   [](LoopbackClient& client) {
                       // Code 16 lies outside 48-62, so its answer comes at once despite the long
                       // hold.
                       ASSERT_TRUE(client.Send(EditorFrame(16)));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 16, {}));
                   }},
        TStdinCase{"HoldOff",
                   {"hold all " + std::to_string(kHeldForLongerThanTheTestMs),
                    "hold 52 " + std::to_string(kHeldForLongerThanTheTestMs), "hold off"},
                   [](LoopbackClient& client) {
                       // "hold off" clears both the hold on every code and the hold on 52.
                       ASSERT_TRUE(client.Send(kGain));
                       EXPECT_EQ(client.ReadFrame(5000), BuildFrame(1, 0, 52, {}));
                   }}),
    [](const auto& p) { return std::string(p.param.name); });

// Each bad option line must make the program exit with status 64. No listening or log is involved,
// so the fixture is not used.
TEST(DspSimCommandLine, RefusesWhatItDoesNotKnow) {
    for (const char* bad : {"--tcp nowhere",
                            "--id 0",
                            "--id 255",
                            "--frobnicate",
                            "--byte-gap -1",
                            "--byte-gap",
                            "--hold -1",
                            "--hold-codes 52",
                            "--hold-codes 62-48:100",
                            "--hold-codes 48-256:100",
                            "--hold-codes 48,:100",
                            "--hold-codes :100",
                            "--hold-codes 52:-1",
                            "--lose 52",
                            "--lose 52:0",
                            "--lose 52:1:-1",
                            "--lose x:1",
                            "--lose-quietly 52",
                            "--loss-rate 101",
                            "--loss-rate 5:x",
                            "--stray-start 0",
                            "--junk noise:100",
                            "--junk random",
                            "--junk random:0",
                            "--junk zeros:-5",
                            "--junk random:100:x",
                            "--junk random:100000001"}) {
        // The line runs through the shell, which splits it into words, so "--tcp nowhere" arrives
        // as two arguments. The program's complaint on standard error is thrown away.
        const std::string command = std::string(DSP_SIM_PROGRAM) + " " + bad + " 2>/dev/null";
        int status = std::system(command.c_str());
        // std::system returns the wait status, so the shell has to exit normally with the
        // program's status 64.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64) << bad;
    }
}

}  // namespace
}  // namespace dsp::sim
