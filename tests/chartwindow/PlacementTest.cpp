// Where new chart windows and new or redrawn states go: pure rules, no
// display needed.
#include <gtest/gtest.h>

#include <optional>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StateItems.h"

namespace {

using qob::Box;
using qob::Point;
using namespace qob::chartwindow;

struct WindowCase {
    const char* rootX;
    const char* rootY;
    int screenWidth;
    int screenHeight;
    bool firstWindow;
    Point expected;
};

TEST(NewWindowPosition, FollowsTheFirstRuleThatApplies) {
    const WindowCase cases[] = {
        // the top chart's window, or one rebuilt from a file
        {"20", "200", 1280, 1024, true, {120, 150}},
        // a sub-chart's window
        {"20", "200", 1280, 1024, false, {70, 240}},
        // a parent near the top of the screen: the negative position stays
        {"20", "20", 1280, 1024, true, {120, -30}},
        // a parent whose root position reads "0"
        {"0", "300", 1280, 1024, false, {200, 100}},
        {"300", "0", 1280, 1024, true, {200, 100}},
        // 50 + 500 beyond the parent's corner: 730 still fits, 731 does not
        {"730", "100", 1280, 1024, false, {780, 140}},
        {"731", "100", 1280, 1024, false, {50, 50}},
        // 50 + 400 below it: 574 still fits, 575 does not
        {"100", "574", 1280, 1024, false, {150, 614}},
        {"100", "575", 1280, 1024, false, {50, 50}},
        // the screen rule comes before the "0" rule
        {"0", "600", 1280, 1024, false, {50, 50}},
        // a parent beyond the screen's edge
        {"1400", "100", 1280, 1024, true, {50, 50}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::string(c.rootX) + "," + c.rootY + (c.firstWindow ? " first" : " sub"));
        EXPECT_EQ(newWindowPosition(c.rootX, c.rootY, c.screenWidth, c.screenHeight, c.firstWindow),
                  c.expected);
    }
}

// A rebuilt sub-chart window stands off the position its parent was asked
// for as a new sub-chart window stands off its parent.
TEST(RebuiltSubWindowPosition, FollowsTheParentsRequestedPosition) {
    struct Case {
        const char* geometry;
        std::optional<Point> requested;
        Point placed;  // on a 1280 x 1024 screen
    };
    const Case cases[] = {
        {"1x1+200+100", Point{200, 100}, {250, 140}},
        {"500x400+120+-30", Point{120, -30}, {170, 10}},
        {"1x1+0+0", Point{0, 0}, {50, 40}},
        {"1x1+-20+35", Point{-20, 35}, {30, 75}},
        // the screen rule still comes first: 730 fits, 731 does not
        {"1x1+730+574", Point{730, 574}, {780, 614}},
        {"1x1+731+100", Point{731, 100}, {50, 50}},
        {"1x1+100+575", Point{100, 575}, {50, 50}},
        // positions measured from the right or bottom edge, or none at all
        {"1x1-20+35", std::nullopt, {}},
        {"1x1+20-35", std::nullopt, {}},
        {"+20+35", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geometry);
        const std::optional<Point> requested = requestedPosition(c.geometry);
        EXPECT_EQ(requested, c.requested);
        if (requested) {
            EXPECT_EQ(rebuiltSubWindowPosition(*requested, 1280, 1024), c.placed);
        }
    }
}

TEST(FloorDiv, RoundsTowardsMinusInfinity) {
    const int cases[][3] = {{7, 2, 3}, {-7, 2, -4}, {-6, 2, -3}, {0, 2, 0}, {-1, 2, -1}, {1, 2, 0}};
    for (const auto& c : cases) EXPECT_EQ(floorDiv(c[0], c[1]), c[2]) << c[0] << " div " << c[1];
}

struct StoredCase {
    Box stored;
    Box shape;
    Point label;
};

// A state read from a chart file is drawn over its stored box shrunk by one
// pixel on every side, its label at the middle of that box.
TEST(RedrawnStateBox, ShrinksTheStoredBoxAndCentresTheLabel) {
    const StoredCase cases[] = {
        {{10, 20, 112, 62}, {11, 21, 111, 61}, {61, 41}},
        {{0, 0, 101, 41}, {1, 1, 100, 40}, {50, 20}},
        {{-7, 0, 0, 41}, {-6, 1, -1, 40}, {-4, 20}},
        {{-30, -30, -10, -9}, {-29, -29, -11, -10}, {-20, -20}},
    };
    for (const StoredCase& c : cases) {
        qob::State s = qob::setStateLoc(c.stored, qob::nullState("s"));
        const Box shape = qob::stateBBox(s);
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(boxCentre(shape), c.label);
        EXPECT_EQ(insetBox(shape, kShapeInset),
                  (Box{c.shape.x1 + 2, c.shape.y1 + 2, c.shape.x2 - 2, c.shape.y2 - 2}));
    }
}

struct LabelCase {
    int width;
    Box expected;  // for a label from x = 0 to x = width
};

// A new state's shape is 100 x 40 around its label at the canvas origin, or
// 10 pixels beyond a label too wide for that.
TEST(NewStateShapeBox, FromTheLabelsWidth) {
    const LabelCase cases[] = {
        {0, {-50, -20, 50, 20}},
        {30, {-35, -20, 65, 20}},
        {60, {-20, -20, 80, 20}},   // 100 wide
        {61, {-19, -20, 80, 20}},   // 99 wide
        {79, {-10, -20, 89, 20}},   // 99 wide, the last width of the first rule
        {80, {-10, -20, 90, 20}},   // 10 beyond the label
        {101, {-10, -20, 111, 20}},
        {400, {-10, -20, 410, 20}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(newStateShapeBox(Box{0, -8, c.width, 8}), c.expected);
        // Only the label's horizontal extent counts.
        const Box shifted{c.expected.x1 - 40, -20, c.expected.x2 - 40, 20};
        EXPECT_EQ(newStateShapeBox(Box{-40, -3, c.width - 40, 30}), shifted);
    }
}

}  // namespace
