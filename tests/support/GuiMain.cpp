// Entry point of every GUI test program: brings up Tcl and Tk on the display
// (Xvfb when run by the test command), makes a Tcl exit fail the run, then
// runs the tests.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!tk::initInterp()) {
        std::cerr << "GUI tests need a display: run them through the test command" << std::endl;
        return 1;
    }
    tk::failOnExit();
    qobtest::installWaitGuard();
    tk::exec({"wm", "withdraw", "."});
    return RUN_ALL_TESTS();
}
