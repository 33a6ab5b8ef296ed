// Chart windows and the current state on real Tk: closing a sub-chart's
// window hides it, closing the top chart's window destroys every chart
// window and empties the editor; selecting a state outlines it and
// unoutlines the previous one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/support/GuiTest.h"
#include "tk/Tk.h"

namespace {

using namespace qob;
using namespace qob::charts;
using charttest::failureOf;
using charttest::full;
using charttest::kEmptySearch;

// Builds live Tk toplevels and canvases, so the chart code under test acts on real widgets. Each
// test makes its own windows and chart tree.
class ChartWindows : public qobtest::GuiTest {
protected:
    // Pairs a toplevel with the canvas packed inside it. record() starts from chartWnd() and
    // replaces only the canvas and window fields, so a lookup by toplevel handle finds the chart
    // built with that record.
    struct Window {
        Handle top, canvas;
        ChartWnd record() const {
            ChartWnd w = chartWnd();
            w.canv = canvas;
            w.cwnd = top;
            return w;
        }
    };

    // Maps each window before returning, so its wm state starts as "normal" and a close shows up
    // as a change of that state.
    Window window() {
        Window w;
        w.top = tk::createWidget(tk::Kind::Toplevel, ".");
        w.canvas = tk::createWidget(tk::Kind::Canvas, w.top.path(),
                                    {{"-width", 300}, {"-height", 200}});
        tk::pack(w.canvas, {});
        qobtest::mapWindow(w.top.path());
        return w;
    }

    // A state drawn as an oval with its label, outlined "Black".
    State state(const Window& w, const std::string& name, double x) {
        // The oval spans x to x+80 across and 20 to 60 down, with its label centred at (x+40, 40).
        // With x=10 the oval covers 10 to 90, so states placed at 10 and 120 never overlap. Both
        // items carry the same three tags.
        const std::vector<std::string> tags{"chart", name, "state"};
        State s = nullState(name);
        s.drawobj = A(tk::createItem(w.canvas, tk::Kind::Oval, {x, 20, x + 80, 60},
                                     {{"-outline", kPlainOutline}}, tags));
        s.ctex = tk::createItem(w.canvas, tk::Kind::Text, {x + 40, 40}, {{"-text", name}}, tags);
        return s;
    }

    // states.front() needs a non-empty list. The first state goes into both state arguments of the
    // Seq, and the two trailing lists stay empty.
    static ZevadOduda chart(const std::string& name, const Window& w, std::vector<State> states) {
        const State def = states.front();
        return Seq(SeqC(name), w.record(), std::move(states), def, def, {}, {});
    }

    // Reads the outline back from the canvas item, so checks see what Tk draws rather than any
    // field of the State copy.
    static std::string outline(const State& s) { return s.drawobj.first().cget("-outline"); }
    static bool exists(const Handle& window) { return tk::exists(window.path()); }
    static std::string wmState(const Handle& window) { return tk::eval({"wm", "state", window.path()}); }
};

// Top chart T (window wt) with s refined by S (window ws), whose state x is
// refined by X (window wx, already hidden); the And part B shares wt.
TEST_F(ChartWindows, ClosingASubChartWindowHidesIt) {
    Window wt = window(), ws = window(), wx = window();
    const State s = state(wt, "s", 10), b = state(wt, "b", 120), x = state(ws, "x", 10);
    const ZevadOduda xChart = chart("X", wx, {state(wx, "x0", 10)});
    const ZevadOduda sChart = Dec(chart("S", ws, {x}), {{x, xChart}});
    const ZevadOduda tree =
        And(wt.record(), Dec(chart("T", wt, {s}), {{s, sChart}}), chart("B", wt, {b}));
    EditorCell cell = charttest::cellWith(tree);

    // Closing ws only withdraws it: the toplevel still exists, its record turns Invisible, and the
    // top window wt stays "normal".
    closeChartWnd(cell, ws.top);
    // Lets pending Tk events run before the window manager state is queried.
    qobtest::pump();
    EXPECT_TRUE(exists(ws.top));
    EXPECT_EQ(wmState(ws.top), "withdrawn");
    EXPECT_EQ(wmState(wt.top), "normal");
    EXPECT_EQ(getZevadOdudaWithWindow(cell, ws.top).asSeq()->wnd.status, WindowStatus::Invisible);
    // Nothing else changed.
    openChartWindow(cell, ws.top);
    // Reopening ws restores its status, so comparing the whole tree with the original shows the
    // close altered nothing but that status.
    EXPECT_EQ(getTopZevadOduda(cell), tree);
}

TEST_F(ChartWindows, ClosingTheTopWindowDestroysEveryChartWindow) {
    // other is mapped but named by no chart record, so it must survive the close of the top chart.
    Window wt = window(), ws = window(), wx = window(), other = window();
    const State s = state(wt, "s", 10), x = state(ws, "x", 10);
    const ZevadOduda xChart = chart("X", wx, {state(wx, "x0", 10)});
    const ZevadOduda sChart = Dec(chart("S", ws, {x}), {{x, xChart}});
    const ZevadOduda tree = Feedback(wt.record(), Dec(chart("T", wt, {s}), {{s, sChart}}), "{a}");
    // The saved chart and saved name are set so the test can show they outlive the close, while
    // the working chart is emptied.
    QobikInfo info;
    info.chart = tree;
    info.savedchart = tree;
    info.savedname = "saved.qob";
    EditorCell cell(info);
    closeChartWnd(cell, ws.top);  // one sub-chart window hidden first
    qobtest::pump();

    // Captures stderr so that any Tk error printed while destroying windows, ws included after it
    // was withdrawn earlier, fails the test.
    testing::internal::CaptureStderr();
    closeChartWnd(cell, wt.top);
    qobtest::pump();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(exists(wt.top));
    EXPECT_FALSE(exists(ws.top));
    EXPECT_FALSE(exists(wx.top));
    EXPECT_TRUE(exists(other.top));  // not a chart window
    EXPECT_TRUE(getTopZevadOduda(cell).isNoDec());
    EXPECT_EQ(cell.get().savedchart, tree);
    EXPECT_EQ(cell.get().savedname, "saved.qob");
}

TEST_F(ChartWindows, AWindowNoChartHoldsStaysShown) {
    Window wt = window(), stray = window();
    EditorCell cell = charttest::cellWith(chart("T", wt, {state(wt, "t", 10)}));
    // Each caller wraps the failure below it with its own prefix, down to the lookup's
    // empty-search text. The stray window stays mapped.
    EXPECT_EQ(failureOf([&] { closeChartWnd(cell, stray.top); }),
              full("QobikWnd: closeChartWnd: " +
                   full("ZevadOduda: closeChartWindow: " +
                        full("ZevadOduda: getZevadOdudaWithWindow: " + kEmptySearch))));
    qobtest::pump();
    EXPECT_EQ(wmState(stray.top), "normal");

    EditorCell empty = charttest::cellWith(NoDec());
    // With no chart defined, the failure comes from isTopWindow before any window lookup runs.
    EXPECT_EQ(failureOf([&] { closeChartWnd(empty, stray.top); }),
              full("QobikWnd: closeChartWnd: " +
                   full("ZevadOduda: isTopWindow: " +
                        full("ZevadOduda: zevadOdudaHasWindow: No chart defined"))));
    EXPECT_TRUE(exists(stray.top));
}

TEST_F(ChartWindows, SelectingAStateMovesTheOutline) {
    Window w = window();
    const State a = state(w, "a", 10), b = state(w, "b", 120);
    EditorCell cell = charttest::cellWith(chart("T", w, {a, b}));

    // The first selection: the previous state is the placeholder.
    testing::internal::CaptureStderr();
    // The first selection must print nothing, even though the previous state is only the
    // placeholder.
    focusState(cell, [&] { return a; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(outline(a), kFocusOutline);
    EXPECT_TRUE(nameeq(getCurrentState(cell), a));

    focusState(cell, [&] { return b; });
    EXPECT_EQ(outline(b), kFocusOutline);
    // Moving the selection sets a's outline back to the plain colour.
    EXPECT_EQ(outline(a), kPlainOutline);
    EXPECT_TRUE(nameeq(getTopZevadOduda(cell).asSeq()->curstate, b));

    focusState(cell, [&] { return b; });  // reselecting keeps the outline
    EXPECT_EQ(outline(b), kFocusOutline);
    EXPECT_TRUE(nameeq(getCurrentState(cell), b));
}

TEST_F(ChartWindows, SelectingAStateNoChartHolds) {
    Window w = window();
    const State a = state(w, "a", 10), stray = state(w, "stray", 120);
    EditorCell cell = charttest::cellWith(chart("T", w, {a}));
    focusState(cell, [&] { return a; });
    EXPECT_EQ(failureOf([&] { focusState(cell, [&] { return stray; }); }),
              full("ZevadOduda: focusState: " +
                   full("ZevadOduda: setCurrentState:" +
                        full("ZevadOduda: getSeqZevadOdudawithState stray: " + kEmptySearch))));
    // The new state was outlined before the failure; the old one keeps its.
    EXPECT_EQ(outline(stray), kFocusOutline);
    EXPECT_EQ(outline(a), kFocusOutline);
    // The failed selection leaves the current state at a.
    EXPECT_TRUE(nameeq(getCurrentState(cell), a));
}

TEST_F(ChartWindows, ATransitionSelectsTheTreesCopyOfItsSource) {
    Window w = window();
    const State a = state(w, "a", 10), b = state(w, "b", 120);
    // renamed keeps a's drawobj and ctex, so the tree's copy and the transition's source point at
    // the same canvas items.
    State renamed = a;
    renamed.name = "a-renamed";
    TransInfo t = charttest::tr(a, b, 1, "ab");
    EditorCell cell = charttest::cellWith(
        Seq(SeqC("T"), w.record(), {renamed, b}, renamed, b, {charttest::tr(renamed, b, 1, "ab")}, {}));
    // t names the state a, yet the current state becomes the tree's copy "a-renamed". The focus
    // outline lands on the shared oval.
    focusTransState(cell, [&] { return t; });
    EXPECT_EQ(getCurrentState(cell).name, "a-renamed");
    EXPECT_EQ(outline(a), kFocusOutline);

    // ghost is drawn on the canvas but belongs to no chart, so the state lookup fails inside
    // focusState, under the focusTransState prefix.
    const State ghost = state(w, "ghost", 200);
    EXPECT_EQ(failureOf([&] { focusTransState(cell, [&] { return charttest::tr(ghost, b, 1, "gb"); }); }),
              full("ZevadOduda: focusTransState: " +
                   full("ZevadOduda: focusState: " +
                        full("ZevadOduda: getSeqZevadOdudawithState ghost: " + kEmptySearch))));
}

}  // namespace
