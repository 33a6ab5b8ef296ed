// The local-variables text of a sequential chart and the fed-back signal
// list of a Feedback chart: editing and showing them, and their popup menus
// ("Edit", "Delete") on mouse button 3. The menus act on the chart whose
// text was clicked; the editor has one menu of each kind for all texts
// (outlines/SharedMenus.h).
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::chartwindow {

// The local-variables text of a chart whose variables have the text form
// `declarations`: "" when there are none, else the form in square brackets.
std::string localVarsText(const std::string& declarations);

// Asks for the local variables of the sequential chart in focus (a
// decomposition's master), stores them and shows the answer in its
// local-variables text. A cancelled dialog changes nothing. Fails before the
// dialog opens when no chart, or an And or Feedback chart, is in focus.
void addLocalVars(const EditorCell& cell);
// The "Edit" entry of the local-variables menu: addLocalVars.
void editLV(const EditorCell& cell, const Handle& window);
// Asks for the local variables of the sequential chart (whose text was
// clicked), stores them and shows them, whichever chart is in focus.
void editLocalVarsOf(const EditorCell& cell, const ZevadOduda& chart);

// Shows the stored local variables of the sequential chart in its
// local-variables text and gives the text its menu.
void redrawLVars(const EditorCell& cell, const ZevadOduda& chart);

// Gives a local-variables text item on the canvas its menu, posted for the
// item and the window in focus now: "Edit" and "Delete" act on the chart the
// text belongs to.
// Fails with "Bindings: lvarBindings: " + the caught failure's full text.
void lvarBindings(const EditorCell& cell, const Handle& canvas, const Handle& item);

// Gives a feedback text item on the canvas its menu, posted for the item and
// the window in focus now: "Edit" asks for a new signal list for the
// Feedback chart the text belongs to, "Delete" undoes that Feedback composition and recolours every
// outline by focus. Fails with
// "Bindings: feedbackListBindings: " + the caught failure's full text.
void feedbackListBindings(const EditorCell& cell, const Handle& canvas, const Handle& item);

// The sequential chart whose local-variables text is the item, and the
// Feedback chart whose signal text is the item; fail when there is none.
ZevadOduda chartWithLocalVarsText(const EditorCell& cell, const Handle& item);
ZevadOduda feedbackChartWithText(const EditorCell& cell, const Handle& item);

}  // namespace qob::chartwindow
