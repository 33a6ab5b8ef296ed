// Deleting states and chart parts on real Tk: which items and windows go,
// what the tree holds afterwards, how many transition passes the windows
// are asked for, and the chart-name menu's "Delete Chart" with its boxes.
#include <string>
#include <vector>

#include "tests/chartwindow/ChartWindowScene.h"

namespace cwtest {
namespace {

class Removal : public SceneTest {
    qobtest::PopupRecorder popups_;
};

// A chart "Main" of four states in a row (the first is the default) with
// the transitions given as (from, to) indices; loops where they are equal.
struct Row {
    ChartWindow w;
    std::vector<State> states;
    std::vector<TransInfo> trans;
};

Row drawRow(const std::vector<std::pair<int, int>>& pairs) {
    Row r;
    r.w = makeWindow();
    const char* names[] = {"S0", "S1", "S2", "S3"};
    for (int i = 0; i < 4; ++i) {
        r.states.push_back(drawState(r.w, "Main", names[i], 80 + 110 * i, 100 + 40 * (i % 2), i == 0));
    }
    int uid = 1;
    for (const auto& [from, to] : pairs) {
        r.trans.push_back(drawTransition(r.w, "Main", r.states[from], r.states[to],
                                         "t" + std::to_string(from) + std::to_string(to), uid++,
                                         Orientation::Top));
    }
    return r;
}

std::vector<std::string> stateNames(const EditorCell& cell, const std::string& chart) {
    std::vector<std::string> out;
    for (const State& s : chartNamed(cell, chart).asSeq()->states) out.push_back(s.name);
    return out;
}

std::vector<std::string> labels(const EditorCell& cell, const std::string& chart) {
    std::vector<std::string> out;
    for (const TransInfo& t : chartNamed(cell, chart).asSeq()->trans) out.push_back(t.com);
    return out;
}

TEST_F(Removal, StateGoesWithItsTransitionsAndOnePassIsAsked) {
    struct Case {
        std::string what;
        std::vector<std::pair<int, int>> pairs;
        int deleted;
        std::vector<std::string> leftLabels;
        int passes;
    };
    const std::vector<Case> cases = {
        {"one of three transitions from it", {{0, 1}, {1, 2}, {2, 3}}, 1, {"t23"}, 1},
        {"a loop and lines both ways", {{1, 1}, {0, 1}, {1, 0}, {2, 3}}, 1, {"t23"}, 1},
        {"none of its own", {{0, 2}, {2, 3}}, 1, {"t02", "t23"}, 0},
        {"no transitions at all", {}, 3, {}, 0},
    };
    for (const Case& c : cases) {
        Row r = drawRow(c.pairs);
        EditorCell cell = editorCell(seqChart(r.w, "Main", r.states, r.trans, true), panel);
        placeAll(cell);
        auto passes = countSequence(r.w.top, outlines::globaldroptransitionevent);
        const State gone = r.states[c.deleted];
        const tk::Box outlineBefore = r.w.canvas.bbox(
            outlines::getBoundBox(chartNamed(cell, "Main").asSeq()->wnd.boundbox));

        chartwindow::deleteStateWithTrans(cell, gone, chartNamed(cell, "Main"));
        qobtest::pump();

        for (const Handle& h : itemsOf(gone)) EXPECT_FALSE(exists(h)) << c.what;
        for (const TransInfo& t : r.trans) {
            const bool touches = t.fromstate == gone || t.tostate == gone;
            EXPECT_EQ(exists(t.tline), !touches) << c.what << " " << t.com;
            EXPECT_EQ(exists(t.ttext), !touches) << c.what << " " << t.com;
        }
        std::vector<std::string> left;
        for (const State& s : r.states) {
            if (!(s == gone)) left.push_back(s.name);
        }
        EXPECT_EQ(stateNames(cell, "Main"), left) << c.what;
        EXPECT_EQ(labels(cell, "Main"), c.leftLabels) << c.what;
        EXPECT_EQ(*passes, c.passes) << c.what;
        if (c.deleted == 3) {
            // The rightmost state went: the outline closes in.
            const tk::Box after = r.w.canvas.bbox(
                outlines::getBoundBox(chartNamed(cell, "Main").asSeq()->wnd.boundbox));
            EXPECT_LT(after.x2, outlineBefore.x2) << c.what;
        }
        r.w.top.destroy();
    }
}

TEST_F(Removal, StateNoChartHoldsFailsWithNothingRemoved) {
    Row r = drawRow({{0, 1}});
    EditorCell cell = editorCell(seqChart(r.w, "Main", r.states, r.trans, true), panel);
    placeAll(cell);
    const ZevadOduda before = charts::getTopZevadOduda(cell);
    // A chart value that names a state the tree does not hold.
    const State stray = drawState(r.w, "Main", "Stray", 300, 300);
    const ZevadOduda stale = Seq(SeqC("Main"), before.asSeq()->wnd, {stray}, stray, stray,
                                 before.asSeq()->trans, {});
    EXPECT_THROW(chartwindow::deleteStateWithTrans(cell, stray, stale), base::UserError);
    EXPECT_TRUE(exists(stray.ctex));
    for (const TransInfo& t : r.trans) EXPECT_TRUE(exists(t.tline));
    EXPECT_TRUE(charts::getTopZevadOduda(cell) == before);
}

TEST_F(Removal, TransitionItemsOfAStateAndOnePassForTheirWindow) {
    Row r = drawRow({{0, 1}, {1, 1}, {2, 1}, {2, 3}});
    EditorCell cell = editorCell(seqChart(r.w, "Main", r.states, r.trans, true), panel);
    placeAll(cell);
    auto passes = countSequence(r.w.top, outlines::globaldroptransitionevent);
    chartwindow::deleteTransObjs(cell, r.states[1], r.trans);
    qobtest::pump();
    for (const TransInfo& t : r.trans) {
        const bool touches = t.fromstate == r.states[1] || t.tostate == r.states[1];
        EXPECT_EQ(exists(t.tline), !touches) << t.com;
        EXPECT_EQ(exists(t.ttext), !touches) << t.com;
    }
    EXPECT_EQ(*passes, 1);
    // The tree is not this operation's business.
    EXPECT_EQ(labels(cell, "Main").size(), 4u);
}

// A chart whose second state is refined by a sub-chart in a window of its
// own, whose state is refined in turn in a third window.
struct Nested {
    ChartWindow top, sub, subsub;
    ZevadOduda tree;
    State refined, refinedBelow;
};

Nested drawNested(const std::string& name, bool focus) {
    Nested n;
    n.top = makeWindow();
    n.sub = makeWindow("+360+260");
    n.subsub = makeWindow("+420+320");
    const State d = drawState(n.top, name, name + "D", 100, 100, true);
    n.refined = drawState(n.top, name, name + "R", 300, 100, false, StateType::Decomposed);
    const State subDef = drawState(n.sub, name + "R", name + "RD", 100, 100, true);
    n.refinedBelow =
        drawState(n.sub, name + "R", name + "RR", 300, 100, false, StateType::Decomposed);
    const State bottom = drawState(n.subsub, name + "RR", name + "RRD", 100, 100, true);
    const ZevadOduda subsub = seqChart(n.subsub, name + "RR", {bottom});
    const ZevadOduda sub =
        decChart(seqChart(n.sub, name + "R", {subDef, n.refinedBelow}), {{n.refinedBelow, subsub}});
    TransInfo t = drawTransition(n.top, name, d, n.refined, "go");
    n.tree = decChart(seqChart(n.top, name, {d, n.refined}, {t}, focus), {{n.refined, sub}});
    return n;
}

TEST_F(Removal, ChartItemsAndTheWindowsOfItsDecompositionsGo) {
    Nested n = drawNested("Main", true);
    EditorCell cell = editorCell(n.tree, panel);
    placeAll(cell);
    auto passes = countSequence(n.top.top, outlines::globaldroptransitionevent);
    chartwindow::deleteChartObjs(cell, charts::getTopZevadOduda(cell));
    qobtest::pump();
    EXPECT_TRUE(allItems(n.top.canvas).empty());
    EXPECT_FALSE(n.sub.top.exists());
    EXPECT_FALSE(n.subsub.top.exists());
    EXPECT_EQ(*passes, 1);
    // The tree is left to the caller.
    EXPECT_TRUE(charts::getTopZevadOduda(cell) == n.tree);
}

// ---------------------------------------------------------------------------
// Delete Chart

// What a box showed and how it was answered.
struct Boxes {
    std::vector<std::string> texts;
};

// Queues the answers of the "Error" boxes the action may open over the
// window: each answer is taken by the next box; a box that finds no answer
// left is closed and counted all the same.
void answerBoxes(Driver& driver, const Handle& window, Boxes& boxes,
                 const std::vector<bool>& answers) {
    for (size_t i = 0; i <= answers.size(); ++i) {
        const bool ok = i < answers.size() && answers[i];
        driver.later([&boxes, window, ok] {
            tk::Window box = dialogOf(window, "Error");
            if (box.isPlaceholder()) return;
            const std::vector<std::string> texts = labelTexts(box);
            boxes.texts.push_back(texts.empty() ? "" : texts.back());
            if (ok) {
                buttonOf(box, "OK").invoke();
            } else {
                box.invokeCloseBox();
            }
        });
    }
}

// Every menu below the window.
std::vector<std::string> menusBelow(const std::string& path) {
    std::vector<std::string> menus;
    for (const std::string& child : tk::splitList(tk::eval({"winfo", "children", path}))) {
        if (tk::eval({"winfo", "class", child}) == "Menu") menus.push_back(child);
        for (const std::string& below : menusBelow(child)) menus.push_back(below);
    }
    return menus;
}

Handle nameTextOf(const ZevadOduda& seq) { return seq.asSeq()->wnd.boundbox.field(0); }

// Button 3 on the sequential chart's name text, in its window: the menu
// posted ("" when none).
std::string postNameMenu(const ZevadOduda& chart) {
    return qobtest::pressButton3(chart.asSeq()->wnd.canv, nameTextOf(chart));
}

// Runs the "Delete Chart" entry of a chart-name menu.
void chooseDeleteChart(const std::string& posted) {
    const tk::Menu menu = Handle::widget(posted, tk::Kind::Menu);
    ASSERT_FALSE(posted.empty()) << "no menu posted";
    ASSERT_EQ(menu.size(), 1);
    ASSERT_EQ(menu.entryLabel(0), "Delete Chart");
    menu.invoke(0);
    qobtest::pump();
}

// Binds every sequential chart's name text in its window.
void bindNames(const EditorCell& cell) {
    charts::forEachChart(charts::getTopZevadOduda(cell), [&](const ZevadOduda& chart) {
        if (const SeqChart* s = chart.asSeq()) {
            chartwindow::chartNameBindings(cell, s->wnd.canv, s->wnd.cwnd, s->name,
                                           nameTextOf(chart));
        }
    });
}

// What a "Delete Chart" did: the menu it was chosen from, the boxes it
// showed, the tree and item count before it.
struct DeleteRun {
    std::string menu;
    Boxes boxes;
    ZevadOduda before;
    size_t items = 0;
};

// Binds the name texts of the cell's charts, then runs "Delete Chart" from
// the menu button 3 on the chart's name posts, its boxes answered in turn.
DeleteRun runDeleteChart(const EditorCell& cell, const ChartWindow& w, const std::string& chart,
                         const std::vector<bool>& answers) {
    bindNames(cell);
    DeleteRun run;
    run.before = charts::getTopZevadOduda(cell);
    run.items = allItems(w.canvas).size();
    // Posted before the answers are queued: the press handles the events
    // pending, which would run them.
    run.menu = postNameMenu(chartNamed(cell, chart));
    Driver driver;
    answerBoxes(driver, w.top, run.boxes, answers);
    chooseDeleteChart(run.menu);
    qobtest::pump();
    return run;
}

const std::string kDecomposed =
    "user error\nReason: Warning: Deleting this chart will\nalso delete all decomposed charts "
    "included in this chart";

TEST_F(Removal, DeleteChartOfASequentialOperandAsksNothing) {
    for (const bool second : {true, false}) {
        ChartWindow w = makeWindow();
        const ZevadOduda up = seqChart(w, "Up", {drawState(w, "Up", "U0", 100, 100, true)});
        State d0 = drawState(w, "Down", "D0", 100, 300, true);
        State d1 = drawState(w, "Down", "D1", 300, 300);
        TransInfo t = drawTransition(w, "Down", d0, d1, "go");
        TransInfo loop = drawTransition(w, "Down", d1, d1, "spin");
        const ZevadOduda down = seqChart(w, "Down", {d0, d1}, {t, loop});
        const ZevadOduda tree = second ? andChart(w, up, down) : andChart(w, down, up);
        EditorCell cell = editorCell(tree, panel);
        placeAll(cell);
        const ChartBound andBound = tree.asAnd()->wnd.boundbox;
        const ZevadOduda downNow = chartNamed(cell, "Down");

        const DeleteRun run = runDeleteChart(cell, w, "Down", {});

        EXPECT_TRUE(run.boxes.texts.empty()) << second;
        for (const Handle& h : {d0.ctex, d1.ctex, t.tline, t.ttext, loop.tline, loop.ttext}) {
            EXPECT_FALSE(exists(h)) << second;
        }
        for (const Handle& h : downNow.asSeq()->wnd.boundbox.items()) EXPECT_FALSE(exists(h));
        for (const Handle& h : andBound.items()) EXPECT_FALSE(exists(h)) << second;
        // The other operand stands alone, in focus, its outline red.
        const ZevadOduda top = charts::getTopZevadOduda(cell);
        ASSERT_NE(top.asSeq(), nullptr);
        EXPECT_EQ(top.asSeq()->name, SeqC("Up"));
        EXPECT_TRUE(top.asSeq()->wnd.infocus);
        EXPECT_EQ(outlines::getBoundBox(top.asSeq()->wnd.boundbox).cget("-outline"),
                  outlines::infocuscolor);
        // No menu stays behind for the removed name: the editor's one
        // chart-name menu is the only menu.
        EXPECT_EQ(menusBelow("."), std::vector<std::string>{run.menu});
        w.top.destroy();
    }
}

TEST_F(Removal, DeleteChartIsRefusedOutsideAnAnd) {
    struct Case {
        std::string what;
        std::function<ZevadOduda(const ChartWindow&)> tree;
    };
    const std::vector<Case> cases = {
        {"sequential chart",
         [](const ChartWindow& w) {
             return seqChart(w, "Main", {drawState(w, "Main", "M0", 100, 100, true)});
         }},
        {"feedback around a sequential chart",
         [](const ChartWindow& w) {
             return feedbackChart(
                 w, seqChart(w, "Main", {drawState(w, "Main", "M0", 100, 100, true)}), "{a}");
         }},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            ChartWindow w = makeWindow();
            EditorCell cell = editorCell(c.tree(w), panel);
            placeAll(cell);
            const DeleteRun run = runDeleteChart(cell, w, "Main", {ok});
            EXPECT_EQ(run.boxes.texts, std::vector<std::string>{"You cannot delete this chart"})
                << c.what;
            EXPECT_EQ(allItems(w.canvas).size(), run.items) << c.what;
            EXPECT_TRUE(charts::unfocusZevadOduda(charts::getTopZevadOduda(cell)) ==
                        charts::unfocusZevadOduda(run.before))
                << c.what;
            EXPECT_EQ(charts::getFocusChart(cell), SeqC("Main")) << c.what;
            w.top.destroy();
        }
    }
}

TEST_F(Removal, DeleteChartWarnsOnceForDecomposedOperands) {
    struct Case {
        std::string what;
        bool feedback;        // the operand is wrapped in a Feedback chart
        bool decomposed;      // the operand is a decomposition
        bool ok;              // how the warning is answered
    };
    const std::vector<Case> cases = {
        {"decomposition, confirmed", false, true, true},
        {"decomposition, box closed", false, true, false},
        {"feedback around a decomposition, confirmed", true, true, true},
        {"feedback around a decomposition, box closed", true, true, false},
        {"feedback around a sequential chart", true, false, true},
    };
    for (const Case& c : cases) {
        Nested n;
        ZevadOduda operand;
        if (c.decomposed) {
            n = drawNested("Low", false);
            operand = n.tree;
        } else {
            n.top = makeWindow();
            operand = seqChart(n.top, "Low", {drawState(n.top, "Low", "L0", 100, 100, true)});
        }
        const ChartWindow& w = n.top;
        const ZevadOduda up = seqChart(w, "Up", {drawState(w, "Up", "U0", 100, 400, true)});
        if (c.feedback) operand = feedbackChart(w, operand, "{s}");
        EditorCell cell = editorCell(andChart(w, up, operand, true), panel);
        placeAll(cell);
        const DeleteRun run = runDeleteChart(cell, w, "Low", {c.ok});

        const std::vector<std::string> warned =
            c.decomposed ? std::vector<std::string>{kDecomposed} : std::vector<std::string>{};
        EXPECT_EQ(run.boxes.texts, warned) << c.what;
        const ZevadOduda top = charts::getTopZevadOduda(cell);
        if (c.ok) {
            ASSERT_NE(top.asSeq(), nullptr) << c.what;
            EXPECT_EQ(top.asSeq()->name, SeqC("Up")) << c.what;
            // Up's label, two ovals, outline, name and variables texts.
            EXPECT_EQ(allItems(w.canvas).size(), 6u) << c.what;
            EXPECT_FALSE(n.sub.top.exists()) << c.what;
            EXPECT_FALSE(n.subsub.top.exists()) << c.what;
        } else {
            EXPECT_EQ(allItems(w.canvas).size(), run.items) << c.what;
            EXPECT_TRUE(charts::unfocusZevadOduda(top) == charts::unfocusZevadOduda(run.before))
                << c.what;
            EXPECT_EQ(n.sub.top.exists(), c.decomposed) << c.what;
            EXPECT_EQ(n.subsub.top.exists(), c.decomposed) << c.what;
        }
        for (const tk::Window& window : {n.top.top, n.sub.top, n.subsub.top}) {
            if (!window.isPlaceholder() && window.exists()) window.destroy();
        }
    }
}

TEST_F(Removal, CurrentStateInADeletedSubChartWindowIsLetGo) {
    // The current state lies in a sub-chart window that Delete Chart takes
    // away; the next state made current must not reach for that window's
    // canvas to undo the old state's highlight.
    Nested n = drawNested("Low", false);
    const ChartWindow& w = n.top;
    const State u0 = drawState(w, "Up", "U0", 100, 400, true);
    const ZevadOduda up = seqChart(w, "Up", {u0});
    EditorCell cell = editorCell(andChart(w, up, n.tree, true), panel);
    placeAll(cell);
    charts::focusState(cell, [&] { return charts::updateS(cell, n.refinedBelow); });
    ASSERT_EQ(charts::getCurrentState(cell).name, "LowRR");

    const DeleteRun run = runDeleteChart(cell, w, "Low", {true});
    ASSERT_EQ(run.boxes.texts, std::vector<std::string>{kDecomposed});
    ASSERT_FALSE(n.sub.top.exists());

    testing::internal::CaptureStderr();
    charts::focusState(cell, [&] { return charts::updateS(cell, u0); });
    qobtest::pump();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "");
    EXPECT_EQ(charts::getCurrentState(cell).name, "U0");
    EXPECT_EQ(tk::Handle(u0.drawobj.first()).cget("-outline"), "Blue2");
    w.top.destroy();
}

TEST_F(Removal, DeleteChartInsideAFeedbackAroundAnAnd) {
    ChartWindow w = makeWindow();
    const ZevadOduda up = seqChart(w, "Up", {drawState(w, "Up", "U0", 100, 100, true)});
    const ZevadOduda down = seqChart(w, "Down", {drawState(w, "Down", "D0", 100, 300, true)});
    EditorCell cell = editorCell(feedbackChart(w, andChart(w, up, down), "{s}"), panel);
    placeAll(cell);
    EXPECT_TRUE(runDeleteChart(cell, w, "Up", {}).boxes.texts.empty());
    const ZevadOduda top = charts::getTopZevadOduda(cell);
    ASSERT_NE(top.asFeedback(), nullptr);
    ASSERT_NE(top.asFeedback()->inner.asSeq(), nullptr);
    EXPECT_EQ(top.asFeedback()->inner.asSeq()->name, SeqC("Down"));
}

TEST_F(Removal, AFailureInsideDeleteChartIsShownOnceAndNothingIsRetried) {
    // A state marked decomposed that no decomposition refines: gathering
    // what to remove fails before anything is removed.
    ChartWindow w = makeWindow();
    const ZevadOduda up = seqChart(w, "Up", {drawState(w, "Up", "U0", 100, 100, true)});
    State d0 = drawState(w, "Down", "D0", 100, 300, true);
    State odd = drawState(w, "Down", "Odd", 300, 300, false, StateType::Decomposed);
    const ZevadOduda down = seqChart(w, "Down", {d0, odd});
    EditorCell cell = editorCell(andChart(w, up, down), panel);
    placeAll(cell);
    const DeleteRun run = runDeleteChart(cell, w, "Down", {true, true});
    ASSERT_EQ(run.boxes.texts.size(), 1u);
    EXPECT_NE(run.boxes.texts[0].find("getZevadOdudaDecomposingState"), std::string::npos)
        << run.boxes.texts[0];
    EXPECT_EQ(allItems(w.canvas).size(), run.items);
    EXPECT_EQ(charts::getTopZevadOduda(cell).kind(), ZevadOduda::Kind::And);
}

TEST_F(Removal, NameTextReleaseLaysOutAndTellsTheWindowOnce) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    EditorCell cell = editorCell(seqChart(w, "Main", {a}, {}, true), panel);
    placeAll(cell);
    bindNames(cell);
    auto relayouts = countSequence(w.top, outlines::globalupdateboundevent);
    // The state moved without a layout: the release on the name fixes it.
    w.canvas.move("movewithIdle", 200, 0);
    const Handle name = nameTextOf(chartNamed(cell, "Main"));
    const tk::Box nb = w.canvas.bbox(name);
    pointerTo(w.canvas, (nb.x1 + nb.x2) / 2, (nb.y1 + nb.y2) / 2);
    press(w.canvas, 1, (nb.x1 + nb.x2) / 2, (nb.y1 + nb.y2) / 2);
    release(w.canvas, 1, (nb.x1 + nb.x2) / 2, (nb.y1 + nb.y2) / 2);
    qobtest::pump();
    EXPECT_EQ(*relayouts, 1);
    const tk::Box outline = w.canvas.bbox(
        outlines::getBoundBox(chartNamed(cell, "Main").asSeq()->wnd.boundbox));
    EXPECT_GT(outline.x2, w.canvas.bbox(a.drawobj.first()).x2);
}

TEST_F(Removal, BindingANameAgainLeavesOneMenu) {
    ChartWindow w = makeWindow();
    EditorCell cell = editorCell(
        seqChart(w, "Main", {drawState(w, "Main", "Idle", 100, 100, true)}, {}, true), panel);
    placeAll(cell);
    auto menus = [&] { return menusBelow(".").size(); };
    const size_t before = menus();
    // The menu is the editor's one, made when first posted.
    std::string first;
    for (int i = 0; i < 3; ++i) {
        bindNames(cell);
        const std::string posted = postNameMenu(chartNamed(cell, "Main"));
        ASSERT_FALSE(posted.empty()) << i;
        if (first.empty()) first = posted;
        EXPECT_EQ(posted, first) << i;
    }
    EXPECT_EQ(menus(), before + 1);
}

}  // namespace
}  // namespace cwtest
