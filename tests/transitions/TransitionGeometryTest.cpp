// The line geometry without a display: rounding and integer division, the
// direction classes, the spacing of parallel lines, the three points of a
// line and its label anchor, the end points on rectangles and ellipses, and
// the side and move of a line's label.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "base/Failure.h"
#include "tests/charts/ChartFixtures.h"
#include "transitions/TransitionGeometry.h"

namespace {

using namespace qob;
using namespace qob::transitions;

// The cases pin down roundEven: an exact half goes to the even neighbour (2.5 gives 2, 3.5 gives
// 4, -2.5 gives -2), any other value goes to the nearest integer, values beyond the int range
// saturate to INT_MAX or INT_MIN, and NaN gives 0. Streaming c.in names the failing input.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case { float in; int out; };
    const Case cases[] = {
        {127.5f, 128}, {142.5f, 142}, {97.5f, 98}, {2.5f, 2},  {3.5f, 4},   {-2.5f, -2},
        {0.5f, 0},     {1.5f, 2},     {-0.5f, 0},  {-1.5f, -2}, {-0.0f, 0}, {150.5f, 150},
        {2.4999f, 2},  {2.5001f, 3},  {-3.7f, -4}, {1e20f, INT_MAX}, {-1e20f, INT_MIN},
        {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(roundEven(c.in), c.out) << c.in;
}

// floorDiv floors the quotient instead of truncating it as the built-in / does: -7 div 2 is -4,
// not -3, and -6 div -4 is 1 (1.5 floored). A zero divisor is expected to give 0 rather than to
// fail.
TEST(Rounding, IntegerDivisionRoundsTowardsMinusInfinity) {
    struct Case { long long a, b, q; };
    const Case cases[] = {{-7, 2, -4}, {-480, 200, -3}, {7, 2, 3},    {-6, 2, -3},
                          {6, -4, -2}, {-6, -4, 1},     {0, 5, 0},    {-1, 2, -1},
                          {41, 2, 20}, {-41, 2, -21},   {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(floorDiv(c.a, c.b), c.q) << c.a << " div " << c.b;
}

// The tests in calcSlope are ordered. (0, 0) comes out Horiz, so the zero-dy test is made before
// the zero-dx one. The LLONG_MIN + 1 case is an extreme dx whose negation still fits in a long
// long.
TEST(CalcSlope, FirstMatchingTestDecides) {
    struct Case { long long dx, dy; Slope s; };
    const Case cases[] = {
        {0, 0, Slope::Horiz},    {5, 0, Slope::Horiz},    {0, -3, Slope::Vert},
        {100, 79, Slope::Acute}, {100, 80, Slope::Obtuse}, {-79, 79, Slope::Acute},
        {80, 80, Slope::Obtuse}, {10, 11, Slope::Obtuse},  {-200, -60, Slope::Acute},
        {LLONG_MIN + 1, 1, Slope::Acute},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calcSlope(c.dx, c.dy), c.s) << c.dx << "," << c.dy;
    }
}

// For k from 1 to 8 the factors come in equal pairs (2, 2, 5, 5, ...), and each pair is 3 above
// the one before.
TEST(ParallelSpacing, PairsOfFactorsThreeApart) {
    const float expected[] = {2, 2, 5, 5, 8, 8, 11, 11};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(parallelSpacing(k), expected[k - 1]) << k;
}

// ---------------------------------------------------------------------------
// Laying out a line

const FBox kSource{100, 100, 200, 140};
// kSource's centre is (150, 120) and kTarget's is (350, 220), so the centres differ by (200, 100)
// and lie midway around (250, 170).
const FBox kTarget{300, 200, 400, 240};

// Both ends are Atomic, so these cases vary only the boxes, the count n of lines between the
// states and the line's number k.
LineLayout layout(const FBox& from, const FBox& to, int n, int k) {
    return layoutLine(StateType::Atomic, from, StateType::Atomic, to, n, k);
}

// One row of the table: a name for SCOPED_TRACE, the two state boxes, n and k, and what layoutLine
// must return for them.
struct LineCase {
    const char* what;
    FBox from, to;
    int n, k;
    float ox, oy;     // expected offset c
    Point middle;     // expected middle point
    Point midpoint;   // expected label anchor
};

// Trace of "pair, first": the centres differ by (200, 100). The offset c = (-13.416, 26.833) has
// length 30 and is perpendicular to that difference (-2683 + 2683 = 0). The middle is (250 - 13.4,
// 170 + 26.8) rounded, which is (237, 197). With three lines the first runs straight (c = 0) and
// the other two sit 45 away on either side. A count of 0 behaves like an even count.
TEST(LayoutLine, WorkedExamples) {
    const LineCase cases[] = {
        {"pair, first", kSource, kTarget, 2, 1, -13.416408f, 26.832815f, {237, 197}, {240, 190}},
        {"pair, second", kSource, kTarget, 2, 2, 13.416408f, -26.832815f, {263, 143}, {260, 150}},
        {"three, first straight", kSource, kTarget, 3, 1, 0, 0, {250, 170}, {250, 170}},
        {"three, second", kSource, kTarget, 3, 2, 20.124611f, -40.249222f, {270, 130}, {265, 140}},
        {"three, third", kSource, kTarget, 3, 3, -20.124611f, 40.249222f, {230, 210}, {235, 200}},
        {"none yet counts as even", kSource, kTarget, 0, 1, -13.416408f, 26.832815f, {237, 197},
         {240, 190}},
        {"horizontal, first", kSource, {400, 100, 500, 140}, 2, 1, 0, 30, {300, 150}, {300, 142}},
        {"horizontal, second", kSource, {400, 100, 500, 140}, 2, 2, 0, -30, {300, 90}, {300, 98}},
        {"vertical, first", kSource, {100, 300, 200, 340}, 2, 1, -30, 0, {120, 220}, {128, 220}},
        {"vertical, second", kSource, {100, 300, 200, 340}, 2, 2, 30, 0, {180, 220}, {172, 220}},
        {"falling, first", {100, 300, 200, 340}, {300, 100, 400, 140}, 2, 1, -21.213203f,
         -21.213203f, {229, 199}, {234, 204}},
        {"falling, second", {100, 300, 200, 340}, {300, 100, 400, 140}, 2, 2, 21.213203f,
         21.213203f, {271, 241}, {266, 236}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LineLayout l = layout(c.from, c.to, c.n, c.k);
        EXPECT_NEAR(l.c.x, c.ox, 1e-4);
        EXPECT_NEAR(l.c.y, c.oy, 1e-4);
        EXPECT_EQ(l.middle, c.middle);
        EXPECT_EQ(l.midpoint, c.midpoint);
    }
}

// The even lengths are 15 times parallelSpacing(k) (2, 2, 5, 5, 8 times 15). For odd n the first
// line has c = 0, so its sign is skipped.
TEST(LayoutLine, OffsetLengthFollowsTheSpacingTable) {
    // Even counts: 30, 30, 75, 75, 120; odd counts: 0, 45, 45, 90, 90.
    const float even[] = {30, 30, 75, 75, 120};
    const float odd[] = {0, 45, 45, 90, 90};
    for (int k = 1; k <= 5; ++k) {
        const FPoint e = layout(kSource, kTarget, 6, k).c;
        const FPoint o = layout(kSource, kTarget, 7, k).c;
        EXPECT_NEAR(std::hypot(e.x, e.y), even[k - 1], 1e-3) << k;
        EXPECT_NEAR(std::hypot(o.x, o.y), odd[k - 1], 1e-3) << k;
        // Odd numbers go to one side, even numbers to the other.
        if (k > 1) {
            EXPECT_EQ(o.x < 0, k % 2 != 0) << k;
        }
        EXPECT_EQ(e.x < 0, k % 2 != 0) << k;
    }
}

// EXPECT_EQ also accepts -0.0 as equal to 0.0f. The middle's x of 300 shows that the sign of zero
// does not shift the rounding.
TEST(LayoutLine, NoZeroCountsForMinusZero) {
    // The offset of a flat line has x = -0.0 for k = 1: it must behave as 0.
    const LineLayout l = layout(kSource, {400, 100, 500, 140}, 2, 1);
    EXPECT_EQ(l.c.x, 0.0f);
    EXPECT_EQ(l.middle.x, 300);
}

// The centres coincide, so there is no direction to turn. The layout still offsets the line by 30
// to the left, which puts the middle at (150 - 30, 120).
TEST(LayoutLine, CoincidingCentresGiveAHorizontalOffset) {
    const LineLayout l = layout(kSource, kSource, 2, 1);
    EXPECT_NEAR(l.c.x, -30.0f, 1e-4);
    EXPECT_NEAR(l.c.y, 0.0f, 1e-4);
    EXPECT_EQ(l.middle, (Point{120, 120}));
}

TEST(LayoutLine, EndsUseTheRuleOfTheirOwnKind) {
    // Flat line between two boxes 300 apart: the ellipse and the rectangle
    // meet the horizontal through the centre at the same point, so bend it.
    const FBox to{400, 100, 500, 140};
    // Atomic ends follow the ellipse rule and Decomposed ends the rectangle rule. Each end takes
    // its own rule, so ro shares its start with rr and its end with oo.
    const LineLayout oo = layoutLine(StateType::Atomic, kSource, StateType::Atomic, to, 2, 1);
    const LineLayout rr =
        layoutLine(StateType::Decomposed, kSource, StateType::Decomposed, to, 2, 1);
    const LineLayout ro = layoutLine(StateType::Decomposed, kSource, StateType::Atomic, to, 2, 1);
    // Towards (300, 150) from (150, 120): m = 0.2 <= 0.4, right edge for the
    // rectangle at y = 120 + 0.2 * 50 = 130.
    EXPECT_EQ(rr.from, (Point{200, 130}));
    EXPECT_EQ(ro.from, rr.from);
    EXPECT_EQ(ro.to, oo.to);
    EXPECT_NE(oo.from, rr.from);
    EXPECT_EQ(rr.to, (Point{400, 130}));
}

// ---------------------------------------------------------------------------
// End points

const EndPointRequest kBox{0, 0, 100, 40, 50, 20, 0, 0};

// Copies a request, keeping the box and its centre (kBox's centre is 50, 20) and setting only the
// point (px, py) the line heads for.
EndPointRequest towards(const EndPointRequest& box, float px, float py) {
    EndPointRequest r = box;
    r.px = px;
    r.py = py;
    return r;
}

struct EndCase {
    const char* what;
    float px, py;
    Point end;
};

// On the box (0, 0, 100, 40): towards (250, 60) the direction is (200, 40), with slope 0.2, so the
// line leaves the right edge at y = 20 + 0.2 * 50 = 30. Towards (60, 120) it leaves the bottom at
// x = 50 + 0.1 * 20 = 52. When a difference rounds to 0, the end is the middle of an edge. The
// centre itself gives the middle of the left edge. A point on the diagonal gives the corner.
TEST(LineEndPointRect, WorkedExamples) {
    const EndCase cases[] = {
        {"flat, right", 250, 60, {100, 30}},
        {"flat, left", -150, -20, {0, 10}},
        {"steep, down", 60, 120, {52, 40}},
        {"steep, up", 40, -80, {48, 0}},
        {"dx rounds to 0, down", 50.4f, 100, {50, 40}},
        {"dx rounds to 0, up", 50.4f, -100, {50, 0}},
        {"dy rounds to 0", 200, 20.3f, {100, 20}},
        {"the centre itself", 50, 20, {0, 20}},
        {"the diagonal meets the corner", 150, 60, {100, 40}},
        {"the other diagonal", -50, -20, {0, 0}},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(lineEndPointRect(towards(kBox, c.px, c.py)), c.end) << c.what;
    }
}

// The ellipse inscribed in the box has semi-axes 50 and 20. With m = 1 the x offset is 50 * 20 /
// sqrt(20² + 50²) ≈ 18.57, so the end is (68.57, 38.57), rounded to (69, 39). The centre itself
// gives the bottom point.
TEST(LineEndPointOval, WorkedExamples) {
    const EndCase cases[] = {
        {"straight down", 50, 100, {50, 40}},
        {"straight up", 50, -100, {50, 0}},
        {"right, flat", 150, 20, {100, 20}},
        {"left, flat", -50, 20, {0, 20}},
        {"down right, m = 1", 150, 120, {69, 39}},
        {"up left, m = 1", -50, -80, {31, 1}},
        {"the centre itself", 50, 20, {50, 40}},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(lineEndPointOval(towards(kBox, c.px, c.py)), c.end) << c.what;
    }
}

// The box is 101 by 41, so its centre is (50.5, 20.5). Both end rules round the half pixel to the
// even neighbour: x 50.5 becomes 50 and y 20.5 becomes 20.
TEST(LineEndPoints, HalfPixelsGoToTheEvenNeighbour) {
    const EndPointRequest odd{0, 0, 101, 41, 50.5f, 20.5f, 0, 0};
    for (StateType kind : {StateType::Atomic, StateType::Decomposed}) {
        EXPECT_EQ(lineEndPoint(kind, towards(odd, 50.5f, 100)), (Point{50, 41}));
        EXPECT_EQ(lineEndPoint(kind, towards(odd, 200, 20.5f)), (Point{101, 20}));
    }
}

// A box that is a single point, with the target off both axes, gives (0, 0).
TEST(LineEndPointRect, PointBoxGivesTheOrigin) {
    const EndPointRequest point{5, 5, 5, 5, 5, 5, 0, 0};
    EXPECT_EQ(lineEndPointRect(towards(point, 20, 30)), (Point{0, 0}));
    // Still the middle of an edge when one difference rounds to zero.
    EXPECT_EQ(lineEndPointRect(towards(point, 20, 5.2f)), (Point{5, 5}));
}

// ---------------------------------------------------------------------------
// Line labels

TEST(LabelSide, SignsOfTheOffsetDecideWhenTheyAgree) {
    // When both coordinates of c are negative the side is LeftofLn, and when both are positive it
    // is RightofLn. An x of zero (-0.0 included) gives LeftofLn whatever y is. Mixed signs give no
    // answer.
    struct Case { FPoint c; Orientation side; };
    const Case cases[] = {
        {{-3.2f, -10.5f}, Orientation::LeftofLn}, {{4.0f, 9.0f}, Orientation::RightofLn},
        {{0.0f, 15.0f}, Orientation::LeftofLn},   {{0.0f, -15.0f}, Orientation::LeftofLn},
        {{0.0f, 0.0f}, Orientation::LeftofLn},    {{-0.0f, 30.0f}, Orientation::LeftofLn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelSideFromOffset(c.c), std::optional<Orientation>(c.side))
            << c.c.x << "," << c.c.y;
    }
    EXPECT_EQ(labelSideFromOffset({-14.9f, 1.5f}), std::nullopt);
    EXPECT_EQ(labelSideFromOffset({14.9f, -1.5f}), std::nullopt);
}

// With mixed signs the line's slope class decides. For (-14.9, 1.5) a steep line puts the label
// left and a flat one puts it right; the mirrored offset swaps both results.
TEST(LabelSide, MixedSignsFollowTheLineBox) {
    const Slope steep = calcSlope(60, 200);
    const Slope flat = calcSlope(200, 60);
    EXPECT_EQ(labelSideForMixedOffset({-14.9f, 1.5f}, steep), Orientation::LeftofLn);
    EXPECT_EQ(labelSideForMixedOffset({-14.9f, 1.5f}, flat), Orientation::RightofLn);
    EXPECT_EQ(labelSideForMixedOffset({14.9f, -1.5f}, steep), Orientation::RightofLn);
    EXPECT_EQ(labelSideForMixedOffset({14.9f, -1.5f}, flat), Orientation::LeftofLn);
}

// Shifts a box by d, giving where a label ends up after lineLabelMove's move.
Box moved(const Box& b, const Point& d) { return {b.x1 + d.x, b.y1 + d.y, b.x2 + d.x, b.y2 + d.y}; }

// Flat cases: the 41 by 16 label is moved vertically so that its bottom lands at 74 (left), or its
// top at 86 (right), 6 on either side of the anchor's y of 80. Steep lines and the 300 by 100
// "wide but high" box move the label sideways instead.
TEST(LineLabelMove, WorkedExamples) {
    struct Case {
        const char* what;
        Box line, label;
        Point anchor;
        Orientation side;
        Point move;
        Box after;
    };
    const Box label{180, 70, 221, 86};
    const Box steepLabel{120, 140, 161, 156};
    const Case cases[] = {
        {"flat, left", {100, 50, 300, 110}, label, {200, 80}, Orientation::LeftofLn, {0, -12},
         {180, 58, 221, 74}},
        {"flat, right", {100, 50, 300, 110}, label, {200, 80}, Orientation::RightofLn, {-1, 16},
         {179, 86, 220, 102}},
        {"steep, left", {100, 50, 160, 250}, steepLabel, {130, 150}, Orientation::LeftofLn,
         {-34, 2}, {86, 142, 127, 158}},
        {"steep, right", {100, 50, 160, 250}, steepLabel, {130, 150}, Orientation::RightofLn,
         {12, 2}, {132, 142, 173, 158}},
        {"wide but high", {100, 50, 400, 150}, label, {200, 80}, Orientation::LeftofLn,
         {-45, 2}, {135, 72, 176, 88}},
        {"wide but high, right", {100, 50, 400, 150}, label, {200, 80}, Orientation::RightofLn,
         {44, 2}, {224, 72, 265, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point d = lineLabelMove(c.side, c.line, c.label, c.anchor);
        EXPECT_EQ(d, c.move);
        EXPECT_EQ(moved(c.label, d), c.after);
        // Placing it again from where it now is moves it no more.
        EXPECT_EQ(lineLabelMove(c.side, c.line, moved(c.label, d), c.anchor), (Point{0, 0}));
    }
}

using charttest::failureOf;
using charttest::full;

// Loop orientations and None are rejected with the orientation message. Line boxes with zero width
// or zero height are rejected with the second message.
TEST(LineLabelMove, InternalErrorsCarryTheirTexts) {
    const Box label{180, 70, 221, 86};
    for (Orientation side : {Orientation::Top, Orientation::LeftofLp, Orientation::None}) {
        EXPECT_EQ(failureOf([&] { lineLabelMove(side, {100, 50, 300, 110}, label, {200, 80}); }),
                  full("Transition: moveTransCommand: No such line transition orientation"));
    }
    for (const Box& line : {Box{0, 0, 0, 0}, Box{100, 50, 300, 50}, Box{100, 50, 100, 90}}) {
        EXPECT_EQ(failureOf([&] { lineLabelMove(Orientation::LeftofLn, line, label, {0, 0}); }),
                  full("Transition: moveTransCommand: This is unimplemented as  it is assumed "
                  "impossible"));
    }
}

}  // namespace
