// And-composition: the chart in focus composed in parallel with a new, empty
// sequential chart drawn below it in the same window.
#pragma once

#include <string>

#include "model/ADT.h"

namespace qob::chartwindow {

// The failure of every And-composition that does not complete.
inline const std::string kAndCancelled = "QobikWnd: andChart: User cancelled composition.";

// Composes the chart in focus (the Feedback chart around it, when it is the
// inner chart of one) with the new Seq chart newChart, named as the user
// typed chartName: asks for the new chart's default state, draws the And
// outline and the new chart's outline on the canvas in focus, puts
// And(composed chart, new chart) in the composed chart's place in the tree,
// gives the new chart the focus and lets the user place its default state.
// Fails with kAndCancelled; then the canvas, the tree and the focus are as
// they were.
void andChart(const EditorCell& cell, const ZevadOduda& newChart, const std::string& chartName);

}  // namespace qob::chartwindow
