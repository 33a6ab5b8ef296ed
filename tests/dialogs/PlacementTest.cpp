// Where a dialog is placed: a pure function of the reference window's
// position and size, the screen width and whether a chart is open; and
// where a dialog that grew is moved to stay on the screen.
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

// A dialog placed at the corner, of the size, and the corner it is kept at.
struct Grown {
    std::string what;
    Point corner;
    DialogSize size;
    Point kept;
};

// A dialog that grew past its least size is moved onto the screen in the
// directions it grew in; elsewhere it stays where it was placed.
TEST(Placement, GrownDialogsAreKeptOnTheScreen) {
    const DialogSize least{350, 112}, screen{1280, 1024};
    const std::vector<Grown> cases = {
        {"not grown: placed off the screen all the same", {1200, -40}, {350, 112}, {1200, -40}},
        {"taller, its bottom below the screen: moved up", {370, 300}, {350, 1000}, {370, 24}},
        {"taller, on the screen: stays", {370, 300}, {350, 400}, {370, 300}},
        {"taller, above the screen: moved down", {-20, -50}, {350, 200}, {-20, 0}},
        {"wider, past the right edge: moved left", {1000, 900}, {600, 112}, {680, 900}},
        {"wider, before the left edge: moved right", {-100, 10}, {400, 112}, {0, 10}},
        {"as large as the screen: at its corner", {370, 300}, {1280, 1024}, {0, 0}},
        {"larger than the screen: at its corner", {370, 300}, {1500, 1100}, {0, 0}},
    };
    for (const Grown& c : cases) {
        const Point p = keepGrownOnScreen(c.corner, c.size, least, screen);
        EXPECT_EQ(p, c.kept) << c.what << ": " << p.x << "," << p.y;
        EXPECT_EQ(grownLiesOnScreen(c.kept, c.size, least, screen, {}),
                  c.size.width <= screen.width && c.size.height <= screen.height)
            << c.what;
    }
}

// Under a window manager the corner is that of the frame around the
// dialog: the frame, border and title bar included, is what must lie on the
// screen, and the room for the dialog is the screen less the frame.
TEST(Placement, AGrownDialogsFrameIsKeptOnTheScreen) {
    const DialogSize least{350, 112}, screen{1280, 1024};
    const tk::FrameExtents frame{1, 20, 1, 5};
    EXPECT_EQ(roomOnScreen(screen, frame), (DialogSize{1278, 999}));
    EXPECT_EQ(roomOnScreen(screen, {}), screen);
    const std::vector<Grown> cases = {
        {"not grown: placed off the screen all the same", {1200, -40}, {350, 112}, {1200, -40}},
        {"taller than the room: at the screen's top", {370, 300}, {350, 1000}, {370, 0}},
        {"taller: its frame's bottom at the screen's", {370, 300}, {350, 900}, {370, 99}},
        {"taller, filling the room", {370, 300}, {350, 999}, {370, 0}},
        {"wider: its frame's right edge at the screen's", {1000, 900}, {600, 112}, {678, 900}},
        {"wider, before the left edge", {-100, 10}, {400, 112}, {0, 10}},
        {"as large as the room: at the screen's corner", {370, 300}, {1278, 999}, {0, 0}},
    };
    for (const Grown& c : cases) {
        const Point p = keepGrownOnScreen(c.corner, c.size, least, screen, frame);
        EXPECT_EQ(p, c.kept) << c.what << ": " << p.x << "," << p.y;
        const bool fits = c.size.width <= 1278 && c.size.height <= 999;
        EXPECT_EQ(grownLiesOnScreen(p, c.size, least, screen, frame), fits) << c.what;
    }
    // Placed for no frame, a grown dialog reaches past the screen in its
    // frame.
    const DialogSize tall{350, 990};
    const Point bare = keepGrownOnScreen({370, 300}, tall, least, screen);
    EXPECT_TRUE(grownLiesOnScreen(bare, tall, least, screen, {}));
    EXPECT_FALSE(grownLiesOnScreen(bare, tall, least, screen, frame));
    EXPECT_TRUE(grownLiesOnScreen(keepGrownOnScreen({370, 300}, tall, least, screen, frame), tall,
                                  least, screen, frame));
    // A direction it did not grow in is not asked to lie on the screen.
    EXPECT_TRUE(grownLiesOnScreen({1200, 980}, least, least, screen, frame));
}

}  // namespace
}  // namespace qob::dialogs
