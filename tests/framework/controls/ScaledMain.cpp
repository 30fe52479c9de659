// The main of the tests at a fractional scale: the headless platform at 96 dpi with the toolkit
// scaling every window by 1.5, as a desktop set to 150 % does.

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/runtime/Application.h"
#include "tests/support/DialogGuard.h"
#include "tests/support/UnexpectedExceptions.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", "1.5", 1);
    setenv("QT_FONT_DPI", "96", 0);
    dsp::TApplication application;
    application.Initialize();
    dsp::test::FailOnUnexpectedExceptions();
    dsp::test::FailOnUnexpectedDialogs();
    return RUN_ALL_TESTS();
}
