#pragma once
// A journey through the editor's own forms (EditorApp.cpp) in a real window, connected to the
// processor simulator on the editor's default address inside the test run's private network
// namespace. The simulator logs each frame it reads on its standard output (frames_) and takes
// the faults to play on its standard input (SimulatorCommand).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/UnitImage.h"
#include "tests/realwindow/ChildProcess.h"
#include "tests/realwindow/LineReader.h"
#include "tests/realwindow/RealWindowTest.h"

namespace dsp::realwindow {

inline constexpr char kEditorTitle[] = "WQJ DSP Processor Editor V1.0";
// The level request the editor polls with once it has read the processor back.
inline constexpr int kLevelRequest = 64;

// A frame the simulator logged reading ("R 10 02 ..." on its standard output): its command code
// and payload; nothing for another line.
struct TSimFrame {
    int code = 0;
    std::vector<int> payload;
};
std::optional<TSimFrame> FrameOf(const std::string& logLine);

// Writes a preset file as the editor writes it, holding the image.
void WritePresetFile(const std::string& path, const UnitImage& image);

class TEditorJourneyTest : public TRealWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A line on the simulator's standard input.
    void SimulatorCommand(const std::string& command);

    // Starts the editor (with the variants EditorApp.cpp names) and waits until it has connected
    // and read the processor back: its connect dialog, under the title of the language it starts
    // in, has come and gone, the level polls that follow the read-back have begun (until then
    // the read-back's progress window may take the keys), and the window manager has made the
    // main window the active one again. Then the editor is told, as the window system tells it
    // late on a busy machine, that the connect dialog it hid took the focus (where the dialog
    // went before the window manager showed it, it left no window to tell of), and a key reaches
    // the main window as its own.
    void StartConnectedEditor(const std::vector<std::string>& args = {},
                              const std::string& connectTitle = "Connect");
    // The same for an editor started already (its main window shows).
    void AwaitTheConnectedEditor(const std::string& connectTitle = "Connect");

    // Starts the editor a second time on the display ("single"): it hands over to the running
    // one and ends, whole, without a window of its own.
    void StartTheEditorAgain();
    // The same, then waits until the window manager has made the running editor's main window
    // the active one; fails the test when it does not.
    void StartTheEditorAgainToItsMainWindow();

    // Whether the first key the application logged among these lines was delivered to the main
    // window as the toolkit's focus window, which the menu bar's keyboard mode (F10) needs: a key
    // delivered while the toolkit names another window or none its focus window reaches the
    // window, but not as the active window's. The lines when it was not.
    ::testing::AssertionResult TheMainWindowTookTheKey(const std::vector<std::string>& taken);

    // What a person presses once a window of the editor's has closed and the main window shows
    // active, with the pointer resting where it is: F10 then Down opens the File menu, Escape
    // twice closes it and leaves the bar, Alt+F opens it again and Escape twice closes it, the
    // Alt+F reaching the main window as the toolkit's focus window; the same after a pause of 3 s,
    // and again after a click into the main window; then File > Open from the keys (Alt+F, O),
    // whose dialog Escape closes (with "menusLogged", an editor started with "menus" logs the
    // choice instead). The requests' mark tells a failure what the editor asked of the display
    // since.
    void ExpectThePersonsKeysToReachTheMainWindow(std::size_t requests, bool menusLogged = false);

    // Waits for the simulator to read a frame with this code; its payload.
    std::optional<std::vector<int>> AwaitFrame(int code);

    // File > Open from the keyboard, or with the mouse (the File title clicked, then Open, where
    // the pointer then rests); the open dialog's window once it shows and takes the keys (0 when
    // it does not show).
    TWindowId ShowTheOpenDialog(bool withTheMouse = false);
    // File > Open from the keyboard, the file's name typed into the dialog; waits until the
    // dialog has gone.
    void ChoosePresetFile(const std::string& path);
    // File > Open as ChoosePresetFile, then waits until the progress window has shown the
    // processor taking the preset and gone (AwaitTheProgressWindow).
    void OpenPresetFile(const std::string& path, const std::string& progressTitle = "Process");
    // Waits until the progress window, under the title of the editor's language, has shown the
    // processor taking a preset and gone, and the main window is active again where the window
    // manager tells.
    void AwaitTheProgressWindow(const std::string& progressTitle = "Process");

    TChildProcess simulator_;
    std::unique_ptr<TLineReader> frames_;

private:
    int simulatorInput_ = -1;
};

}  // namespace dsp::realwindow
