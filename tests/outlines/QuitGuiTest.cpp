// The quit action ends the program: every window goes and the process ends
// with success, also when it is asked for inside a wait that nothing else
// would end. It runs in a child process; a wait that does not end fails the
// test by the alarm's signal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "outlines/Bindings.h"
#include "tk/Tk.h"
#include "tk/Widgets.h"
#include "tk/Window.h"

namespace {

TEST(QuitAction, EndsTheProgramFromInsideANestedWait) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(5);
            tk::start([] {
                tk::Window top = tk::toplevelAt(".top");
                tk::evalScript("bind .top <Destroy> {if {\"%W\" eq \".top\"} {puts stderr {.top went}}}");
                tk::Button quit =
                    tk::button(top, {{"-command", [] { qob::outlines::quitAction(); }}});
                const std::string press = tk::mergeList({quit.path(), "invoke"});
                tk::exec({"after", "idle", tk::mergeList({"after", "idle", press}) + "; vwait ::never"});
            });
            std::fprintf(stderr, "start returned\n");
            std::exit(99);
        },
        testing::ExitedWithCode(0), "^\\.top went\n$");
}

}  // namespace
