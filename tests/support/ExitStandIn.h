// Tcl's exit replaced by an action of the test's while the object lives.
// The editor quits through Tcl's exit (tk::exitProgram), which would end a
// test program (GuiMain makes it fail the run instead); a test puts its own
// action there, counting quits for example, and keeps its process and its
// windows. The action is the command of a button that is never shown (a C++
// command of the Tk layer belongs to a widget), which exit invokes: a test
// that destroys every child of "." lets this object go first.
#pragma once

#include <string>
#include <utility>

#include "tk/Tk.h"
#include "tk/Widgets.h"

namespace qobtest {

class ExitStandIn {
public:
    explicit ExitStandIn(tk::Action action)
        : button_(tk::button(tk::rootWindow(), {{"-command", std::move(action)}})),
          realExit_("qobtestRealExit" + button_.path()) {
        tk::exec({"rename", "exit", realExit_});
        tk::exec({"proc", "exit", "args", tk::mergeList({button_.path(), "invoke"})});
    }
    ~ExitStandIn() {
        tk::tryEval({"rename", "exit", ""});
        tk::tryEval({"rename", realExit_, "exit"});
        tk::tryEval({"destroy", button_.path()});
    }
    ExitStandIn(const ExitStandIn&) = delete;
    ExitStandIn& operator=(const ExitStandIn&) = delete;

private:
    tk::Button button_;
    std::string realExit_;
};

}  // namespace qobtest
