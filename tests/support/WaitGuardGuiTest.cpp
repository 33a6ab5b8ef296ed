// The guard of every GUI test program against waits that no test step ends
// (tests/support/GuiTest.h), on a real modal dialog: it fails the test that
// meets an unanswered dialog within seconds, saying what the dialog shows,
// and ends the wait; it leaves alone a dialog that a test step answers after
// pumping for longer than its limit; and a wait that nothing can end ends
// the test program with a failure instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GuiTest.h"
#include "tests/support/TempDir.h"
#include "tk/Dialog.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

using qobtest::GuiTest;
using Clock = std::chrono::steady_clock;

// A modal dialog over the parent holding the grab: the title "Unanswered",
// a label, an OK button answering "ok"; its close box gives "closed", or
// runs `closeBox` instead when one is given. `during` runs from inside its
// wait, once it is up. Three seconds after the guard's limit, the dialog is
// destroyed.
std::string askUnanswered(const tk::Handle& parent, const tk::Action& closeBox,
                          const std::function<void(const tk::Window&, const tk::Button&)>& during) {
    tk::Modal<std::string> dlg(parent, "closed");
    dlg.grab();
    tk::Window window = dlg.window();
    window.title("Unanswered");
    if (closeBox) window.closeBox(closeBox);
    const tk::Answer<std::string> answer = dlg.answer();
    tk::pack(tk::label(window, {{"-text", "Nobody presses OK"}}), {});
    const tk::Button ok = tk::button(window, {{"-text", "OK"}, {"-command", answer.with("ok")}});
    tk::pack(ok, {});
    qobtest::mapWindow(window.path());
    tk::Widget trigger = tk::frame(window);
    trigger.bind("<<Drive>>", [during, window, ok] { during(window, ok); });
    tk::generateEvent(trigger, "<<Drive>>");
    // Should the guard not end the wait, this does, so that the test fails
    // by its assertions.
    const std::string backstop = tk::eval(
        {"after", qobtest::kWaitLimitMs + 3000, tk::mergeList({"destroy", window.path()})});
    const std::string given = dlg.wait();
    tk::exec({"after", "cancel", backstop});
    return given;
}

long msSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST_F(GuiTest, AnUnansweredDialogFailsTheTestWithinSecondsAndItsWaitEnds) {
    struct Case {
        const char* what;
        bool closeBoxWorks;
        bool fromPump;  // asked from a handler that a pump of the test runs
        long endsAfterMs;
    };
    const Case cases[] = {
        {"asked by the test", true, false, qobtest::kWaitLimitMs},
        {"asked from a pump", true, true, qobtest::kWaitLimitMs},
        // Destroyed a second after its close box did nothing.
        {"whose close box does nothing", false, false, qobtest::kWaitLimitMs + 1000},
    };
    for (const Case& c : cases) {
        tk::Window parent = tk::toplevel(tk::rootWindow());
        qobtest::mapWindow(parent.path());
        std::string got, dialog;
        const auto ask = [&] {
            got = askUnanswered(parent, c.closeBoxWorks ? tk::Action() : [] {},
                                [&dialog](const tk::Window& w, const tk::Button&) { dialog = w.path(); });
        };
        tk::Widget trigger = tk::frame(parent);
        tk::exec({"winfo", "id", trigger.path()});
        trigger.bind("<<Ask>>", ask);

        ::testing::TestPartResultArray failures;
        const Clock::time_point start = Clock::now();
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            if (c.fromPump) {
                tk::exec({"event", "generate", trigger.path(), "<<Ask>>", "-when", "tail"});
                qobtest::pump();
            } else {
                ask();
            }
        }
        const long took = msSince(start);
        EXPECT_GE(took, c.endsAfterMs) << c.what;
        EXPECT_LT(took, c.endsAfterMs + 1500) << c.what;
        ASSERT_EQ(failures.size(), 1) << c.what;
        const std::string message = failures.GetTestPartResult(0).message();
        const std::string start1 = "Failed\nA wait no test step ended: the event loop ran for ";
        const std::string end = " ms outside the test's own pumps, with the grab on " + dialog +
                                ", in front " + dialog +
                                " \"Unanswered\", Labels: \"Nobody presses OK\", Buttons: "
                                "\"OK\"; the guard closes it with its close box";
        EXPECT_EQ(message.substr(0, start1.size()), start1) << c.what;
        EXPECT_TRUE(message.size() > end.size() &&
                    message.substr(message.size() - end.size()) == end)
            << c.what << ": " << message;
        // The close box gave the default answer, or the dialog went.
        EXPECT_EQ(got, "closed") << c.what;
        EXPECT_EQ(tk::grabCurrent(), "") << c.what;
        EXPECT_EQ(tk::Widget(parent).children(), std::vector<std::string>{trigger.path()}) << c.what;
        parent.destroy();
    }
}

TEST_F(GuiTest, ADialogAnsweredByAStepThatPumpedLongerThanTheLimitIsLeftAlone) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    const Clock::time_point start = Clock::now();
    const std::string got = askUnanswered(parent, nullptr, [](const tk::Window&, const tk::Button& ok) {
        EXPECT_FALSE(qobtest::pumpUntil([] { return false; }, qobtest::kWaitLimitMs + 1000));
        ok.invoke();
    });
    EXPECT_EQ(got, "ok");
    EXPECT_GE(msSince(start), qobtest::kWaitLimitMs + 1000);
}

// The close box the guard presses opens a wait of its own, as an unsaved
// chart's close box asks first (with no pump of the test's own): the guard
// goes on, destroys that second dialog a second later, and then every
// window, so that both waits end.
TEST_F(GuiTest, AWaitThatTheGuardsCloseBoxOpensIsEndedToo) {
    tk::Window parent = tk::toplevel(tk::rootWindow());
    qobtest::mapWindow(parent.path());
    std::string outer = "unasked", inner = "unasked";
    const Clock::time_point start = Clock::now();
    const auto askAgain = [parent, &inner] {
        tk::Modal<std::string> dlg(parent, "closed");
        dlg.grab();
        dlg.window().title("Asked Again");
        // Should the guard not end this wait, this does, long after it
        // would have.
        const std::string backstop =
            tk::eval({"after", qobtest::kWaitLimitMs + 5000,
                      tk::mergeList({"destroy", dlg.window().path()})});
        inner = dlg.wait();
        tk::exec({"after", "cancel", backstop});
    };
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        outer = askUnanswered(parent, askAgain, [](const tk::Window&, const tk::Button&) {});
    }
    const long took = msSince(start);
    // The limit, a second before the second dialog is destroyed, a second
    // before every window is.
    EXPECT_GE(took, qobtest::kWaitLimitMs + 2000);
    EXPECT_LT(took, qobtest::kWaitLimitMs + 3500);
    EXPECT_EQ(inner, "closed");
    EXPECT_EQ(outer, "closed");
    ASSERT_GE(failures.size(), 2);
    const std::string first = failures.GetTestPartResult(0).message();
    const std::string second = failures.GetTestPartResult(1).message();
    EXPECT_NE(first.find("\"Unanswered\""), std::string::npos) << first;
    EXPECT_NE(first.find("the guard closes it with its close box"), std::string::npos) << first;
    EXPECT_NE(second.find("\"Asked Again\""), std::string::npos) << second;
    EXPECT_NE(second.find("the guard destroys it"), std::string::npos) << second;
    EXPECT_EQ(tk::grabCurrent(), "");
}

// Run alone in a program of its own by the test below: the guard ends it.
TEST_F(GuiTest, DISABLED_WaitForAVariableNothingSets) {
    tk::exec({"vwait", "::qobtestNeverSet"});
    ADD_FAILURE() << "the wait ended";
}

TEST_F(GuiTest, AWaitNothingCanEndEndsTheTestProgramWithAFailure) {
    const qobtest::TempDir dir;
    const std::string errors = dir.file("stderr");
    const std::string test = "GuiTest.DISABLED_WaitForAVariableNothingSets";
    const std::string filter = "--gtest_filter=" + test;
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open("/dev/null", O_WRONLY);
        if (err < 0 || out < 0 || ::dup2(err, 2) < 0 || ::dup2(out, 1) < 0) ::_exit(126);
        ::execl("/proc/self/exe", "test", filter.c_str(), "--gtest_also_run_disabled_tests",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The limit, three seconds of escalation, and room for the start.
    const long limitMs = qobtest::kWaitLimitMs + 3000 + 5000;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && msSince(start) < limitMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the program still ran after " << limitMs << " ms";
    }
    EXPECT_GE(msSince(start), qobtest::kWaitLimitMs + 3000);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = qobtest::readFile(errors);
    EXPECT_NE(said.find("[  FAILED  ] " + test +
                        ": a wait went on after every window was closed (no grab and no window "
                        "shown); the test program ends\n"),
              std::string::npos)
        << said;
}

}  // namespace
