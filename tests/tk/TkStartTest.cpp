// The layer's start: runs the start-up action once, then the event loop
// until no main window is left, and gives a success status.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempDir.h"
#include "tk/Tk.h"

namespace {

TEST(Start, EndsWithSuccessWhenTheLastMainWindowIsDestroyed) {
    int started = 0;
    int status = tk::start([&] {
        ++started;
        tk::Handle top = tk::createWidgetAt(tk::Kind::Toplevel, ".top");
        tk::exec({"wm", "title", top.path(), "Qob Editor"});
        tk::evalScript("after 50 {destroy .}");
    });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tk::numMainWindows(), 0);

    // A new interpreter can be brought up afterwards.
    tk::resetInterp();
    ASSERT_TRUE(tk::initInterp());
    EXPECT_EQ(tk::numMainWindows(), 1);
}

TEST(Start, ProgramWithoutADisplayStopsWithInitializationError) {
    qobtest::TempDir dir;
    std::string errFile = dir.file("stderr");
    std::string command = std::string("env -u DISPLAY '") + QOB_BINARY + "' >/dev/null 2>'" + errFile + "'";
    int raw = std::system(command.c_str());
    ASSERT_NE(raw, -1);
    EXPECT_NE(WEXITSTATUS(raw), 0);
    std::string err = qobtest::readFile(errFile);
    EXPECT_NE(err.find("initialization error"), std::string::npos) << err;
}

}  // namespace
