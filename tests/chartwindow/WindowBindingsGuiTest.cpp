// The bindings of a chart window on real Tk, driven with generated pointer
// and key events: the rubber band in plain and scrolled windows, drags that
// never stretch a band, the keys, the Control-Alt sequences other code sends
// to the window, and a child widget's destruction.
#include <string>
#include <vector>

#include "charts/SyntaxCheck.h"
#include "dialogs/SaveCheck.h"
#include "tests/chartwindow/ChartWindowScene.h"

namespace cwtest {
namespace {

class WindowBindings : public SceneTest {};

size_t bands(const tk::Canvas& c) { return c.find("includerect").size(); }

tk::Box outlineOf(const EditorCell& cell, const std::string& chart) {
    const Handle rect = outlines::getBoundBox(chartNamed(cell, chart).asSeq()->wnd.boundbox);
    return tk::Canvas(rect.path().empty() ? Handle() : Handle::widget(rect.path(), tk::Kind::Canvas,
                                                                      tk::HandleClass::Canvas))
        .bbox(rect);
}

// Scrolls the view by (dx, dy) (multiples of 10) with button 2.
void scrollBy(const tk::Canvas& c, int dx, int dy) {
    drag(c, 2, {{10, 10}, {10 + dx / 10, 10 + dy / 10}}, 8);
}

TEST_F(WindowBindings, ClickSelectsTheChartUnderThePointerInScrolledWindows) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::vector<int>>> charts;  // name, state x, y pairs
        int scrollX, scrollY;   // how far button 2 is dragged (times 10)
        int viewX, viewY;       // where Tk's view then stands
        std::string clicked;    // the chart clicked between its states
    };
    const std::vector<Case> cases = {
        {"unscrolled", {{"Near", {100, 100, 300, 100}}, {"Far", {900, 100, 1100, 100}}},
         0, 0, 0, 0, "Near"},
        {"scrolled right", {{"Near", {100, 100, 300, 100}}, {"Far", {900, 100, 1100, 100}}},
         800, 0, 800, 0, "Far"},
        // Tk stops at the scroll region less the window: 11500 x 9200.
        {"scrolled past the edge", {{"Edge", {11650, 9400, 11850, 9400}}},
         12500, 9900, 11500, 9200, "Edge"},
    };
    for (const Case& c : cases) {
        ChartWindow w = makeWindow();
        std::vector<ZevadOduda> charts;
        for (const auto& [name, xy] : c.charts) {
            State a = drawState(w, name, name + "A", xy[0], xy[1], true);
            State b = drawState(w, name, name + "B", xy[2], xy[3]);
            charts.push_back(seqChart(w, name, {a, b}));
        }
        const ZevadOduda tree = charts.size() == 1 ? charts[0] : andChart(w, charts[0], charts[1]);
        EditorCell cell = editorCell(tree, panel);
        placeAll(cell);
        if (c.scrollX || c.scrollY) scrollBy(w.canvas, c.scrollX, c.scrollY);
        ASSERT_EQ(w.canvas.canvasx(0), c.viewX) << c.what;
        ASSERT_EQ(w.canvas.canvasy(0), c.viewY) << c.what;

        // Between the two states of the clicked chart, on empty canvas.
        const State a = chartNamed(cell, c.clicked).asSeq()->states[0];
        const State b = chartNamed(cell, c.clicked).asSeq()->states[1];
        const tk::Box ba = w.canvas.bbox(a.drawobj.first()), bb = w.canvas.bbox(b.drawobj.first());
        const int x = (ba.x2 + bb.x1) / 2 - c.viewX, y = (ba.y1 + ba.y2) / 2 - c.viewY;
        pointerTo(w.canvas, x, y);
        press(w.canvas, 1, x, y);
        ASSERT_EQ(bands(w.canvas), 1u) << c.what;
        const Handle band = w.canvas.first("includerect");
        EXPECT_EQ(coordsOf(band), (std::vector<double>{double(x + c.viewX), double(y + c.viewY),
                                                       double(x + c.viewX), double(y + c.viewY)}))
            << c.what;
        release(w.canvas, 1, x, y);
        EXPECT_EQ(charts::getFocusChart(cell), SeqC(c.clicked)) << c.what;
        const Handle outline =
            outlines::getBoundBox(chartNamed(cell, c.clicked).asSeq()->wnd.boundbox);
        EXPECT_EQ(outline.cget("-outline"), outlines::infocuscolor) << c.what;
        EXPECT_EQ(bands(w.canvas), 0u) << c.what;
        w.top.destroy();
    }
}

TEST_F(WindowBindings, BandStretchesFromEmptyCanvasAndSelectsTheChartItEncloses) {
    ChartWindow w = makeWindow();
    const ZevadOduda near = seqChart(w, "Near", {drawState(w, "Near", "N0", 100, 100, true)});
    const ZevadOduda far = seqChart(w, "Far", {drawState(w, "Far", "F0", 700, 100, true),
                                               drawState(w, "Far", "F1", 850, 100)});
    EditorCell cell = editorCell(andChart(w, near, far, true), panel);
    placeAll(cell);
    scrollBy(w.canvas, 500, 0);
    const tk::Box fo = w.canvas.bbox(
        outlines::getBoundBox(chartNamed(cell, "Far").asSeq()->wnd.boundbox));
    // From above-left of Far's outline to below-right of it, passing over
    // its states: the band follows the pointer all the way.
    const int x1 = fo.x1 - 20 - 500, y1 = fo.y1 - 4, x2 = fo.x2 + 20 - 500, y2 = fo.y2 + 20;
    ASSERT_GE(y1, 0);
    drag(w.canvas, 1, {{x1, y1}, {(x1 + x2) / 2, (fo.y1 + fo.y2) / 2}, {x2, y2}}, 6, [&] {
        ASSERT_EQ(bands(w.canvas), 1u);
        EXPECT_EQ(coordsOf(w.canvas.first("includerect")),
                  (std::vector<double>{double(x1 + 500), double(y1), double(x2 + 500),
                                       double(y2)}));
    });
    EXPECT_EQ(charts::getFocusChart(cell), SeqC("Far"));
    EXPECT_EQ(bands(w.canvas), 0u);
}

TEST_F(WindowBindings, DragStartedOnAStateOrOutlineNeverStretchesTheBand) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Main", "Idle", 100, 100, true);
    State b = drawState(w, "Main", "Busy", 300, 200);
    EditorCell cell = editorCell(seqChart(w, "Main", {a, b}), panel);
    placeAll(cell);
    // Where to take hold, as the canvas stands before each drag (a click
    // lays the outline out again).
    const std::vector<std::pair<std::string, std::function<std::pair<int, int>()>>> grips = {
        {"state label",
         [&] {
             const tk::Box lb = w.canvas.bbox(b.ctex);
             return std::make_pair((lb.x1 + lb.x2) / 2, (lb.y1 + lb.y2) / 2);
         }},
        {"outline",
         [&] {
             const tk::Box ob = outlineOf(cell, "Main");
             return std::make_pair(ob.x1 + 1, (ob.y1 + ob.y2) / 2);
         }},
    };
    for (const auto& [what, grip] : grips) {
        const auto [x, y] = grip();
        drag(w.canvas, 1, {{x, y}, {x + 60, y + 30}, {x + 120, y - 10}}, 5, [&] {
            ASSERT_EQ(bands(w.canvas), 1u) << what;
            // An outline drags the whole drawing, the band with it; either
            // way the band keeps no size.
            const std::vector<double> band = coordsOf(w.canvas.first("includerect"));
            ASSERT_EQ(band.size(), 4u);
            EXPECT_EQ(band[0], band[2]) << what;
            EXPECT_EQ(band[1], band[3]) << what;
        });
        EXPECT_EQ(bands(w.canvas), 0u) << what;
    }
}

TEST_F(WindowBindings, ClickOutsideEveryChartChangesNothing) {
    ChartWindow w = makeWindow();
    const ZevadOduda main = seqChart(w, "Main", {drawState(w, "Main", "Idle", 100, 100, true)},
                                     {}, true);
    EditorCell cell = editorCell(main, panel);
    placeAll(cell);
    const ZevadOduda before = charts::getTopZevadOduda(cell);
    pointerTo(w.canvas, 450, 350);
    press(w.canvas, 1, 450, 350);
    release(w.canvas, 1, 450, 350);
    EXPECT_TRUE(charts::getTopZevadOduda(cell) == before);
    EXPECT_EQ(bands(w.canvas), 0u);
    // A release (and a motion) whose press went elsewhere: there is no band.
    const tk::Box idle = w.canvas.bbox(chartNamed(cell, "Main").asSeq()->states[0].ctex);
    pointerTo(w.canvas, 450, 350, 256);
    release(w.canvas, 1, (idle.x1 + idle.x2) / 2, (idle.y1 + idle.y2) / 2);
    EXPECT_TRUE(charts::getTopZevadOduda(cell) == before);
    EXPECT_EQ(bands(w.canvas), 0u);
}

TEST_F(WindowBindings, APressWhoseReleaseNeverCameLeavesNoBand) {
    // Button 1 goes down on the canvas, then the window is closed from the
    // keyboard before the button comes up: the release never reaches it.
    const Decomposed d = drawDecomposed();
    EditorCell cell = editorCell(d.tree, panel);
    placeAll(cell);
    const ChartWindow& w = d.sub;
    pointerTo(w.canvas, 450, 350);
    press(w.canvas, 1, 450, 350);
    ASSERT_EQ(bands(w.canvas), 1u);
    qobtest::forceFocus(w.canvas.path());
    tk::generateEventNow(w.canvas, "<Control-c>");
    qobtest::pump();
    ASSERT_EQ(w.top.state(), "withdrawn");
    qobtest::mapWindow(w.top.path());
    pointerTo(w.canvas, 420, 330);
    press(w.canvas, 1, 420, 330);
    EXPECT_EQ(bands(w.canvas), 1u);
    release(w.canvas, 1, 420, 330);
    EXPECT_EQ(bands(w.canvas), 0u);
}

TEST_F(WindowBindings, ControlAltSequencesSentByNameLayOutAndRecolour) {
    ChartWindow w = makeWindow();
    State a = drawState(w, "Up", "Idle", 100, 100, true);
    State b = drawState(w, "Down", "Other", 100, 300, true);
    const ZevadOduda up = seqChart(w, "Up", {a}, {}, true);
    const ZevadOduda down = seqChart(w, "Down", {b});
    EditorCell cell = editorCell(andChart(w, up, down), panel);
    placeAll(cell);
    // The keyboard focus is elsewhere: the sequences reach the window by name.
    qobtest::forceFocus(panel.path());

    w.canvas.move(a.ctex, 150, 0);
    w.canvas.move(a.drawobj.first(), 150, 0);
    w.canvas.move(a.drawobj.inner(), 150, 0);
    tk::generateEvent(w.top, outlines::globalupdateboundevent);
    qobtest::pump();
    const tk::Box box = w.canvas.bbox(a.drawobj.first());
    const tk::Box outline = outlineOf(cell, "Up");
    EXPECT_LT(outline.x1, box.x1);
    EXPECT_GT(outline.x2, box.x2);

    charts::changeFocusZevadOduda(cell, SeqC("Down"));
    const Handle downRect = outlines::getBoundBox(chartNamed(cell, "Down").asSeq()->wnd.boundbox);
    EXPECT_NE(downRect.cget("-outline"), outlines::infocuscolor);
    tk::generateEvent(w.top, outlines::globalredrawevent);
    qobtest::pump();
    EXPECT_EQ(downRect.cget("-outline"), outlines::infocuscolor);
}

TEST_F(WindowBindings, KeysOfTheWindow) {
    ChartWindow w = makeWindow();
    EditorCell cell = editorCell(
        seqChart(w, "Main", {drawState(w, "Main", "Idle", 100, 100, true)}, {}, true), panel);
    placeAll(cell);

    // Tab: the keyboard focus goes to the control panel.
    qobtest::forceFocus(w.canvas.path());
    tk::generateEventNow(w.canvas, "<Key-Tab>");
    qobtest::pump();
    EXPECT_EQ(tk::focusedPath(), panel.path());

    // Control-q: quits at once.
    qobtest::forceFocus(w.canvas.path());
    tk::generateEventNow(w.canvas, "<Control-q>");
    EXPECT_EQ(quits, 1);
}

TEST_F(WindowBindings, CloseAndQuitGoThroughTheSaveCheck) {
    // Close box, Control-c and Control-x on a sub-chart's window and on the
    // top chart's window, saved or not; the warning is answered "Cancel".
    struct Case {
        std::string what;
        std::string how;   // "close box", "<Control-c>" or "<Control-x>"
        bool onSub;        // in the sub-chart's window
        bool saved;
        bool warned;       // the "Save Before Close Warning" is shown
        std::string after; // "hidden", "emptied", "quit" or "kept"
    };
    const std::vector<Case> cases = {
        {"close box of a sub-chart window", "close box", true, false, false, "hidden"},
        {"Control-c in a sub-chart window", "<Control-c>", true, false, false, "hidden"},
        {"Control-c in the saved top window", "<Control-c>", false, true, false, "emptied"},
        {"close box of the unsaved top window", "close box", false, false, true, "kept"},
        {"Control-x, saved", "<Control-x>", true, true, false, "quit"},
        {"Control-x, unsaved", "<Control-x>", false, false, true, "kept"},
    };
    for (const Case& c : cases) {
        const Decomposed d = drawDecomposed();
        const ChartWindow &top = d.top, &sub = d.sub;
        EditorCell cell = editorCell(d.tree, panel);
        placeAll(cell);
        if (c.saved) dialogs::recordSavedChart(cell, charts::getTopZevadOduda(cell));
        const ChartWindow& w = c.onSub ? sub : top;
        quits = 0;
        Driver driver;
        bool warned = false;
        qobtest::forceFocus(w.canvas.path());
        driver.later([&] {
            tk::Window box = dialogOf(w.top, "Save Before Close Warning");
            warned = !box.isPlaceholder();
            if (warned) buttonOf(box, "Cancel").invoke();
        });
        if (c.how == "close box") {
            w.top.invokeCloseBox();
        } else {
            tk::generateEventNow(w.canvas, c.how);
        }
        qobtest::pump();
        EXPECT_EQ(warned, c.warned) << c.what;
        EXPECT_EQ(quits, c.after == "quit" ? 1 : 0) << c.what;
        if (c.after == "hidden") {
            EXPECT_EQ(sub.top.state(), "withdrawn") << c.what;
            EXPECT_EQ(chartNamed(cell, "Work").asSeq()->wnd.status, WindowStatus::Invisible);
        }
        if (c.after == "emptied") {
            EXPECT_TRUE(charts::getTopZevadOduda(cell).isNoDec()) << c.what;
            EXPECT_FALSE(top.top.exists()) << c.what;
            EXPECT_FALSE(sub.top.exists()) << c.what;
        }
        if (c.after == "kept") {
            EXPECT_EQ(top.top.state(), "normal") << c.what;
            EXPECT_FALSE(charts::getTopZevadOduda(cell).isNoDec()) << c.what;
        }
        for (const tk::Window& window : {top.top, sub.top}) {
            if (window.exists()) window.destroy();
        }
    }
}

TEST_F(WindowBindings, SyntaxCheckKey) {
    // With no chart nothing is shown; with one, the report opens as a child
    // of the control panel and the key returns once it is closed.
    ChartWindow w = makeWindow();
    EditorCell cell = editorCell(NoDec(), panel);
    chartwindow::chartWndBindings(cell, w.top, w.canvas);
    qobtest::forceFocus(w.canvas.path());
    tk::generateEventNow(w.canvas, "<Control-m>");
    EXPECT_TRUE(dialogOf(panel, "Signals and Variables Information").isPlaceholder());

    State a = drawState(w, "Main", "Idle", 100, 100, true);
    cell.ref().chart = seqChart(w, "Main", {a}, {}, true);
    Driver driver;
    bool shown = false;
    qobtest::forceFocus(w.canvas.path());
    driver.later([&] {
        tk::Window report = dialogOf(panel, "Signals and Variables Information");
        shown = !report.isPlaceholder();
        if (shown) report.invokeCloseBox();
    });
    tk::generateEventNow(w.canvas, "<Control-m>");
    EXPECT_TRUE(shown);
    EXPECT_EQ(driver.pending(), 0u);
}

TEST_F(WindowBindings, DestroyingAWidgetInsideTheWindowKeepsItShown) {
    ChartWindow w = makeWindow();
    EditorCell cell = editorCell(
        seqChart(w, "Main", {drawState(w, "Main", "Idle", 100, 100, true)}, {}, true), panel);
    placeAll(cell);
    tk::Menu menu = tk::menu(w.top);
    menu.addCommand("Nothing", [] {});
    menu.destroy();
    tk::Widget(tk::frame(w.top)).destroy();
    qobtest::pump();
    EXPECT_EQ(w.top.state(), "normal");
}

}  // namespace
}  // namespace cwtest
