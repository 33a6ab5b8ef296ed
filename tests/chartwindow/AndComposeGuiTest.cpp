// And-composition on real Tk: the tree shapes it makes from each kind of
// chart in focus, the outlines after the new chart's default state is
// placed, and nothing changed by a cancelled dialog.
#include <gtest/gtest.h>

#include "base/Failure.h"
#include "charts/ChartEdits.h"
#include "charts/ChartFocus.h"
#include "charts/ChartLookups.h"
#include "charts/ChartQueries.h"
#include "chartwindow/QobikWnd.h"
#include "outlines/ChartBounds.h"
#include "tests/chartwindow/ChartScene.h"

namespace chartwindowtest {
namespace {

using namespace qob::chartwindow;

// Helpers that read the tree as text and build And and Feedback charts the way the editor's
// buttons do, on top of the ChartScene fixture.
class AndCompose : public ChartScene {
protected:
    // The record the Comp button hands over for a typed name.
    static ZevadOduda newChart(const std::string& name) {
        // Builds the same record that ChartScene::compose passes to andChart, so a direct andChart
        // call sees what the Comp button hands over; only the name is filled in.
        return Seq(SeqC(name), chartWnd(), {}, nullState(""), nullState(""), {}, {});
    }
    // The tree as nested kinds and names: "And(Main,New)".
    static std::string shape(const ZevadOduda& c) {
        // Recurses through the tree by kind, so an And whose first part is a Dec over Main and
        // whose second part is New gives "And(Dec(Main),New)".
        if (const SeqChart* s = c.asSeq()) return show(s->name);
        if (const AndChart* a = c.asAnd()) return "And(" + shape(a->first) + "," + shape(a->second) + ")";
        if (const DecChart* d = c.asDec()) return "Dec(" + shape(d->master) + ")";
        if (const FeedbackChart* f = c.asFeedback()) return "Feedback(" + shape(f->inner) + ")";
        // Any chart matching none of the four kinds above prints as NoDec.
        return "NoDec";
    }
    // Reads the whole tree in the cell, not the chart in focus.
    std::string top() const { return shape(cell.get().chart); }
    // Box of the items of one chart on the canvas.
    static tk::Box itemsOf(const tk::Canvas& canvas, const std::string& chart) {
        // Takes the bounding box over every item tagged "inchart" plus the chart's name, so it
        // covers the chart's states, lines and labels together.
        return canvas.bbox({"inchart" + chart});
    }
    // Wraps the chart in focus in a Feedback chart, as the FB button does.
    void wrapInFeedback(const std::string& signals) {
        // The chart in focus is copied with its window record; the Feedback takes that record with
        // the focus cleared and a new outline around the chart's name and the signal text.
        const ZevadOduda focus = charts::getFocusZevadOduda(cell);
        ChartWnd wnd = charts::getChartWnd(focus);
        wnd.infocus = false;
        wnd.boundbox = outlines::createChartBound(cell, wnd.canv, FeedbackC(charts::getChartName(focus)),
                                                  signals);
        // Swaps the Feedback in under the inner chart's name and then redraws the current outline;
        // unlike ChartScene::wrapChart, no bindings are given to the signal text.
        charts::replaceSubChart(cell, charts::getChartName(focus), Feedback(wnd, focus, signals));
        outlines::updateCurrentBound(cell, wnd.canv);
    }
};

TEST_F(AndCompose, SequentialChartInFocus) {
    const Shown main = openTopChart("Main", "Idle");
    compose("New", "Start", 200, 300);
    EXPECT_EQ(top(), "And(Main,New)");
    EXPECT_TRUE(seq("New").wnd.infocus);
    // Composition opens no window: the new chart shares the canvas and window of the chart it was
    // composed with.
    EXPECT_EQ(seq("New").wnd.canv, main.canvas);
    EXPECT_EQ(seq("New").wnd.cwnd, main.window);
    EXPECT_EQ(seq("New").defstate.name, "Start");
    EXPECT_EQ(seq("New").states.size(), 1u);
    const AndChart& a = *cell.get().chart.asAnd();
    EXPECT_FALSE(a.wnd.infocus);
    // This is an assertion because the midline and outline lookups below need an And outline.
    ASSERT_EQ(a.wnd.boundbox.kind(), ChartBound::Kind::AndBound);
    // The composed chart's own outline is hidden in the background colour;
    // the new chart has the focus colour.
    EXPECT_EQ(outlines::getBoundBox(seq("Main").wnd.boundbox).cget("-outline"), "white");
    EXPECT_EQ(outlines::getBoundBox(seq("New").wnd.boundbox).cget("-outline"), "red");

    // After the layout the new chart lies below the composed one, the
    // midline between them, the And outline around both.
    const tk::Box first = itemsOf(main.canvas, "Main");
    const tk::Box second = itemsOf(main.canvas, "New");
    EXPECT_GT(second.y1, first.y2);
    const std::vector<double> mid = main.canvas.coords(outlines::getMidline(a.wnd.boundbox));
    // The midline is a two-point line, x1 y1 x2 y2, so mid[1] is the y of its first end and must
    // fall in the gap between the two charts.
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_GT(mid[1], first.y2);
    EXPECT_LT(mid[1], second.y1);
    const tk::Box outline = main.canvas.bbox(outlines::getBoundBox(a.wnd.boundbox));
    EXPECT_LE(outline.x1, std::min(first.x1, second.x1));
    EXPECT_LE(outline.y1, first.y1);
    EXPECT_GE(outline.x2, std::max(first.x2, second.x2));
    EXPECT_GE(outline.y2, second.y2);
    // After the Query dialog has closed, no grab may be left behind.
    EXPECT_EQ(tk::grabCurrent(), "");
}

TEST_F(AndCompose, TreeShapes) {
    struct Case {
        std::string what;
        std::function<void()> before;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"inner chart of a Feedback", [this] { wrapInFeedback("{a}"); },
         "And(Feedback(Main),New)"},
        {"decomposition master",
         [this] {
             // Decomposing moves the focus to the new sub-chart, so Main is focused again to make
             // it the part that is composed.
             decompose(stateOf("Main", "Idle"), "Inner");
             charts::changeFocusZevadOduda(cell, SeqC("Main"));
         },
         "And(Dec(Main),New)"},
        {"an And chart",
         [this] {
             compose("First", "A", 200, 300);
             // Focuses the And chart itself, so the whole And becomes the first part of the new
             // one.
             charts::changeFocusZevadOduda(cell, AndC(SeqC("Main"), SeqC("First")));
         },
         "And(And(Main,First),New)"},
        {"twice in a row", [this] { compose("First", "A", 200, 300); },
         "And(Main,And(First,New))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: the windows under the panel are destroyed, a new empty cell is
        // made and Main is opened again.
        for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
        cell = editor(NoDec());
        openTopChart("Main", "Idle");
        c.before();
        compose("New", "Start", 250, 380);
        EXPECT_EQ(top(), c.expected);
        EXPECT_TRUE(seq("New").wnd.infocus);
        EXPECT_EQ(seq("New").defstate.name, "Start");
    }
}

TEST_F(AndCompose, FeedbackOutlineStaysAndMasterOutlineIsHidden) {
    openTopChart("Main", "Idle");
    wrapInFeedback("{a}");
    compose("New", "Start", 250, 380);
    const FeedbackChart* f = cell.get().chart.asAnd()->first.asFeedback();
    ASSERT_NE(f, nullptr);
    // A Feedback chart that becomes the first part keeps its visible outline, unlike the plain
    // sequential chart in SequentialChartInFocus.
    EXPECT_NE(outlines::getBoundBox(f->wnd.boundbox).cget("-outline"), "white");

    // The second half resets the scene in the same way and checks that a Dec master's own outline
    // is painted in the background colour.
    for (const std::string& w : toplevelsOf(panel)) tk::tryEval({"destroy", w});
    cell = editor(NoDec());
    openTopChart("Main", "Idle");
    decompose(stateOf("Main", "Idle"), "Inner");
    charts::changeFocusZevadOduda(cell, SeqC("Main"));
    compose("New", "Start", 250, 380);
    EXPECT_EQ(outlines::getBoundBox(seq("Main").wnd.boundbox).cget("-outline"), "white");
}

TEST_F(AndCompose, CancelChangesNothing) {
    const Shown main = openTopChart("Main", "Idle");
    for (Refusal how : {Refusal::Cancel, Refusal::Escape, Refusal::CloseBox}) {
        // The tree and item count are taken again before each refusal, so each attempt is compared
        // with the state just before it.
        const ZevadOduda tree = cell.get().chart;
        const size_t items = itemCount(main.canvas);
        refuseQuery(main.window, how);
        try {
            andChart(cell, newChart("New"), "New");
            // This is reached only when andChart returned without throwing.
            ADD_FAILURE() << "no failure";
        } catch (const base::UserError& e) {
            EXPECT_EQ(e.message(), "QobikWnd: andChart: User cancelled composition.");
        }
        EXPECT_EQ(cell.get().chart, tree);
        EXPECT_EQ(itemCount(main.canvas), items);
        EXPECT_EQ(tk::grabCurrent(), "");
    }
}

TEST_F(AndCompose, NoChartInFocusFailsBeforeAsking) {
    const Shown main = openTopChart("Main", "Idle");
    // With no chart in focus and no answer queued, andChart must throw before any Query dialog is
    // shown.
    charts::unfocusTopZevadOduda(cell);
    const ZevadOduda tree = cell.get().chart;
    const size_t items = itemCount(main.canvas);
    EXPECT_THROW(andChart(cell, newChart("New"), "New"), base::UserError);
    EXPECT_EQ(cell.get().chart, tree);
    EXPECT_EQ(itemCount(main.canvas), items);
}

}  // namespace
}  // namespace chartwindowtest
