#include "tests/realwindow/EditorJourney.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "tests/realwindow/PrivateNetwork.h"

namespace dsp::realwindow {

using namespace std::chrono_literals;

void TEditorJourneyTest::SetUp() {
    TRealWindowTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    if (!NetworkIsPrivate()) {
        GTEST_SKIP() << "the network here is not a private namespace (run the tests through "
                        "./scripts/in-private-network.sh)";
    }
    std::string error;
    ASSERT_TRUE(AddProcessorAddressToLoopback(error)) << error;
    TChildOptions sim;
    sim.args = {DSP_SIM_PROGRAM, "--tcp", std::string(kProcessorAddress) + ":9761", "--log",
                "/dev/stdout"};
    sim.pipeOutput = true;
    int input[2] = {-1, -1};
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    simulatorInput_ = input[1];
    sim.inheritFd = input[0];
    sim.inheritAs = 0;
    const bool started = simulator_.Start(sim, error);
    close(input[0]);
    ASSERT_TRUE(started) << error;
    frames_ = std::make_unique<TLineReader>(simulator_.ReadEnd());
    ASSERT_TRUE(frames_->WaitFor("tcp ", 10s)) << "the simulator does not listen";
}

void TEditorJourneyTest::TearDown() {
    TRealWindowTest::TearDown();
    simulator_.Stop();
    if (simulatorInput_ >= 0) close(simulatorInput_);
    simulatorInput_ = -1;
}

void TEditorJourneyTest::SimulatorCommand(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(write(simulatorInput_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

void TEditorJourneyTest::StartConnectedEditor(const std::vector<std::string>& args,
                                              const std::string& connectTitle) {
    StartApp(DSP_EDITOR_APP, args, kEditorTitle);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(X().WaitForWindow(connectTitle, 20s), 0u) << "no connect dialog";
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow(connectTitle) == 0; }, 30s))
        << "the connect dialog stays";
    Sync();
}

}  // namespace dsp::realwindow
