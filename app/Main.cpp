// Program entry: brings up Tcl and Tk, builds the control panel and runs the
// event loop until no Tk main window is left.
#include "app/Main.h"

#include <csignal>

#include "app/CtrPanel.h"
#include "tk/Tk.h"

namespace qob::app {

int runEditor() {
    // A write beyond the process's file-size limit must fail like any other
    // failed write (the save or export reports it and keeps the old file),
    // not end the editor with SIGXFSZ and the unsaved chart with it.
    std::signal(SIGXFSZ, SIG_IGN);
    // A failure that escapes an event handler is written as a "Debug: " line
    // by the Tk layer and the editor goes on.
    return tk::start(ctrWnd);
}

}  // namespace qob::app

int main() { return qob::app::runEditor(); }
