// The arithmetic of line transitions, without Tk: the direction class of a
// vector, the spacing of parallel lines, the three points of a line between
// two state boxes, where a line leaves a rectangle or an ellipse, and where
// a line's label goes.
//
// Reals are single-precision floats throughout, and a float becomes a canvas
// coordinate only through roundEven (halves go to the even neighbour). Label
// placement works in integers from canvas boxes, with products formed before
// divisions and divisions rounding towards minus infinity (floorDiv).
#pragma once

#include <optional>

#include "model/ADT.h"
#include "model/StateADT.h"

namespace qob::transitions {

// ---------------------------------------------------------------------------
// Numbers

// The nearest integer, a value exactly halfway going to the even one
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); -0.0 gives 0. NaN gives 0 and values
// beyond the int range give the nearest end of it.
int roundEven(float v);
// Integer division rounding towards minus infinity (-7 div 2 = -4). A zero
// divisor gives 0.
long long floorDiv(long long a, long long b);

// ---------------------------------------------------------------------------
// Lines

// Direction class of an integer vector: Horiz when dy = 0, else Vert when
// dx = 0, else Acute when |dx| >= |dy| and |dy| < 80, else Obtuse.
Slope calcSlope(long long dx, long long dy);

// Spacing factor of the k-th of an even number of parallel lines: 2 for k = 1
// and 2, then 3 more every second k (2, 2, 5, 5, 8, 8, ...). k < 1 counts as 1.
float parallelSpacing(int k);

// The end-point rules: where the straight line from the centre (cx, cy) of
// the box (x1, y1, x2, y2) towards (px, py) leaves the box's rectangle, or
// the ellipse inscribed in the box.
struct EndPointRequest {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float cx = 0, cy = 0;
    float px = 0, py = 0;
};
Point lineEndPointRect(const EndPointRequest& r);
Point lineEndPointOval(const EndPointRequest& r);

// The end point by the rule of the state's kind: the ellipse for Atomic, the
// rectangle for Decomposed.
Point lineEndPoint(StateType kind, const EndPointRequest& r);

// The centre of a box: (x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2).
FPoint boxCentre(const FBox& box);

// Everything a line between two states needs: its three canvas points, the
// label anchor and the offset of the middle point from the midpoint of the
// two centres.
struct LineLayout {
    Point from;      // on the source state's outline
    Point middle;    // the curve's middle point
    Point to;        // on the target state's outline
    Point midpoint;  // label anchor: the midpoint plus three quarters of c
    FPoint c;        // offset of the middle point
};

// Lays out the k-th (k = uid) of n lines joining two states whose boxes and
// kinds are given. With n odd and k = 1 the line runs straight; otherwise
// its middle point is pushed perpendicular to the centre line, 15 times the
// spacing factor long, to the side (-1)^k.
LineLayout layoutLine(StateType fromKind, const FBox& frombb, StateType toKind,
                      const FBox& tobb, int n, int k);

// ---------------------------------------------------------------------------
// Line labels

// The side of a new line's label chosen from the signs of the offset c alone;
// nothing when the signs are mixed and the line's box must decide.
std::optional<Orientation> labelSideFromOffset(const FPoint& c);
// The side for mixed signs of c, by the class of the line's box: across the
// line, the vertical part of the bend for a flat (Acute) line, the
// horizontal part for a steep (Obtuse) one. Vert and Horiz give LeftofLn.
Orientation labelSideForMixedOffset(const FPoint& c, Slope lineBoxClass);

// How far to move a line's label so that it lies on the given side of the
// line, against the anchor: from the line's box, the label's current box and
// the anchor. Fails (base::UserError) with the internal-error text when the
// side is not LeftofLn or RightofLn, or the line's box is flat or empty.
Point lineLabelMove(Orientation side, const Box& lineBox, const Box& labelBox,
                    const Point& anchor);

}  // namespace qob::transitions
