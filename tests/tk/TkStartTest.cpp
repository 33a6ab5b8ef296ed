// The layer's start: runs the start-up action once, then the event loop
// until no main window is left, and gives a success status; while it runs,
// the program ends where it is asked to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// While start runs, the main window's destruction and Tcl's exit end the
// process from inside a nested wait that nothing would end: a vwait, a
// tkwait, or Tk's own file dialog used a second time (after its first use
// no longer ends its wait when its window is destroyed). The windows go
// first. Each case runs in a child process; a wait that does not end fails
// the case by the alarm's signal.
TEST(Start, TheMainWindowDestroyedOrExitEndsTheProcessFromANestedWait) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Wait {
        const char* what;
        const char* script;  // waits; runs the end (%END%) once waiting
    } waits[] = {
        {"vwait", "after idle {%END%}; vwait ::never"},
        {"tkwait variable", "after idle {%END%}; tkwait variable ::never"},
        {"a file dialog used before",
         "whenShown {.__tk_filedialog.contents.f2.cancel invoke}; tk_getSaveFile;"
         " whenShown {%END%}; tk_getSaveFile"},
    };
    struct End {
        const char* script;
        int status;
    } ends[] = {{"destroy .", 0}, {"exit 3", 3}};
    for (const Wait& wait : waits) {
        for (const End& end : ends) {
            std::string script = wait.script;
            for (size_t at; (at = script.find("%END%")) != std::string::npos;) {
                script.replace(at, 5, end.script);
            }
            EXPECT_EXIT(
                {
                    ::alarm(10);
                    tk::start([&] {
                        tk::Handle top = tk::createWidgetAt(tk::Kind::Toplevel, ".top");
                        tk::evalScript("bind .top <Destroy> {puts stderr {.top went}}");
                        tk::evalScript(
                            "proc whenShown {script} {\n"
                            "  if {[winfo exists .__tk_filedialog] && [winfo ismapped .__tk_filedialog]} {\n"
                            "    after idle $script\n"
                            "  } else {\n"
                            "    after 10 [list whenShown $script]\n"
                            "  }\n"
                            "}");
                        tk::exec({"after", "idle", script + "; puts stderr {the wait ended}"});
                    });
                    std::fprintf(stderr, "start returned\n");
                    std::exit(99);
                },
                testing::ExitedWithCode(end.status), "^\\.top went\n$")
                << wait.what << ", " << end.script;
        }
    }
}

// Once start has returned, neither is left behind: a pending end does not
// come with the next events served, and Tcl's exit is what it was before (in
// a test program it fails the run).
TEST(Start, AfterItReturnsExitIsAsBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ::alarm(10);
            tk::start([] {
                tk::createWidgetAt(tk::Kind::Toplevel, ".top");
                tk::evalScript("after idle {destroy .}");
            });
            tk::resetInterp();
            tk::initInterp();
            tk::update();
            std::fprintf(stderr, "served\n");
            tk::exitProgram();
        },
        "served\n.*Tcl exit was called");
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
