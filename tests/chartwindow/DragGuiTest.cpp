// Dragging on a chart canvas with real (generated) pointer events: states
// with their loops and loop labels, whole drawings by an outline, new states
// following the pointer, in plain and scrolled windows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/chartwindow/ChartWindowScene.h"

namespace cwtest {
namespace {

class Drag : public SceneTest {};

std::vector<double> shifted(std::vector<double> coords, double dx, double dy) {
    for (size_t i = 0; i < coords.size(); ++i) coords[i] += (i % 2 == 0) ? dx : dy;
    return coords;
}

// The centre of an item's box.
std::pair<int, int> centre(const tk::Canvas& c, const Handle& item) {
    const tk::Box b = c.bbox(item);
    return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
}

TEST_F(Drag, StateTakesItsLabelShapesLoopsAndLoopLabelsAndItsLinesFollow) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    State b = drawState(w, "Main", "Busy", 300, 100);
    State c = drawState(w, "Main", "Done", 200, 250);
    TransInfo ab = drawTransition(w, "Main", a, b, "go");
    TransInfo ca = drawTransition(w, "Main", c, a, "back");
    TransInfo loop = drawTransition(w, "Main", b, b, "spin", 0, Orientation::Top);
    EditorCell cell = editorCell(seqChart(w, "Main", {a, b, c}, {ab, ca, loop}, true), panel);
    placeAll(cell);

    std::vector<Handle> moving = itemsOf(b);
    moving.push_back(loop.tline);
    moving.push_back(loop.ttext);
    std::vector<std::vector<double>> before;
    for (const Handle& h : moving) before.push_back(coordsOf(h));
    std::vector<Handle> still = itemsOf(a);
    for (const Handle& h : itemsOf(c)) still.push_back(h);
    still.push_back(ca.tline);
    std::vector<std::vector<double>> stillBefore;
    for (const Handle& h : still) stillBefore.push_back(coordsOf(h));
    const std::vector<double> lineBefore = coordsOf(ab.tline);

    for (const Handle& grip : {b.ctex, b.drawobj.first()}) {
        std::vector<std::vector<double>> start;
        for (const Handle& h : moving) start.push_back(coordsOf(h));
        const tk::Box box = w.canvas.bbox(grip);
        // A point on the item that takes the click: the label's middle, the
        // oval's left edge.
        const int x = grip == b.ctex ? (box.x1 + box.x2) / 2 : box.x1 + 1;
        const int y = (box.y1 + box.y2) / 2;
        drag(w.canvas, 1, {{x, y}, {x + 40, y + 60}});
        for (size_t i = 0; i < moving.size(); ++i) {
            EXPECT_EQ(coordsOf(moving[i]), shifted(start[i], 40, 60)) << "item " << i;
        }
    }
    for (size_t i = 0; i < still.size(); ++i) {
        EXPECT_EQ(coordsOf(still[i]), stillBefore[i]) << "item " << i << " stays";
    }
    // The line into the dragged state ends at its new place.
    const std::vector<double> line = coordsOf(ab.tline);
    EXPECT_NE(line, lineBefore);
    const tk::Box nb = w.canvas.bbox(b.drawobj.first());
    EXPECT_GE(line[4], nb.x1 - 3);
    EXPECT_LE(line[4], nb.x2 + 3);
    EXPECT_GE(line[5], nb.y1 - 3);
    EXPECT_LE(line[5], nb.y2 + 3);
    // The dragged state was raised above every other item.
    std::vector<std::string> top = allItems(w.canvas);
    top.erase(top.begin(), top.end() - moving.size());
    std::vector<std::string> movingIds;
    for (const Handle& h : moving) movingIds.push_back(std::to_string(h.itemId()));
    std::sort(top.begin(), top.end());
    std::sort(movingIds.begin(), movingIds.end());
    EXPECT_EQ(top, movingIds);
}

TEST_F(Drag, NamesHoldingMovewithDragOnlyTheirOwnItems) {
    // A chart named "movewithA" puts "inchartmovewithA" on every item, and
    // a state named "movewithC" carries "movewithmovewithC": neither may
    // drag any other state.
    ChartWindow w = makeWindow();
    State b = drawState(w, "movewithA", "B", 100, 100, true);
    State c = drawState(w, "movewithA", "movewithC", 300, 100);
    State d = drawState(w, "movewithA", "D", 200, 250);
    TransInfo loopC = drawTransition(w, "movewithA", c, c, "x", 0, Orientation::Bottom);
    TransInfo loopD = drawTransition(w, "movewithA", d, d, "y", 0, Orientation::Top);
    EditorCell cell = editorCell(seqChart(w, "movewithA", {b, c, d}, {loopC, loopD}, true), panel);
    placeAll(cell);

    const std::vector<std::vector<Handle>> groups = {
        itemsOf(b),
        {c.ctex, c.drawobj.first(), loopC.tline, loopC.ttext},
        {d.ctex, d.drawobj.first(), loopD.tline, loopD.ttext},
    };
    const std::vector<State> states = {b, c, d};
    for (size_t k = 0; k < states.size(); ++k) {
        std::vector<std::vector<std::vector<double>>> before;
        for (const auto& group : groups) {
            before.emplace_back();
            for (const Handle& h : group) before.back().push_back(coordsOf(h));
        }
        const auto [x, y] = centre(w.canvas, states[k].ctex);
        drag(w.canvas, 1, {{x, y}, {x + 15, y - 25}});
        for (size_t g = 0; g < groups.size(); ++g) {
            for (size_t i = 0; i < groups[g].size(); ++i) {
                const std::vector<double> expected =
                    g == k ? shifted(before[g][i], 15, -25) : before[g][i];
                EXPECT_EQ(coordsOf(groups[g][i]), expected)
                    << "dragging " << states[k].name << ": item " << i << " of "
                    << states[g].name;
            }
        }
    }
}

TEST_F(Drag, InAWindowScrolledWithButtonTwoStatesFollowThePointer) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 400, 300, true);
    State b = drawState(w, "Main", "Busy", 650, 420);
    TransInfo ab = drawTransition(w, "Main", a, b, "go");
    EditorCell cell = editorCell(seqChart(w, "Main", {a, b}, {ab}, true), panel);
    placeAll(cell);

    // Button 2 dragged 30 right and 20 down from (100, 100) slides the view
    // 300 right and 200 down.
    drag(w.canvas, 2, {{100, 100}, {130, 120}});
    EXPECT_EQ(w.canvas.canvasx(0), 300);
    EXPECT_EQ(w.canvas.canvasy(0), 200);

    const std::vector<double> before = coordsOf(b.ctex);
    const tk::Box box = w.canvas.bbox(b.ctex);
    const int x = (box.x1 + box.x2) / 2 - 300, y = (box.y1 + box.y2) / 2 - 200;
    drag(w.canvas, 1, {{x, y}, {x - 50, y + 20}});
    EXPECT_EQ(coordsOf(b.ctex), shifted(before, -50, 20));
    EXPECT_EQ(coordsOf(b.drawobj.first())[0], before[0] - 50 - 50);
}

TEST_F(Drag, AnOutlineDragsTheWholeDrawing) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    State b = drawState(w, "Main", "Busy", 300, 150);
    TransInfo ab = drawTransition(w, "Main", a, b, "go");
    TransInfo loop = drawTransition(w, "Main", a, a, "spin", 0, Orientation::Bottom);
    EditorCell cell = editorCell(seqChart(w, "Main", {a, b}, {ab, loop}, true), panel);
    placeAll(cell);

    const Handle outline = outlines::getBoundBox(chartNamed(cell, "Main").asSeq()->wnd.boundbox);
    std::vector<std::vector<double>> before;
    for (const std::string& id : allItems(w.canvas)) {
        before.push_back(coordsOf(Handle::item(w.canvas, tk::Kind::Other, std::stol(id), "")));
    }
    const tk::Box ob = w.canvas.bbox(outline);
    // The left edge of the unfilled rectangle takes the click.
    const int x = ob.x1 + 1, y = (ob.y1 + ob.y2) / 2;
    drag(w.canvas, 1, {{x, y}, {x + 35, y + 45}});
    const std::vector<std::string> ids = allItems(w.canvas);
    ASSERT_EQ(ids.size(), before.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const Handle h = Handle::item(w.canvas, tk::Kind::Other, std::stol(ids[i]), "");
        EXPECT_EQ(coordsOf(h), shifted(before[i], 35, 45)) << "item " << ids[i];
    }
}

// A new state as the chart windows make one: label and oval at the origin,
// light grey, tagged "newstate".
State newState(const ChartWindow& w, const std::string& chart, const std::string& name) {
    State s = nullState(name);
    s.drawobj = A(w.canvas.oval({-50, -20, 50, 20}, {{"-fill", "white"}, {"-outline", "lightgrey"}},
                                {"chart", "inchart" + chart, "oval" + name, "newstate",
                                 "movewith" + name, name}));
    s.ctex = w.canvas.text(0, 0, {{"-text", name}, {"-fill", "lightgrey"}},
                           {"chart", "inchart" + chart, "text" + name, "newstate",
                            "movewith" + name, name});
    return s;
}

TEST_F(Drag, NewStateFollowsThePointerInCanvasCoordinatesUntilDropped) {
    for (const bool scrolled : {false, true}) {
        ChartWindow w = makeWindow();
        State a = drawState(w, "Main", "Idle", 100, 100, true);
        EditorCell cell = editorCell(seqChart(w, "Main", {a}, {}, true), panel);
        placeAll(cell);
        const int sx = scrolled ? 300 : 0, sy = scrolled ? 200 : 0;
        if (scrolled) drag(w.canvas, 2, {{100, 100}, {130, 120}});
        ASSERT_EQ(w.canvas.canvasx(0), sx);

        State s = newState(w, "Main", "Fresh");
        // As the chart windows bind it on the canvas widget while a new state
        // follows the pointer.
        const Handle widget = w.canvas;
        widget.bindProc("<Motion>", "dragNewState", "xy", {w.canvas.path()});
        tk::exec({"event", "generate", w.canvas.path(), "<Enter>", "-x", 50, "-y", 60});
        qobtest::pump();
        // The first "newstate" item (the oval) is centred on the pointer.
        EXPECT_EQ(coordsOf(s.drawobj.first()),
                  (std::vector<double>{sx + 0.0, sy + 40.0, sx + 100.0, sy + 80.0}))
            << "scrolled " << scrolled;
        EXPECT_EQ(coordsOf(s.ctex), (std::vector<double>{sx + 50.0, sy + 60.0}));
        pointerTo(w.canvas, 70, 90);
        EXPECT_EQ(coordsOf(s.ctex), (std::vector<double>{sx + 70.0, sy + 90.0}));

        tk::exec({"dropNewState", w.canvas.path(), "Fresh"});
        EXPECT_EQ(tagsOf(s.ctex), (std::vector<std::string>{"chart", "inchartMain", "textFresh",
                                                              "movewithFresh", "Fresh", "state"}));
        EXPECT_EQ(s.ctex.cget("-fill"), "Black");
        EXPECT_EQ(s.drawobj.first().cget("-outline"), "lightgrey");
        pointerTo(w.canvas, 200, 200);
        EXPECT_EQ(coordsOf(s.ctex), (std::vector<double>{sx + 70.0, sy + 90.0}));
        w.top.destroy();
    }
}

TEST_F(Drag, EnterWithoutNewStateOnlyRecordsThePointer) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    EditorCell cell = editorCell(seqChart(w, "Main", {a}, {}, true), panel);
    placeAll(cell);
    const std::vector<double> before = coordsOf(a.ctex);
    tk::exec({"event", "generate", w.canvas.path(), "<Enter>", "-x", 77, "-y", 33});
    qobtest::pump();
    EXPECT_EQ(coordsOf(a.ctex), before);
    EXPECT_EQ(tk::toDouble(tk::getVar("lastX")), 77);
    EXPECT_EQ(tk::toDouble(tk::getVar("lastY")), 33);
}

TEST_F(Drag, PointerVariablesExistBeforeTheFirstEnter) {
    // A new state made while the pointer already rests on the canvas sees a
    // motion before any Enter.
    tk::exec({"unset", "-nocomplain", "::lastX", "::lastY"});
    chartwindow::defTclProcs();
    ChartWindow w = makeWindow();
    State s = newState(w, "Main", "Fresh");
    EXPECT_TRUE(tk::evalOk({"dragNewState", 40, 30, w.canvas.path()}));
    EXPECT_EQ(coordsOf(s.ctex), (std::vector<double>{40, 30}));
}

TEST_F(Drag, APressWithNoStateUnderThePointerStillRecordsIt) {
    // The item under the pointer can be gone (or carry no state's tag) by the
    // time the press is served: nothing is raised, no error escapes, and the
    // drag that follows starts from the press.
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    EditorCell cell = editorCell(seqChart(w, "Main", {a}, {}, true), panel);
    placeAll(cell);
    const std::vector<double> before = coordsOf(a.ctex);
    EXPECT_TRUE(tk::evalOk({"startDragState", 61, 42, w.canvas.path()}));
    EXPECT_EQ(tk::toDouble(tk::getVar("lastX")), 61);
    EXPECT_EQ(tk::toDouble(tk::getVar("lastY")), 42);
    EXPECT_EQ(coordsOf(a.ctex), before);
}

TEST_F(Drag, DroppedNamesAreDataNotScript) {
    // Names reach the procedures as words: brackets, braces, quotes, dollars
    // and backslashes in them are never evaluated (a Tcl exit fails the run).
    ChartWindow w = makeWindow();
    tk::exec({"set", "::x", "untouched"});
    for (const std::string name : {"a[exit]", "b{c}d", "q\"uote", "d$x", "back\\slash"}) {
        State s = newState(w, "Main", name);
        EXPECT_TRUE(tk::evalOk({"dropNewState", w.canvas.path(), name})) << name;
        const std::vector<std::string> tags = tagsOf(s.ctex);
        EXPECT_EQ(tags.back(), "state") << name;
        EXPECT_EQ(std::count(tags.begin(), tags.end(), "newstate"), 0) << name;
        EXPECT_EQ(tags[2], "text" + name);
        EXPECT_EQ(s.ctex.cget("-fill"), "Black") << name;
    }
    EXPECT_EQ(tk::getVar("x"), "untouched");
}

TEST_F(Drag, PopupOnAStateFocusesTheStateAndItsChart) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Up", "Idle", 100, 100, true);
    State b = drawState(w, "Down", "Other", 100, 300, true);
    State c = drawState(w, "Down", "Busy", 300, 300);
    const ZevadOduda up = seqChart(w, "Up", {a}, {}, true);
    const ZevadOduda down = seqChart(w, "Down", {b, c});
    EditorCell cell = editorCell(andChart(w, up, down), panel);
    placeAll(cell);
    chartwindow::focusAndPopupState(cell, w.canvas, Handle(), c, {10, 10});
    EXPECT_EQ(charts::getFocusChart(cell), SeqC("Down"));
    EXPECT_TRUE(charts::getCurrentState(cell) == c);
    EXPECT_EQ(c.drawobj.first().cget("-outline"), kFocusOutline);
    const Handle downOutline = outlines::getBoundBox(chartNamed(cell, "Down").asSeq()->wnd.boundbox);
    EXPECT_EQ(downOutline.cget("-outline"), outlines::infocuscolor);
}

}  // namespace
}  // namespace cwtest
