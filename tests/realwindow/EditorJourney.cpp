#include "tests/realwindow/EditorJourney.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/UnitFiles.h"
#include "tests/realwindow/PrivateNetwork.h"

namespace dsp::realwindow {

using namespace std::chrono_literals;

std::optional<TSimFrame> FrameOf(const std::string& logLine) {
    std::istringstream words(logLine);
    std::string direction;
    words >> direction;
    if (direction != "R") return std::nullopt;
    std::vector<int> bytes;
    for (std::string hex; words >> hex;) bytes.push_back(std::stoi(hex, nullptr, 16));
    // DLE STX, sender, receiver, length, code, payload, DLE ETX, check.
    if (bytes.size() < 9) return std::nullopt;
    return TSimFrame{bytes[5], std::vector<int>(bytes.begin() + 6, bytes.end() - 3)};
}

void WritePresetFile(const std::string& path, const UnitImage& image) {
    std::vector<std::uint8_t> bytes(FileHeader.begin(), FileHeader.end());
    const auto body = image.Bytes().subspan(PresetBodyStart, PresetBodySize);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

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
    AwaitTheConnectedEditor(connectTitle);
}

void TEditorJourneyTest::AwaitTheConnectedEditor(const std::string& connectTitle) {
    ASSERT_TRUE(App().WaitForLine("fmNetwork OnShow", 0, 20s)) << "no connect dialog";
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow(connectTitle) == 0; }, 30s))
        << "the connect dialog stays";
    ASSERT_TRUE(AwaitFrame(kLevelRequest).has_value()) << "the read-back does not end";
    // The read-back's progress window has gone and the window manager has made the main window
    // active again: a key typed before that goes elsewhere. twm does not tell.
    ASSERT_TRUE(X().WaitUntil([&] {
        return !X().TellsActiveWindow() || X().ActiveWindow() == MainWindow();
    })) << "the main window does not become active again; the active window is \""
        << X().Title(X().ActiveWindow()) << "\", the keys go to " << X().KeyboardFocusText();
    // Then the word that the connect dialog took the focus, as it comes on a busy machine after
    // the dialog has gone. A dialog that went before the window manager showed it (the processor
    // answered at once) left no window behind, and no word of it can come.
    if (const TWindowId connect = X().FindAnyWindow(connectTitle); connect != 0) {
        X().SendFocusIn(connect);
    }
    Sync();
    // Either way the keys reach the main window, as its own: a Shift, which does nothing there.
    const std::size_t mark = Mark();
    X().Key("Shift_L");
    Sync();
    ASSERT_TRUE(TheMainWindowTookTheKey(LogSince(mark)))
        << "the keys go to " << X().KeyboardFocusText();
}

::testing::AssertionResult TEditorJourneyTest::TheMainWindowTookTheKey(
    const std::vector<std::string>& taken) {
    const auto key = std::find_if(taken.begin(), taken.end(),
                                  [](const std::string& line) { return line.starts_with("key "); });
    const std::string main = "\"" + std::string(kEditorTitle) + "\"";
    if (key != taken.end() && key->ends_with(" to " + main + ", toolkit focus " + main)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the main window does not have the keys as its own: "
                                         << ::testing::PrintToString(taken);
}

void TEditorJourneyTest::ExpectThePersonsKeysToReachTheMainWindow(std::size_t requests,
                                                                  bool menusLogged) {
    const auto press = [&](const std::vector<std::string>& chords) {
        for (const std::string& chord : chords) {
            X().Key(chord);
            Sync();
        }
    };
    const auto where = [&] {
        return "; the keys go to " + X().KeyboardFocusText() + ", the editor asked " +
               ::testing::PrintToString(X().RequestsSince(requests));
    };
    // The keys open a menu of the editor's over what showed on top before (fluxbox keeps windows
    // of its own there): its window, once it shows; 0 when none does.
    const auto menuFrom = [&](const std::vector<std::string>& chords) {
        const TWindowId before = X().TopPopup();
        press(chords);
        TWindowId menu = 0;
        X().WaitUntil([&] {
            const TWindowId top = X().TopPopup();
            if (top != 0 && top != before) menu = top;
            return menu != 0;
        });
        return menu;
    };
    const auto closes = [&](TWindowId menu) {
        press({"Escape", "Escape"});
        EXPECT_TRUE(X().WaitUntil([&] { return X().TopPopup() != menu; })) << "the menu stays";
    };
    const auto menuKeys = [&](const char* when) {
        SCOPED_TRACE(when);
        TWindowId menu = menuFrom({"F10", "Down"});
        EXPECT_NE(menu, 0u) << "F10 and Down open no menu" << where();
        closes(menu);
        const std::size_t mark = Mark();
        menu = menuFrom({"alt+f"});
        EXPECT_NE(menu, 0u) << "Alt+F opens no menu" << where();
        EXPECT_TRUE(TheMainWindowTookTheKey(LogSince(mark)));
        closes(menu);
    };
    // The person waits until the main window shows active where the window manager tells:
    // keys typed before it has handled the editor's request go to no window of the editor's.
    EXPECT_TRUE(X().WaitUntil([&] {
        return !X().TellsActiveWindow() || X().ActiveWindow() == MainWindow();
    })) << "the main window does not become active; the active window is \""
        << X().Title(X().ActiveWindow()) << "\"" << where();
    Sync();
    menuKeys("at once");
    // The person's pause: what the toolkit does on its own meanwhile (a focus it gives up a while
    // after the window system's word) must leave the keys where they are.
    std::this_thread::sleep_for(3s);
    menuKeys("3 s later");
    ClickControl("lPreset");
    Sync();
    menuKeys("after a click into the main window");
    const std::size_t mark = Mark();
    press({"alt+f", "o"});
    if (menusLogged) {
        EXPECT_TRUE(Logged(mark, "menu Open")) << "Alt+F and O choose no File > Open" << where();
        return;
    }
    EXPECT_NE(X().WaitForWindow("Open"), 0u) << "Alt+F and O open no open dialog" << where();
    press({"Escape"});
    EXPECT_TRUE(X().WaitUntil([&] { return X().FindWindow("Open") == 0; }))
        << "Escape does not close the open dialog";
}

void TEditorJourneyTest::StartTheEditorAgain() {
    TJourneyProcess later;
    std::string error;
    ASSERT_TRUE(
        later.Start(DSP_EDITOR_APP, {"single"}, X().DisplayName(), X().RuntimeFolder(), error))
        << error;
    EXPECT_EQ(later.WaitForExit(20s), 0);
}

void TEditorJourneyTest::StartTheEditorAgainToItsMainWindow() {
    StartTheEditorAgain();
    ASSERT_FALSE(HasFatalFailure());
    Sync();
    ASSERT_TRUE(X().SyncWindowManager());
    ASSERT_TRUE(X().WaitUntil([&] { return X().ActiveWindow() == MainWindow(); }))
        << "the active window is \"" << X().Title(X().ActiveWindow()) << "\"";
}

std::optional<std::vector<int>> TEditorJourneyTest::AwaitFrame(int code) {
    // The level polls keep the simulator talking: the wait has a limit of its own.
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < limit) {
        const auto line = frames_->Next(1s);
        if (!line) continue;
        if (const auto frame = FrameOf(*line); frame && frame->code == code) {
            return frame->payload;
        }
    }
    return std::nullopt;
}

TWindowId TEditorJourneyTest::ShowTheOpenDialog(bool withTheMouse) {
    if (withTheMouse) {
        // File is the menu bar's first title; Open the first item of its menu, once the menu
        // shows where it stays. A lone click: fluxbox takes two quick presses for a double click.
        const TScreenRect client = X().ClientRect(MainWindow());
        X().ClickAlone(client.x + 12, client.y + 9);
        if (!X().WaitUntil([&] { return X().TopPopup() != 0; })) {
            ADD_FAILURE() << "a click on File opens no menu";
            return 0;
        }
        Sync();
        const TScreenRect menu = X().ClientRect(X().TopPopup());
        X().Click(menu.x + 24, menu.y + 12);
    } else {
        X().Key("F10");
        X().Key("Return");
        Sync();
        X().Key("Return");
    }
    const TWindowId dialog = X().WaitForWindow("Open");
    if (dialog == 0) return 0;
    // The toolkit focuses the dialog once it has seen it mapped (twm gives it no focus), and a
    // window manager that tells makes it active: keys typed before go to the main window.
    Sync();
    EXPECT_TRUE(X().WaitUntil([&] {
        return !X().TellsActiveWindow() || X().ActiveWindow() == dialog;
    })) << "the open dialog does not become active; the active window is \""
        << X().Title(X().ActiveWindow()) << "\"";
    return dialog;
}

void TEditorJourneyTest::ChoosePresetFile(const std::string& path) {
    ASSERT_NE(ShowTheOpenDialog(), 0u) << "File > Open shows no open dialog";
    X().Type(path);
    X().Key("Return");
    ASSERT_TRUE(X().WaitUntil([&] { return X().FindWindow("Open") == 0; }))
        << "the open dialog stays";
}

void TEditorJourneyTest::OpenPresetFile(const std::string& path, const std::string& progressTitle) {
    ChoosePresetFile(path);
    ASSERT_FALSE(HasFatalFailure());
    AwaitTheProgressWindow(progressTitle);
}

void TEditorJourneyTest::AwaitTheProgressWindow(const std::string& progressTitle) {
    // The progress window shows while the processor takes the preset: once the window manager
    // has seen it come, it must go again.
    Sync();
    Sync();
    ASSERT_TRUE(X().WaitUntil(
        [&] {
            return X().FindWindow(progressTitle) == 0 &&
                   (!X().TellsActiveWindow() || X().ActiveWindow() == MainWindow());
        },
        20s))
        << "the progress window stays";
    Sync();
}

}  // namespace dsp::realwindow
