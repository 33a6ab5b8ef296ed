// Loops without a display: the circle's centre beside each side of a box,
// the nine points of each side, the label's move against the loop, the
// turning cycle and the numbers under which the chart file keeps a side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "tests/charts/ChartFixtures.h"
#include "charts/ChartFile.h"
#include "transitions/LoopGeometry.h"

namespace {

using namespace qob;
using namespace qob::transitions;

// Flattens the nine points to x0, y0, x1, y1 and so on, 18 numbers that can be compared with the
// literal lists below.
std::vector<int> flat(const std::array<Point, 9>& points) {
    std::vector<int> out;
    for (const Point& p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

// Box 100..200 by 100..140. Each centre lies 13 beyond its side and on the box's middle line, for
// example Top (150, 100 - 13 = 87). The points reach 15 from the centre, for example Top's fifth
// point (150, 87 - 15 = 72), and start and end just inside that side.
TEST(LoopPoints, FourSidesOfOneBox) {
    const FBox box{100, 100, 200, 140};
    struct Case {
        Orientation side;
        Point centre;
        std::vector<int> points;
    };
    const Case cases[] = {
        {Orientation::Top, {150, 87},
         {146, 101, 139, 98, 135, 87, 139, 76, 150, 72, 161, 76, 165, 87, 161, 98, 154, 101}},
        {Orientation::Bottom, {150, 153},
         {154, 139, 161, 142, 165, 153, 161, 164, 150, 168, 139, 164, 135, 153, 139, 142, 146, 139}},
        {Orientation::LeftofLp, {87, 120},
         {101, 124, 98, 131, 87, 135, 76, 131, 72, 120, 76, 109, 87, 105, 98, 109, 101, 116}},
        {Orientation::RightofLp, {213, 120},
         {199, 116, 202, 109, 213, 105, 224, 109, 228, 120, 224, 131, 213, 135, 202, 131, 199, 124}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.side));
        // calcLoopPoints works from the centre alone, so the box reaches the points only through
        // calcOffset.
        const Point centre = calcOffset(c.side, box);
        EXPECT_EQ(centre, c.centre);
        EXPECT_EQ(flat(calcLoopPoints(c.side, centre)), c.points);
    }
}

// (100 + 201) / 2 = 150.5 rounds to 150 and (0 + 3) / 2 = 1.5 rounds to 2, so halves go to the
// even neighbour. The Top centre of {0,0,3,3} is then (2, 0 - 13).
TEST(LoopPoints, CentresRoundHalvesToEven) {
    EXPECT_EQ(calcOffset(Orientation::Top, {100, 100, 201, 140}).x, 150);
    EXPECT_EQ(calcOffset(Orientation::Bottom, {100, 100, 201, 140}).x, 150);
    EXPECT_EQ(calcOffset(Orientation::LeftofLp, {0, 0, 3, 3}).y, 2);
    EXPECT_EQ(calcOffset(Orientation::Top, {0, 0, 3, 3}), (Point{2, -13}));
}

// With centre (2, -13), the top of the ring at index 4 has y = -13 - 15 = -28. Negative values are
// kept, not clamped.
TEST(LoopPoints, NegativeCoordinatesStayNegative) {
    const FBox box{0, 0, 3, 3};
    const std::array<Point, 9> top = calcLoopPoints(Orientation::Top, calcOffset(Orientation::Top, box));
    EXPECT_EQ(top.front(), (Point{-2, 1}));
    EXPECT_EQ(top.back(), (Point{6, 1}));
    EXPECT_LT(top[4].y, 0);
}

using charttest::failureOf;
using charttest::full;

// Line sides and None are refused by each of the four loop functions, each with its own message.
TEST(LoopGeometry, LineSidesAreInternalErrors) {
    for (Orientation o : {Orientation::LeftofLn, Orientation::RightofLn, Orientation::None}) {
        SCOPED_TRACE(show(o));
        EXPECT_EQ(failureOf([&] { calcOffset(o, {0, 0, 10, 10}); }),
                  full("Transition: calcOffset: No such orientation"));
        EXPECT_EQ(failureOf([&] { calcLoopPoints(o, {0, 0}); }),
                  full("Transition: calcLoopPoints: No such orientation"));
        EXPECT_EQ(failureOf([&] { loopLabelMove(o, {0, 0, 10, 10}, {0, 0, 4, 4}); }),
                  full("Transition: moveLTransCommand: No such loop orientation"));
        EXPECT_EQ(failureOf([&] { nextLoopSide(o); }),
                  full("Transition: moveLoopOrient: No such loop orientation"));
    }
}

TEST(LoopLabelMove, LabelSitsAgainstTheOutsideOfTheLoop) {
    // Loop box with odd sums and negative coordinates, so the halves round
    // down: half(-7 + 24) = 8, half(-31 + -2) = -17.
    const Box loop{-7, -31, 24, -2};
    const Box label{10, 10, 51, 27};  // half(61) = 30, half(37) = 18
    struct Case { Orientation side; Point move; };
    // Top: x moves the label's middle 30 onto the loop's middle 8, and y moves the label's bottom
    // 27 onto the loop's top -31. Bottom uses the label's top 10 against the loop's bottom -2. The
    // left and right sides match edges in x (51 to -7, 10 to 24) and middles in y (18 to -17).
    const Case cases[] = {
        {Orientation::Top, {8 - 30, -31 - 27}},
        {Orientation::Bottom, {8 - 30, -2 - 10}},
        {Orientation::LeftofLp, {-7 - 51, -17 - 18}},
        {Orientation::RightofLp, {24 - 10, -17 - 18}},
    };
    for (const Case& c : cases) EXPECT_EQ(loopLabelMove(c.side, loop, label), c.move) << show(c.side);
}

// The cycle runs Left, Top, Right, Bottom and back to Left. Every side in kLoopSides returns to
// itself after four steps.
TEST(LoopSides, TurningCycleReturnsAfterFourSteps) {
    EXPECT_EQ(nextLoopSide(Orientation::LeftofLp), Orientation::Top);
    EXPECT_EQ(nextLoopSide(Orientation::Top), Orientation::RightofLp);
    EXPECT_EQ(nextLoopSide(Orientation::RightofLp), Orientation::Bottom);
    EXPECT_EQ(nextLoopSide(Orientation::Bottom), Orientation::LeftofLp);
    for (Orientation side : kLoopSides) {
        Orientation o = side;
        for (int i = 0; i < 4; ++i) o = nextLoopSide(o);
        EXPECT_EQ(o, side);
    }
}

// The chart file writes a loop's side as a number; reading decodes it one
// step behind and the rebuild turns the loop once.
TEST(LoopCodes, RoundTripThroughTheChartFile) {
    struct Case { Orientation saved; int code; Orientation decoded; };
    // The uid read back differs from the 10000 that was written, by side, as listed. Decoding it
    // gives the side before the saved one in the cycle, and one nextLoopSide step restores the
    // saved side.
    const Case cases[] = {
        {Orientation::LeftofLp, 10111, Orientation::Bottom},
        {Orientation::Top, 10222, Orientation::LeftofLp},
        {Orientation::RightofLp, 10333, Orientation::Top},
        {Orientation::Bottom, 10000, Orientation::RightofLp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.saved));
        TransInfo loop = transInfo();
        // The same state at both ends makes the transition a loop.
        loop.fromstate = loop.tostate = nullState("s");
        loop.com = "a / b";
        loop.uid = 10000;
        loop.ttextpos = c.saved;
        const TransInfo read = charts::readTransition(charts::showTransitionLine(loop));
        EXPECT_EQ(read.uid, c.code);
        EXPECT_EQ(loopOrientationFromCode(read.uid), c.decoded);
        EXPECT_EQ(nextLoopSide(loopOrientationFromCode(read.uid)), c.saved);
    }
}

// A number that is not a known code decodes as Bottom, just as 10111 does. After the rebuild's one
// turn it therefore comes back as LeftofLp.
TEST(LoopCodes, UnknownNumbersComeBackOnTheLeft) {
    for (int code : {7, 0, -1, 10001, 10111, 1}) {
        EXPECT_EQ(loopOrientationFromCode(code), Orientation::Bottom) << code;
        EXPECT_EQ(nextLoopSide(loopOrientationFromCode(code)), Orientation::LeftofLp) << code;
    }
}

// ---------------------------------------------------------------------------
// The diagnostic angle converters

TEST(AngleConverters, StoredLoopAnglesAreWithinATinyFractionOfWholeDegrees) {
    // The angles of the Top and LeftofLp lists as stored, and the whole
    // degrees they stand for.
    const std::vector<float> radians{1.8326f,  2.35619f, 3.14159f, 3.92699f, 4.71239f,
                                     5.49779f, 0.0f,     0.785398f, 1.309f,  0.261799f,
                                     1.5708f,  6.02139f};
    // Each degree value pairs with the radian value at the same index. The stored radians are
    // rounded, so the allowed error is 0.0003 of a degree.
    const float degrees[] = {105, 135, 180, 225, 270, 315, 0, 45, 75, 15, 90, 345};
    const std::vector<float> converted = radiansToDegrees(radians);
    ASSERT_EQ(converted.size(), radians.size());
    for (size_t i = 0; i < converted.size(); ++i) {
        EXPECT_NEAR(converted[i], degrees[i], 0.0003) << radians[i];
    }
    // 90 degrees gives the float nearest pi/2, and 180 gives exactly the float that the literal
    // for pi rounds to.
    const std::vector<float> back = degreesToRadians({0, 90, 180, 360});
    ASSERT_EQ(back.size(), 4u);
    EXPECT_FLOAT_EQ(back[1], 1.5707964f);
    EXPECT_EQ(back[2], 3.14159265358979f);
    // An empty list converts to an empty list.
    EXPECT_TRUE(radiansToDegrees({}).empty());
}

// Each converter prints one line to standard output: the values in brackets, separated by commas,
// in double quotes, and ended by a newline. Whole values keep ".0", -pi/2 prints as -90.0, and an
// empty input prints "[]".
TEST(AngleConverters, WriteOneQuotedLine) {
    struct Case {
        std::function<void()> run;
        std::string line;
    };
    const float pi = 3.14159265358979f;
    const Case cases[] = {
        {[pi] { convertRadiansToDegrees({0.0f, pi, -pi / 2.0f}); }, "\"[0.0,180.0,-90.0]\"\n"},
        {[] { convertDegreesToRadians({0.0f, 180.0f}); }, "\"[0.0,3.1415927]\"\n"},
        {[] { convertDegreesToRadians({}); }, "\"[]\"\n"},
        {[] { convertRadiansToDegrees({0.5f}); }, "\"[28.647888]\"\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.run();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

}  // namespace
