// Where a dialog is placed: a pure function of the reference window's
// position and size, the screen width and whether a chart is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/Placement.h"

namespace qob::dialogs {
namespace {

struct Case {
    std::string what;
    RefGeometry ref;
    bool chartOpen;
    int hw, hh;
    Point corner;
    std::string text;
};

TEST(Placement, Table) {
    const std::vector<Case> cases = {
        {"centred on the reference window", {100, 50, 500, 400, 1280}, true, 84, 84,
         {100 + 250 - 84, 50 + 200 - 84}, "+266+166"},
        {"error box: its middle 5 left of and 44 above the window's", {100, 50, 500, 400, 1280},
         true, 180, 100, {170, 150}, "+170+150"},
        {"centred even off the screen", {1200, 900, 500, 400, 1280}, true, 84, 84,
         {1366, 1016}, "+1366+1016"},
        {"negative position keeps its minus sign", {0, 10, 100, 20, 1280}, true, 70, 25,
         {-20, -5}, "+-20+-5"},
        {"negative reference position", {-300, -40, 100, 60, 1280}, true, 10, 10,
         {-260, -20}, "+-260+-20"},
        {"odd sizes are halved downwards", {0, 0, 101, 51, 1280}, true, 0, 0, {50, 25},
         "+50+25"},
        {"no chart: right of the window, tops level", {20, 20, 300, 200, 1280}, false, 84, 84,
         {360, 20}, "+360+20"},
        {"no chart, no room on the right: left, centred vertically", {900, 100, 200, 300, 1280},
         false, 84, 84, {692, 100 + 150 - 84}, "+692+166"},
        {"no chart, exactly enough room: right", {900, 100, 172, 300, 1280}, false, 84, 84,
         {1112, 100}, "+1112+100"},
        {"no chart, one pixel short: left", {900, 100, 173, 300, 1280}, false, 84, 84,
         {692, 166}, "+692+166"},
        {"no chart, left of a window near the screen's left edge", {50, 10, 1200, 100, 1280},
         false, 175, 100, {-340, -40}, "+-340+-40"},
        {"a vanished reference reads as zeros", {0, 0, 0, 0, 0}, false, 84, 84, {-208, -84},
         "+-208+-84"},
        {"a vanished reference with a chart open", {0, 0, 0, 0, 0}, true, 148, 100,
         {-148, -100}, "+-148+-100"},
    };
    for (const Case& c : cases) {
        Point p = dialogPosition(c.ref, c.chartOpen, c.hw, c.hh);
        EXPECT_EQ(p, c.corner) << c.what << ": " << p.x << "," << p.y;
        EXPECT_EQ(positionText(p), c.text) << c.what;
    }
}

}  // namespace
}  // namespace qob::dialogs
