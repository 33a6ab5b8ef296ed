/*
 * Computes where chart windows go, builds the window of a new sequential chart, and moves the
 * chart focus when a chart window regains the keyboard focus. chartWindow asks for the default
 * state's name before anything is built and registers the toplevel with an EditRollback at once,
 * so any later failure destroys it; the default state is drawn by a one-shot Expose handler. Focus
 * changes go through makeFirstStateCurrent, which moves the state focus before the chart focus
 * changes and the canvas is redrawn. A process-wide counter lets FocusInPause silence the FocusIn
 * handler of every chart window.
 */
#include "chartwindow/ChartWindow.h"

#include <cstdlib>
#include <optional>
#include <regex>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "charts/SyntaxCheck.h"
#include "chartwindow/EditSupport.h"
#include "chartwindow/NewState.h"
#include "chartwindow/WindowBindings.h"
#include "dialogs/QueryDialogs.h"
#include "outlines/Bindings.h"
#include "outlines/ChartBounds.h"
#include "tk/Canvas.h"
#include "tk/Window.h"

namespace qob::chartwindow {

namespace {

// Placement of a new chart window.
constexpr int kScreenMargin = 50;
constexpr Point kOffScreenPosition{50, 50};
constexpr Point kUnplacedParentPosition{200, 100};
constexpr Point kFirstWindowOffset{100, -50};
constexpr Point kSubWindowOffset{50, 40};

// Base-10 strtol: "-20" reads -20, and a text with no leading digits reads 0.
int readInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Whether a 500 x 400 window 50 pixels beyond (x, y) stays on the screen.
bool fitsBeyond(int x, int y, int screenWidth, int screenHeight) {
    // Example on a 1280 x 1024 screen: x = 800 leaves 1280 - 800 - 50 = 430, under the width of
    // 500, so the window does not fit.
    return screenWidth - x - kScreenMargin >= outlines::wndwidth &&
           screenHeight - y - kScreenMargin >= outlines::wndheight;
}

// Arms the drawing of the default state for the window's first exposure: the
// drawing handler, then an additional handler that removes it, so later
// exposures draw nothing.
void armDefaultState(const EditorCell& cell, const tk::Window& window, const tk::Canvas& canvas,
                     const ChartName& name, const std::string& stateName) {
    const tk::SharedTag::Member onWindow = outlines::chartWindowTag()(window);
    tk::Undo draw = onWindow.bind("<Expose>", [cell, canvas, name, stateName] {
        reportFailures([&] { addDefaultState(cell, canvas, name, stateName); });
    });
    // The added handler runs after the drawing one on the same event and undoes its binding, so
    // only the first exposure draws the default state.
    onWindow.bind("<Expose>", [draw] { draw(); }, true);
}

}  // namespace

Point newWindowPosition(const std::string& rootX, const std::string& rootY, int screenWidth,
                        int screenHeight, bool firstWindow) {
    const int rx = readInt(rootX);
    const int ry = readInt(rootY);
    // The fit test comes first: on a 1280 x 1024 screen rootX "900" gives (50, 50); rootX "0",
    // rootY "120" gives (200, 100); rootX "300", rootY "200" as a first window gives (400, 150).
    if (!fitsBeyond(rx, ry, screenWidth, screenHeight)) return kOffScreenPosition;
    if (rootX == "0" || rootY == "0") return kUnplacedParentPosition;
    const Point offset = firstWindow ? kFirstWindowOffset : kSubWindowOffset;
    return Point{rx + offset.x, ry + offset.y};
}

Point rebuiltSubWindowPosition(const Point& parent, int screenWidth, int screenHeight) {
    if (!fitsBeyond(parent.x, parent.y, screenWidth, screenHeight)) return kOffScreenPosition;
    return Point{parent.x + kSubWindowOffset.x, parent.y + kSubWindowOffset.y};
}

std::optional<Point> requestedPosition(const std::string& geometry) {
    // "500x400+120+-20" gives (120, -20); "500x400-10+5" does not match, because each position
    // must follow a '+'.
    static const std::regex form(R"(^\d+x\d+\+(-?\d+)\+(-?\d+)$)");
    std::smatch m;
    if (!std::regex_match(geometry, m, form)) return std::nullopt;
    return Point{readInt(m[1].str()), readInt(m[2].str())};
}

ZevadOduda chartWindow(const EditorCell& cell, const Handle& parent, const ChartName& name) {
    static const char* const kCancelled = "User cancelled creation of chart.";
    // Read before the dialog so the rollback can restore the keyboard focus.
    const std::string focusBefore = tk::focusedPath();
    std::string stateName;
    // Any failure of the dialog, an empty name included, becomes the cancel message; no window
    // exists yet, so there is nothing to undo.
    try {
        stateName = charts::failOnEmptyString(
            dialogs::getDSNameDialog(cell, parent, name, dialogs::NewChartCanvas::OwnWindow));
    } catch (const std::exception&) {
        base::failWith(kCancelled);
    }
    EditRollback rollback(cell, focusBefore);
    try {
        tk::Window window = tk::toplevel(parent);
        // Registered right after creation, so each later step that fails leaves no window behind.
        rollback.created(window);
        window.sizefrom("user");
        window.title(show(name));
        tk::Canvas canvas = tk::canvas(
            window, {{"-scrollregion", tk::List{{"0", "0", std::to_string(outlines::maxChartAreaX),
                                                 std::to_string(outlines::maxChartAreaY)}}},
                     {"-background", outlines::backgroundcolor},
                     {"-width", outlines::wndwidth},
                     {"-height", outlines::wndheight}});
        tk::pack(canvas, {{"-fill", "both"}, {"-expand", 1}});
        armDefaultState(cell, window, canvas, name, stateName);
        bindWindowFocus(cell, window);
        chartWndBindings(cell, window, canvas);
        positionNewWindow(cell, window, parent, false);
        ChartWnd wnd = chartWnd();
        wnd.canv = canvas;
        wnd.cwnd = window;
        wnd.infocus = true;
        return Seq(name, wnd, {}, nullState(""), nullState(""), {}, {});
    } catch (const std::exception&) {
        rollback.undo();
        base::failWith(kCancelled);
    }
}

void positionNewWindow(const EditorCell& cell, const Handle& window, const Handle& parent,
                       bool rebuilding) {
    // The screen size is that of the parent's screen.
    const int screenWidth = readInt(tk::eval({"winfo", "screenwidth", parent.path()}));
    const int screenHeight = readInt(tk::eval({"winfo", "screenheight", parent.path()}));
    // A rebuilt sub-chart's parent is itself being rebuilt and not mapped
    // yet: its root position reads 0, its requested position is known.
    if (rebuilding && parent != charts::getCtrWindow(cell)) {
        const std::optional<Point> requested = requestedPosition(tk::Window(parent).geometry());
        if (requested) {
            const Point at = rebuiltSubWindowPosition(*requested, screenWidth, screenHeight);
            tk::Window(window).moveTo(at.x, at.y);
            return;
        }
    }
    // A rebuilt window reaching this point (its parent the control window, or a geometry without a
    // position) is placed as a first window.
    const bool first = cell.get().chart.isNoDec() || rebuilding;
    const std::string rootX = tk::eval({"winfo", "rootx", parent.path()});
    const std::string rootY = tk::eval({"winfo", "rooty", parent.path()});
    const Point at = newWindowPosition(rootX, rootY, screenWidth, screenHeight, first);
    tk::Window(window).moveTo(at.x, at.y);
}

namespace {

// Moves the state focus to the first of the states and makes it the current
// state; false (and nothing changed) when there are none.
bool makeFirstStateCurrent(const EditorCell& cell, const std::vector<State>& states) {
    if (states.empty()) return false;
    // The old focus state is cleared before the new one is set, so only one state holds the state
    // focus.
    setStateFocus(cell.get().focusstate, false);
    setStateFocus(states.front(), true);
    charts::setCurrentState(cell, states.front());
    return true;
}

std::vector<State> statesShownIn(const EditorCell& cell, const Handle& window) {
    return charts::getStatesforZevadOduda(cell, charts::getZevadOdudaWithWindow(cell, window));
}

}  // namespace

void bringWindowBackIntoFocus(const EditorCell& cell, const Handle& window) {
    // Nothing is done when this window already holds the chart focus, so repeated FocusIn events
    // cost no redraw.
    if (charts::getFocusWindow(cell) == window) return;
    takeChartFocus(cell, window);
}

void takeChartFocus(const EditorCell& cell, const Handle& window) {
    if (!makeFirstStateCurrent(cell, statesShownIn(cell, window))) return;
    // The chart focus moves only after a first state was found; a chart without states keeps the
    // focus where it was.
    charts::changeFocusZevadOduda(
        cell, charts::getChartName(charts::getZevadOdudaWithWindow(cell, window)));
    // Redrawn after the focus change so outlines take their colours from the new focus.
    outlines::redrawCanvas(cell, charts::getFocusCanvas(cell));
}

void focusFirstStateOfFocusWindow(const EditorCell& cell) {
    const Handle window = charts::getFocusWindow(cell);
    if (!makeFirstStateCurrent(cell, statesShownIn(cell, window))) return;
    outlines::redrawCanvas(cell, charts::getFocusCanvas(cell));
}

namespace {

// One counter for the whole process; a pause made anywhere silences the handlers of every chart
// window.
int& focusInPauses() {
    static int depth = 0;
    return depth;
}

}  // namespace

FocusInPause::FocusInPause() { ++focusInPauses(); }

FocusInPause::~FocusInPause() { --focusInPauses(); }

bool FocusInPause::active() { return focusInPauses() > 0; }

void bindWindowFocus(const EditorCell& cell, const Handle& window) {
    outlines::chartWindowTag().bind(window, "<FocusIn>", [cell, window] {
        // The pause is checked when the event arrives, not when the binding is made, so windows
        // bound before a pause is made are silenced too.
        if (FocusInPause::active()) return;
        reportFailures([&] { bringWindowBackIntoFocus(cell, window); });
    });
}

}  // namespace qob::chartwindow
