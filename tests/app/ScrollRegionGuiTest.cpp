// What is drawn on a chart canvas stays reachable: the scroll region covers
// every item, also those a layout puts above or left of the canvas origin,
// so scrolling to the region's top-left corner shows the chart's name. Both
// through the editor as a user drives it: a file opened with the Open button,
// and a new chart whose first state is dropped near the window's top edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/ChartLookups.h"
#include "charts/ZevadOduda.h"
#include "tests/app/FileChooser.h"
#include "tests/app/PanelFixture.h"
#include "tests/app/PointerInput.h"
#include "tests/charts/ChartTrees.h"
#include "tests/support/TempDir.h"
#include "tk/Canvas.h"

namespace {

using namespace qob;
using apptest::PanelTest;

class ScrollRegion : public PanelTest {
protected:
    qobtest::TempDir dir;
    apptest::ScriptedChooser chooser;

    void answerQuery(const std::string& text) { apptest::answerNextQuery(driver, text); }
    SeqChart seq(const std::string& name) const {
        return *charts::getZevadOduda(cell, SeqC(name)).asSeq();
    }
    static void showWindow(const Handle& window) {
        qobtest::mapWindow(window.path());
        qobtest::pump();
    }
    // A new chart Main made with the New button, its window shown and its
    // default state Idle following the pointer: gives its canvas.
    tk::Canvas newChart() {
        answerQuery("Main");
        answerQuery("Idle");
        press("New");
        EXPECT_EQ(driver.pending(), 0u);
        showWindow(seq("Main").wnd.cwnd);
        return seq("Main").wnd.canv;
    }

    static tk::Box region(const tk::Canvas& c) {
        std::vector<std::string> words = tk::splitList(c.cget("-scrollregion"));
        EXPECT_EQ(words.size(), 4u) << c.cget("-scrollregion");
        if (words.size() != 4) return {};
        return tk::Box{std::stoi(words[0]), std::stoi(words[1]), std::stoi(words[2]),
                       std::stoi(words[3])};
    }
    // The canvas area the window shows: from its inner top-left corner to
    // its inner bottom-right corner, in canvas coordinates.
    static tk::Box visibleArea(const tk::Canvas& c) {
        const int inset =
            std::stoi(c.cget("-highlightthickness")) + std::stoi(c.cget("-borderwidth"));
        const int width = std::stoi(tk::eval({"winfo", "width", c.path()}));
        const int height = std::stoi(tk::eval({"winfo", "height", c.path()}));
        return tk::Box{static_cast<int>(c.canvasx(inset)), static_cast<int>(c.canvasy(inset)),
                       static_cast<int>(c.canvasx(width - inset)),
                       static_cast<int>(c.canvasy(height - inset))};
    }
    static std::string text(const tk::Box& b) {
        return std::to_string(b.x1) + " " + std::to_string(b.y1) + " " + std::to_string(b.x2) +
               " " + std::to_string(b.y2);
    }
    static bool inside(const tk::Box& a, const tk::Box& b) {
        return a.x1 >= b.x1 && a.y1 >= b.y1 && a.x2 <= b.x2 && a.y2 <= b.y2;
    }

    // The region holds every item, 20 pixels from any edge that had to give
    // way, and never less than 0 0 12000 9600.
    static void expectRegionCoversAll(const tk::Canvas& c) {
        const tk::Box all = c.bbox({"all"});
        const tk::Box r = region(c);
        EXPECT_EQ(r.x1, std::min(0, all.x1 - 20));
        EXPECT_EQ(r.y1, std::min(0, all.y1 - 20));
        EXPECT_EQ(r.x2, std::max(12000, all.x2 + 20));
        EXPECT_EQ(r.y2, std::max(9600, all.y2 + 20));
    }
    // The chart's name text lies in the region and, scrolled to the region's
    // top-left corner, is in view.
    void expectNameReachable(const std::string& chart) {
        const SeqChart s = seq(chart);
        const tk::Canvas c = s.wnd.canv;
        expectRegionCoversAll(c);
        const tk::Box name = c.bbox(s.wnd.boundbox.field(0));
        EXPECT_TRUE(inside(name, region(c))) << "name " << text(name);
        tk::exec({c.path(), "xview", "moveto", 0});
        tk::exec({c.path(), "yview", "moveto", 0});
        qobtest::pump();
        EXPECT_TRUE(inside(name, visibleArea(c)))
            << "name " << text(name) << " shown " << text(visibleArea(c));
    }
};

// The example file: the loop above Run pushes the chart's name text and its
// local-variables text above the canvas origin.
TEST_F(ScrollRegion, TheExampleFileOpenedShowsItsNameAfterScrollingToTheTop) {
    const std::string path = dir.file("example.qob");
    std::string text;
    for (const std::string& line : chartstest::exampleFile()) text += line + "\n";
    qobtest::writeFile(path, text);
    chooser.answer(path);
    press("Open");
    ASSERT_EQ(cell.get().chart.kind(), ZevadOduda::Kind::Dec);
    const SeqChart main = seq("Main");
    showWindow(main.wnd.cwnd);

    const tk::Canvas c = main.wnd.canv;
    EXPECT_LT(c.bbox(main.wnd.boundbox.field(0)).y1, 0);
    EXPECT_LT(c.bbox(main.wnd.boundbox.field(1)).y1, 0);
    expectNameReachable("Main");
    showWindow(seq("Run").wnd.cwnd);
    expectNameReachable("Run");
}

// The first state of a new chart near the window's top edge, dropped there
// or dragged there: the outline laid out around it puts the chart's name
// above the canvas origin.
TEST_F(ScrollRegion, AFirstStateNearTheTopKeepsTheNameReachable) {
    struct Case {
        const char* what;
        int dropY;
        int dragY;
    };
    const Case cases[] = {{"dropped at y = 12", 12, 0},
                          {"dropped lower, dragged up to y = 12", 200, -188}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const tk::Canvas canvas = newChart();
        apptest::dropAt(canvas, 200, c.dropY);
        if (c.dragY) {
            EXPECT_EQ(canvas.cget("-scrollregion"), "0 0 12000 9600");
            apptest::drag(canvas, "Idle", 0, c.dragY);
        }

        ASSERT_EQ(apptest::centreOf(canvas, "Idle").second, 12);
        EXPECT_LT(canvas.bbox(seq("Main").wnd.boundbox.field(0)).y1, 0);
        expectNameReachable("Main");
    }
}

// The region follows what is drawn both ways: dragged back down, the state
// takes the name with it and the region is the least one again (the band
// that every press on the canvas draws, measured by the layout the release
// runs, is left out once it is gone).
TEST_F(ScrollRegion, AStateDraggedAwayFromTheTopGivesTheRegionBack) {
    const tk::Canvas canvas = newChart();
    apptest::dropAt(canvas, 200, 12);
    ASSERT_LT(region(canvas).y1, 0);

    apptest::drag(canvas, "Idle", 0, 200);
    EXPECT_GT(canvas.bbox(seq("Main").wnd.boundbox.field(0)).y1, 20);
    EXPECT_EQ(canvas.cget("-scrollregion"), "0 0 12000 9600");
    EXPECT_EQ(canvas.find("includerect").size(), 0u);
}

}  // namespace
