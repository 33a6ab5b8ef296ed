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
                    ::alarm(5);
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

// Start runs in a child process here too: while it runs, an end of the
// program would end a test program with success. Once it has returned,
// nothing of that is left: a new interpreter comes up, the events served
// then end nothing, and Tcl's exit is what it was before (in a test program
// it fails the run).
TEST(Start, EndsWithSuccessWhenTheLastMainWindowIsDestroyedAndLeavesNoEndBehind) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ::alarm(5);
            int started = 0;
            const int status = tk::start([&] {
                ++started;
                tk::Handle top = tk::createWidgetAt(tk::Kind::Toplevel, ".top");
                tk::exec({"wm", "title", top.path(), "Qob Editor"});
                tk::evalScript("after 50 {destroy .}");
            });
            const int windowsLeft = tk::numMainWindows();
            tk::resetInterp();
            const bool again = tk::initInterp() && tk::numMainWindows() == 1;
            tk::update();
            std::fprintf(stderr, "started %d, status %d, windows left %d, again %d\n", started,
                         status, windowsLeft, again ? 1 : 0);
            tk::exitProgram();
        },
        "^started 1, status 0, windows left 0, again 1\nTcl exit was called");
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
