#pragma once

namespace qob::app {

// Initialises Tcl and Tk, runs the start-up action once and then the event
// loop; gives the process's exit status.
int runEditor();

}  // namespace qob::app
