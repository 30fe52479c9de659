// The application of the main window's journeys: the program's own forms, made in the program's
// order under the program's title, on the display the test gives (at the scale it chooses). The
// connect scan leaves the machine's serial ports alone, and the test's private network has no
// processor: the editor shows its default image.

#include <string>

#include "app/ProgramForms.h"
#include "dialogs/FRs232Code.h"
#include "framework/os/SerialPortList.h"
#include "framework/runtime/Application.h"
#include "mainwindow/FMain.h"
#include "mainwindow/SharedConstants.h"
#include "tests/realwindow/JourneyApp.h"

int main(int argc, char** argv) {
    return dsp::journey::Run(argc, argv, [] {
        dsp::SetSerialDeviceScan(false);
        dsp::Application->SetTitle(std::string(dsp::AppTitle) + " " + std::string(dsp::AppVersion));
        dsp::CreateProgramForms();
        dsp::journey::Watch(*dsp::fmMain);
        dsp::journey::Watch(*dsp::fmRs232CodeEnglish);
    });
}
