// Encapsulated PostScript export of the canvas of the chart window in focus.
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::app {

// The definition of the Tcl procedure printPostscript {can fn x y w h}: has
// the canvas write the region to the file, with every "Helvetica" text
// printed in Helvetica at 12 points.
extern const std::string printPostscriptProc;

// Asks for the ".eps" file (proposing the name of the sequential chart shown
// in the window in focus), colours every outline for printing and writes the
// region of everything on the canvas in focus to a new file, which then
// replaces the chosen one. Fails, with the chosen file untouched and no new
// file left behind, when no chart has the focus, no file can be created
// there, or the canvas does not write it; a failure once the file is chosen
// is a FileFailure (FileStep::Export) naming it. A cancelled dialog does
// nothing.
void chartToPS(const EditorCell& cell);

}  // namespace qob::app
