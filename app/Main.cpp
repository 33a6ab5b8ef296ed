// Program entry: brings up Tcl and Tk, builds the editor's first window and
// runs the event loop until no Tk main window is left.
#include "app/Main.h"

#include "model/ADT.h"
#include "tk/Tk.h"

namespace qob::app {

int runEditor() {
    // A failure that escapes an event handler is written as a debug line and
    // the editor goes on, so that unsaved work is never lost to it.
    tk::setFailureReporter([](const std::string& message) { printDebug(message); });
    return tk::start([] {});
}

}  // namespace qob::app

int main() { return qob::app::runEditor(); }
