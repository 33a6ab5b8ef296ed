// Renaming a state through its dialog and opening a decomposition's window,
// on real Tk.
#include <string>
#include <vector>

#include "tests/chartwindow/ChartWindowScene.h"

namespace cwtest {
namespace {

// Adds nothing to SceneTest and only gathers these tests under one name; the panel they pass to
// editorCell comes from the fixture.
class StateActions : public SceneTest {};

// Captures the cell and the state by value and runs charts::updateS on every call, so the action
// reads the state as the chart holds it at that moment.
chartwindow::StateLookup lookupOf(const EditorCell& cell, const State& s) {
    return [cell, s] { return charts::updateS(cell, s); };
}

// Answers the "Query" dialog over the window: with a new text and OK, or
// with Cancel (empty text).
void answerQuery(Driver& driver, const Handle& window, const std::string& text,
                 std::string* preset = nullptr) {
    // The answer is queued on the driver instead of run now, because the dialog only exists once
    // the action under test has opened it.
    driver.later([=] {
        tk::Window query = dialogOf(window, "Query");
        // With no Query dialog over the window nothing is answered and the preset is left as it
        // was.
        if (query.isPlaceholder()) return;
        // Read before any text is set, so it holds what the dialog offered.
        if (preset) *preset = entryOf(query).text();
        // An empty text stands for Cancel, so an empty new name cannot be typed through this
        // helper.
        if (text.empty()) {
            buttonOf(query, "Cancel").invoke();
        } else {
            entryOf(query).setText(text);
            buttonOf(query, "OK").invoke();
        }
    });
}

struct Scene {
    ChartWindow w;
    State s0, s1, s2;
    TransInfo line01, line12, loop1;
};

// S0 sits at (100,100), S1 to its right and S2 below S1. S1 gets a line in from S0, a line out to
// S2 and a loop on its top side.
Scene drawScene() {
    Scene sc;
    sc.w = makeWindow();
    sc.s0 = drawState(sc.w, "Main", "S0", 100, 100, true);
    sc.s1 = drawState(sc.w, "Main", "S1", 300, 100);
    sc.s2 = drawState(sc.w, "Main", "S2", 300, 280);
    sc.line01 = drawTransition(sc.w, "Main", sc.s0, sc.s1, "a", 1);
    sc.line12 = drawTransition(sc.w, "Main", sc.s1, sc.s2, "b", 1);
    sc.loop1 = drawTransition(sc.w, "Main", sc.s1, sc.s1, "c", 0, Orientation::Top);
    return sc;
}

// Keeps the order of the states, so whole lists can be compared at once.
template <class States>
std::vector<std::string> names(const States& states) {
    std::vector<std::string> out;
    for (const State& s : states) out.push_back(s.name);
    return out;
}

TEST_F(StateActions, RenameRetagsTheStateAndItsLoopsAndRenamesEveryCopy) {
    struct Case {
        std::string what;
        int state;  // which state is renamed
        std::string name;
        bool current;  // made the chart's current state first
    };
    const std::vector<Case> cases = {
        {"a state with a loop and lines", 1, "Busy", true},
        {"the default state", 0, "Start", true},
    };
    for (const Case& c : cases) {
        Scene sc = drawScene();
        EditorCell cell = editorCell(
            seqChart(sc.w, "Main", {sc.s0, sc.s1, sc.s2}, {sc.line01, sc.line12, sc.loop1}, true),
            panel);
        placeAll(cell);
        // Only indices 0 and 1 pick a state here, and expected[c.state] below uses the same index.
        const State target = c.state == 0 ? sc.s0 : sc.s1;
        const std::string old = target.name;
        // Making the target current first is what lets curstate be checked for the new name
        // further down.
        if (c.current) charts::setCurrentState(cell, target);
        Driver driver;
        std::string preset;
        answerQuery(driver, sc.w.top, c.name, &preset);

        chartwindow::renameState(lookupOf(cell, target), cell, sc.w.top);

        // The dialog must open showing the state's old name.
        EXPECT_EQ(preset, old) << c.what;
        EXPECT_EQ(target.ctex.cget("-text"), c.name) << c.what;
        // Every tag built from the name moves to the new one: the text, movewith and bare name
        // tags.
        EXPECT_EQ(tagsOf(target.ctex),
                  (std::vector<std::string>{"chart", "inchartMain", "text" + c.name,
                                            "movewith" + c.name, c.name, "state"}))
            << c.what;
        const ZevadOduda chart = chartNamed(cell, "Main");
        std::vector<std::string> expected{"S0", "S1", "S2"};
        expected[c.state] = c.name;
        EXPECT_EQ(names(chart.asSeq()->states), expected) << c.what;
        // The default state takes the new name only when S0 is the one renamed; otherwise it stays
        // "S0".
        EXPECT_EQ(chart.asSeq()->defstate.name, c.state == 0 ? c.name : "S0") << c.what;
        EXPECT_EQ(chart.asSeq()->curstate.name, c.name) << c.what;
        // Each transition that leaves or enters the target must carry the new name; the loop on S1
        // is checked at both of its ends.
        for (const TransInfo& t : chart.asSeq()->trans) {
            if (t.fromstate == target) {
                EXPECT_EQ(t.fromstate.name, c.name) << c.what << t.com;
            }
            if (t.tostate == target) {
                EXPECT_EQ(t.tostate.name, c.name) << c.what << t.com;
            }
        }
        if (c.state == 1) {
            // The loop follows its state under the new name; the words that
            // name the state as drawn stay.
            EXPECT_EQ(tagsOf(sc.loop1.tline),
                      (std::vector<std::string>{"chart", "inchartMain", "looptransition",
                                                "movewithBusy", "ifnewmovewithS1"}));
            EXPECT_EQ(tagsOf(sc.loop1.ttext),
                      (std::vector<std::string>{"chart", "inchartMain", "tlabelS1",
                                                "movewithBusy"}));
            // The line to S2 keeps its fromS1 tag.
            EXPECT_EQ(tagsOf(sc.line12.tline),
                      (std::vector<std::string>{"chart", "inchartMain", "transition", "fromS1",
                                                "toS2"}));
            // The label of S1 is dragged by (30,20). The loop, tagged movewithBusy, must follow:
            // every x coordinate gains 30 and every y gains 20, so a point (300,80) ends at
            // (330,100).
            const std::vector<double> loopBefore = coordsOf(sc.loop1.tline);
            const tk::Box b = sc.w.canvas.bbox(sc.s1.ctex);
            drag(sc.w.canvas, 1, {{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2},
                                  {(b.x1 + b.x2) / 2 + 30, (b.y1 + b.y2) / 2 + 20}});
            std::vector<double> moved = loopBefore;
            for (size_t i = 0; i < moved.size(); ++i) moved[i] += i % 2 == 0 ? 30 : 20;
            EXPECT_EQ(coordsOf(sc.loop1.tline), moved);
        }
        // Each case draws a fresh window, so the old one is destroyed first.
        sc.w.top.destroy();
    }
}

TEST_F(StateActions, CancelledRenameChangesNothing) {
    Scene sc = drawScene();
    EditorCell cell = editorCell(
        seqChart(sc.w, "Main", {sc.s0, sc.s1, sc.s2}, {sc.line01, sc.line12, sc.loop1}, true),
        panel);
    placeAll(cell);
    // Both the chart tree and every canvas item's tags are snapshotted, in canvas order, to
    // compare after the cancel.
    const ZevadOduda before = charts::getTopZevadOduda(cell);
    std::vector<std::vector<std::string>> tagsBefore;
    for (const std::string& id : allItems(sc.w.canvas)) {
        tagsBefore.push_back(tagsOf(Handle::item(sc.w.canvas, tk::Kind::Other, std::stol(id), "")));
    }
    Driver driver;
    answerQuery(driver, sc.w.top, "");
    chartwindow::renameState(lookupOf(cell, sc.s1), cell, sc.w.top);
    // No pending work shows the queued answer ran, so the dialog really opened and was cancelled.
    EXPECT_EQ(driver.pending(), 0u);
    EXPECT_TRUE(charts::getTopZevadOduda(cell) == before);
    EXPECT_EQ(names(chartNamed(cell, "Main").asSeq()->states),
              (std::vector<std::string>{"S0", "S1", "S2"}));
    std::vector<std::vector<std::string>> tagsAfter;
    for (const std::string& id : allItems(sc.w.canvas)) {
        tagsAfter.push_back(tagsOf(Handle::item(sc.w.canvas, tk::Kind::Other, std::stol(id), "")));
    }
    EXPECT_EQ(tagsAfter, tagsBefore);
    EXPECT_EQ(sc.s1.ctex.cget("-text"), "S1");
}

TEST_F(StateActions, OpenDecompositionShowsFocusesAndRaisesTheSubChartWindow) {
    for (const bool hidden : {true, false}) {
        const Decomposed d = drawDecomposed();
        const ChartWindow &top = d.top, &sub = d.sub;
        const State refined = d.refined;
        EditorCell cell = editorCell(d.tree, panel);
        placeAll(cell);
        // The first pass withdraws the sub-chart's window first and pumps events until Tk reports
        // it withdrawn. The second starts with it shown.
        if (hidden) {
            charts::closeChartWnd(cell, sub.top);
            qobtest::pump();
            ASSERT_EQ(sub.top.state(), "withdrawn");
        }
        // Opening goes through the refined state of the top chart; the window, model status,
        // focus, outline colour and stacking must all agree afterwards.
        chartwindow::focusStateWnd(cell, lookupOf(cell, refined));
        qobtest::pump();
        EXPECT_EQ(sub.top.state(), "normal") << hidden;
        EXPECT_EQ(chartNamed(cell, "Work").asSeq()->wnd.status, WindowStatus::Visible) << hidden;
        EXPECT_EQ(charts::getFocusWindow(cell), Handle(sub.top)) << hidden;
        EXPECT_EQ(outlines::getBoundBox(chartNamed(cell, "Work").asSeq()->wnd.boundbox)
                      .cget("-outline"),
                  outlines::infocuscolor)
            << hidden;
        EXPECT_EQ(tk::focusedPath(), sub.top.path()) << hidden;
        // Raised: the sub-chart's window stands above the top chart's.
        const std::vector<std::string> order = tk::splitList(tk::eval({"wm", "stackorder", "."}));
        const auto pos = [&](const std::string& p) {
            // A path missing from the list gets the list's length as its index.
            return std::find(order.begin(), order.end(), p) - order.begin();
        };
        EXPECT_GT(pos(sub.top.path()), pos(top.top.path())) << hidden;
        top.top.destroy();
        sub.top.destroy();
    }
}


TEST_F(StateActions, RenamingADecomposedStateKeepsItsSubChart) {
    const Decomposed d = drawDecomposed();
    // The title is set here so the test can show it is kept after the rename.
    d.sub.top.title("Work");
    EditorCell cell = editorCell(d.tree, panel);
    placeAll(cell);
    Driver driver;
    answerQuery(driver, d.top.top, "Job");
    chartwindow::renameState(lookupOf(cell, d.refined), cell, d.top.top);

    EXPECT_EQ(d.refined.ctex.cget("-text"), "Job");
    // The shape's tags take the new name as well, including rectangleJob.
    EXPECT_EQ(tagsOf(d.refined.drawobj.first()),
              (std::vector<std::string>{"chart", "inchartMain", "rectangleJob", "movewithJob",
                                        "Job", "state"}));
    const ZevadOduda top = charts::getTopZevadOduda(cell);
    ASSERT_NE(top.asDec(), nullptr);
    EXPECT_EQ(names(top.asDec()->master.asSeq()->states),
              (std::vector<std::string>{"Idle", "Job"}));
    // The one decomposition pair stays, keyed by the renamed state.
    ASSERT_EQ(top.asDec()->decs.size(), 1u);
    EXPECT_EQ(top.asDec()->decs[0].first.name, "Job");
    // The sub-chart keeps the name it was made with, and its window's title.
    ASSERT_NE(top.asDec()->decs[0].second.asSeq(), nullptr);
    EXPECT_EQ(top.asDec()->decs[0].second.asSeq()->name, SeqC("Work"));
    EXPECT_EQ(tk::eval({"wm", "title", d.sub.top.path()}), "Work");
    // The renamed state still opens its sub-chart.
    chartwindow::focusStateWnd(cell, lookupOf(cell, d.refined));
    EXPECT_EQ(charts::getFocusChart(cell), SeqC("Work"));
}

}  // namespace
}  // namespace cwtest
