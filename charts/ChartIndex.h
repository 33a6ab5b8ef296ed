// The lookups that the chart windows make again and again on a tree that
// does not change between them (the outermost chart of a canvas, a chart by
// name, the sequential chart of a window, the chart in focus), answered from
// an index of one version of the tree instead of a search of the whole tree.
//
// Trees are values: an index belongs to one version (the top node) and is
// dropped when another version is asked about. The first two lookups of a
// kind in one version search the tree; the third gathers the positions of
// that kind (listing the search order first, once per version) and answers
// from them, as do all later ones. So a tree that changes after every lookup
// or two costs no more than the search. Every answer is the one findChart
// gives: the first chart in its order that matches, or nullptr with the same
// failure.
#pragma once

#include <string>

#include "charts/ZevadOduda.h"

namespace qob::charts {

// The first chart drawn on the canvas.
const ZevadOduda* findChartOnCanvas(const ZevadOduda& tree, const Handle& canvas,
                                    std::string* failure);
// The first sequential chart drawn in the toplevel window.
const ZevadOduda* findSeqChartInWindow(const ZevadOduda& tree, const Handle& window,
                                       std::string* failure);
// The first chart of that name.
const ZevadOduda* findNamedChart(const ZevadOduda& tree, const ChartName& name,
                                 std::string* failure);
// The first chart whose window record carries the focus flag.
const ZevadOduda* findFocusChart(const ZevadOduda& tree, std::string* failure);

}  // namespace qob::charts
