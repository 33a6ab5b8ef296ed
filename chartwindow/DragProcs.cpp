#include "chartwindow/DragProcs.h"

#include <cstdlib>
#include <string>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Widgets.h"

namespace qob::chartwindow {

namespace {

// The procedures, each one "proc" command. They receive the pointer's window
// coordinates and the canvas path as separate words and convert the
// coordinates to canvas coordinates before using them. A state's items are
// found by the one tag "movewith" followed by the state's name, where the
// name is itself one of the tags of the item under the pointer; a tag that
// merely contains "movewith" (a chart or state named "movewithA") is not
// taken for it. A press that finds no such tag (the item under the pointer
// went, or carries none) raises nothing but still records the pointer.
// The press records the ids of the items it will drag ("dragItems"): the
// item under the pointer stays the same while the button is held, and each
// motion then moves those items by id instead of searching every item of
// the canvas for the tag.
const char* const kDropNewState =
    "proc dropNewState {c ns} {\n"
    "    $c addtag \"state\" withtag \"$ns\"\n"
    "    $c dtag \"$ns\" \"newstate\"\n"
    "    $c itemconfig \"text$ns\" -fill Black\n"
    "    $c bind \"oval$ns\" <1> \"\"\n"
    "    $c bind \"text$ns\" <1> \"\"\n"
    "}\n";

const char* const kDragNewState =
    "proc dragNewState {x y c} {\n"
    "      global lastX lastY\n"
    "      set x [$c canvasx $x]\n"
    "      set y [$c canvasy $y]\n"
    "      catch [$c move \"newstate\" [expr $x-$lastX] [expr $y-$lastY]]\n"
    "      set lastX $x\n"
    "      set lastY $y\n"
    "}\n";

const char* const kStartDragState =
    "proc startDragState {x y c} {\n"
    "      global dragItems\n"
    "      set dragItems {}\n"
    "      set tags [$c gettags current]\n"
    "      foreach i $tags {\n"
    "          if {[lsearch -exact $tags \"movewith$i\"] != -1} {\n"
    "              set t \"movewith$i\"\n"
    "              lappend dragItems {*}[$c find withtag $t]\n"
    "          }\n"
    "      }\n"
    "      catch {$c raise $t all}\n"
    "      global lastX lastY\n"
    "      set lastX [$c canvasx $x]\n"
    "      set lastY [$c canvasy $y]\n"
    "}\n";

const char* const kDragState =
    "proc dragState {x y c} {\n"
    "      global lastX lastY dragItems\n"
    "      set x [$c canvasx $x]\n"
    "      set y [$c canvasy $y]\n"
    "      foreach i $dragItems {$c move $i [expr {$x-$lastX}] [expr {$y-$lastY}]}\n"
    "      set lastX $x\n"
    "      set lastY $y\n"
    "}\n";

const char* const kStartDragChart =
    "proc startDragChart {x y c} {\n"
    "      global lastX lastY\n"
    "      set lastX [$c canvasx $x]\n"
    "      set lastY [$c canvasy $y]\n"
    "}\n";

const char* const kDragChart =
    "proc dragChart  {x y c} {\n"
    "      global lastX lastY\n"
    "      set x [$c canvasx $x] \n"
    "      set y [$c canvasy $y]\n"
    "      $c move all [expr $x-$lastX] [expr $y-$lastY]\n"
    "      set lastX $x\n"
    "      set lastY $y\n"
    "}\n";

const char* const kEnterCanvas =
    "proc enterCanvas {x y c} {\n"
    "      global lastX lastY\n"
    "      set x [$c canvasx $x]\n"
    "      set y [$c canvasy $y]\n"
    "      set coords [$c coords \"newstate\"]\n"
    "      catch [set xl [lindex $coords 0]]\n"
    "      catch [set yt [lindex $coords 1]]\n"
    "      catch [set xr [lindex $coords 2]]\n"
    "      catch [set yb [lindex $coords 3]]\n"
    "      if { $xl != \"\" } { catch [set adjx [expr ($x-(($xr + $xl) / 2))]]\n"
    "      catch [set adjy [expr ($y-(($yt + $yb) / 2))]]\n"
    "      catch [$c move \"newstate\" $adjx $adjy] }\n"
    "      set lastX $x\n"
    "      set lastY $y\n"
    "}\n";

}  // namespace

void defTclProcs() {
    for (const char* proc : {kDropNewState, kDragNewState, kStartDragState, kDragState,
                             kStartDragChart, kDragChart, kEnterCanvas}) {
        tk::defineProc(proc);
    }
    // A motion can reach dragNewState before any Enter has run (a new state
    // made while the pointer is already over the canvas).
    tk::setVar("lastX", "0");
    tk::setVar("lastY", "0");
    tk::setVar("dragItems", "");
}

Box stateBoxFromText(int yc, int xl, int xr) {
    const int w = std::abs(xr - xl);
    const int h = outlines::stateheight / 2;
    if (w + 20 < outlines::statewidth) {
        const int d = (outlines::statewidth - w) / 2;
        return {xl - d, yc - h, xr + d, yc + h};
    }
    return {xl - 10, yc - h, xr + 10, yc + h};
}

void popupState(const EditorCell&, const Handle&, const Handle& menu, const Point& at) {
    tk::Menu(menu).popup(at.x, at.y);
}

void focusAndPopupState(const EditorCell& cell, const Handle& canvas, const Handle& menu,
                        const State& s, const Point& at) {
    charts::focusState(cell, [&] { return charts::updateS(cell, s); });
    const ZevadOduda chart = charts::getSeqZevadOdudawithState(cell, charts::updateS(cell, s));
    charts::changeFocusZevadOduda(cell, charts::getChartName(chart));
    outlines::redrawCanvas(cell, canvas);
    popupState(cell, canvas, menu, at);
}

}  // namespace qob::chartwindow
