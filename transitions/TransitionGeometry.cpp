/*
 * Pure arithmetic for line transitions, with floats rounded by roundEven and label moves computed
 * in long long with floorDiv. layoutLine finds the two box centres and pushes a middle point
 * perpendicular to the centre line according to the line's rank among its parallels. It then clips
 * each end to its state's rectangle or ellipse. The label functions choose a side from the
 * offset's signs or the line box's class. They then compute the delta that puts the label's corner
 * against the anchor.
 */
#include "transitions/TransitionGeometry.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/Failure.h"

namespace qob::transitions {

// ---------------------------------------------------------------------------
// Numbers

int roundEven(float v) {
    if (std::isnan(v)) return 0;
    // nearbyint rounds in the current rounding mode, which the editor never
    // changes from round-to-nearest-even.
    const double r = std::nearbyint(static_cast<double>(v));
    // Clamping keeps the conversion to int within range.
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);  // -0.0 converts to 0
}

long long floorDiv(long long a, long long b) {
    if (b == 0) return 0;
    long long q = a / b;
    // C++ division truncates towards zero, so a nonzero remainder with operands of opposite signs
    // needs one step down: -7 / 2 is -3 with remainder -1, giving -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// ---------------------------------------------------------------------------
// Lines

Slope calcSlope(long long dx, long long dy) {
    if (dy == 0) return Slope::Horiz;
    if (dx == 0) return Slope::Vert;
    const long long ax = std::llabs(dx);
    const long long ay = std::llabs(dy);
    // The threshold of 80 is absolute: dx 200 with dy 79 is Acute, while dx 200 with dy 80 is
    // Obtuse.
    if (ax >= ay) return ay < 80 ? Slope::Acute : Slope::Obtuse;
    return Slope::Obtuse;
}

float parallelSpacing(int k) {
    float f = 2.0f;
    // Each pass adds 3 and lowers k by two until k is below 3: for k = 5 there are two passes, 2 +
    // 3 + 3 = 8.
    for (int i = k; i >= 3; i -= 2) f = 3.0f + f;
    return f;
}

Point lineEndPointRect(const EndPointRequest& r) {
    const float dx = r.px - r.cx;
    const float dy = r.py - r.cy;
    // The class uses the rounded vector, so a dy under half a unit counts as horizontal.
    const Slope s = calcSlope(roundEven(dx), roundEven(dy));
    if (s == Slope::Vert) {
        return dy >= 0.0f ? Point{roundEven(r.cx), roundEven(r.y2)}
                          : Point{roundEven(r.cx), roundEven(r.y1)};
    }
    if (s == Slope::Horiz) {
        return dx > 0.0f ? Point{roundEven(r.x2), roundEven(r.cy)}
                         : Point{roundEven(r.x1), roundEven(r.cy)};
    }
    const float m = dy / dx;
    const float a = r.cx - r.x1;
    const float b = r.cy - r.y1;
    const float aspect = (r.y2 - r.y1) / (r.x2 - r.x1);
    // A line flatter than the box's height-to-width ratio leaves through a side; a steeper one
    // leaves through the top or bottom. For example, box 0,0,100,50 (ratio 0.5), centre 50,25,
    // towards 150,45: m = 0.2, giving the exit 100, 25 + 0.2 * 50 = 35.
    if (std::fabs(m) <= aspect) {
        if (dx < 0.0f) return {roundEven(r.x1), roundEven(r.cy - m * a)};
        return {roundEven(r.x2), roundEven(r.cy + m * a)};
    }
    if (std::fabs(m) > aspect) {
        if (dy >= 0.0f) return {roundEven(r.cx + b / m), roundEven(r.y2)};
        return {roundEven(r.cx - b / m), roundEven(r.y1)};
    }
    return {0, 0};  // a box of no width and no height
}

Point lineEndPointOval(const EndPointRequest& r) {
    const float dx = r.px - r.cx;
    const float dy = r.py - r.cy;
    // A vertical direction would make m infinite, so the top or bottom apex is returned directly.
    if (dx == 0.0f) {
        return dy >= 0.0f ? Point{roundEven(r.cx), roundEven(r.y2)}
                          : Point{roundEven(r.cx), roundEven(r.y1)};
    }
    const float m = dy / dx;
    const float a = r.cx - r.x1;
    const float b = r.cy - r.y1;
    // The ellipse with semi-axes a and b meets y = m x at x0 = a b / sqrt(a² m² + b²), measured
    // from the centre.
    const float x0 = std::sqrt((a * a) * (b * b) / ((a * a) * (m * m) + b * b));
    if (dx > 0.0f) return {roundEven(r.cx + x0), roundEven(r.cy + m * x0)};
    return {roundEven(r.cx - x0), roundEven(r.cy - m * x0)};
}

Point lineEndPoint(StateType kind, const EndPointRequest& r) {
    return kind == StateType::Decomposed ? lineEndPointRect(r) : lineEndPointOval(r);
}

FPoint boxCentre(const FBox& box) {
    return {box.x1 + (box.x2 - box.x1) / 2.0f, box.y1 + (box.y2 - box.y1) / 2.0f};
}

namespace {

// The offset of the k-th of n lines from the midpoint of the centre line of
// slope m (u = 15 / sqrt(m * m + 1)); dxdy is dx * dy of that centre line.
FPoint lineOffset(int n, int k, float m, float u, float dxdy) {
    const bool nOdd = n % 2 != 0;
    // With n odd the first line is straight and the rest pair up: k 2 and 3 get factor 3, k 4 and
    // 5 get factor 6.
    if (nOdd && k == 1) return {0.0f, 0.0f};
    const float f = nOdd ? static_cast<float>(floorDiv(k, 2) * 3) : parallelSpacing(k);
    // Odd k is pushed to the negative side and even k to the positive side, so each pair straddles
    // the centre line.
    const float s = k % 2 != 0 ? -1.0f : 1.0f;
    const float ox = s * (f * std::fabs(m * u));
    // The y sign follows the sign of dx * dy, which keeps the offset perpendicular to the centre
    // line in every quadrant.
    if (dxdy >= 0.0f) return {ox, -(s * (f * std::fabs(u)))};
    return {ox, s * (f * std::fabs(u))};
}

}  // namespace

LineLayout layoutLine(StateType fromKind, const FBox& frombb, StateType toKind,
                      const FBox& tobb, int n, int k) {
    const FPoint cf = boxCentre(frombb);
    const FPoint ct = boxCentre(tobb);
    const float dx = ct.x - cf.x;
    const float dy = ct.y - cf.y;
    const FPoint mid{(cf.x + ct.x) / 2.0f, (cf.y + ct.y) / 2.0f};
    // A vertical centre line takes a huge slope, so u is almost zero, m * u is about 15, and the
    // offset comes out nearly horizontal.
    const float m = dx == 0.0f ? 1.0e14f : dy / dx;
    // (|m| u, u) has length 15, so the offset is 15 times the spacing factor.
    const float u = 15.0f / std::sqrt(m * m + 1.0f);
    const FPoint o = lineOffset(n, k, m, u, dx * dy);

    const float px = o.x + mid.x;
    const float py = o.y + mid.y;
    // The label anchor lies three quarters of the way from the straight midpoint to the bent
    // middle point.
    const float lx = (3.0f * o.x) / 4.0f + mid.x;
    const float ly = (3.0f * o.y) / 4.0f + mid.y;

    LineLayout layout;
    // Both ends aim at the bent middle point rather than the other centre, so parallel lines leave
    // each outline at different points.
    layout.from = lineEndPoint(
        fromKind, {frombb.x1, frombb.y1, frombb.x2, frombb.y2, cf.x, cf.y, px, py});
    layout.middle = {roundEven(px), roundEven(py)};
    layout.to = lineEndPoint(toKind, {tobb.x1, tobb.y1, tobb.x2, tobb.y2, ct.x, ct.y, px, py});
    layout.midpoint = {roundEven(lx), roundEven(ly)};
    layout.c = o;
    return layout;
}

// ---------------------------------------------------------------------------
// Line labels

std::optional<Orientation> labelSideFromOffset(const FPoint& c) {
    if (c.x < 0.0f && c.y < 0.0f) return Orientation::LeftofLn;
    if (c.x > 0.0f && c.y > 0.0f) return Orientation::RightofLn;
    if ((c.x < 0.0f && c.y > 0.0f) || (c.x > 0.0f && c.y < 0.0f)) return std::nullopt;
    // A zero component, as for the straight line with offset 0,0, falls back to LeftofLn.
    return Orientation::LeftofLn;
}

Orientation labelSideForMixedOffset(const FPoint& c, Slope lineBoxClass) {
    const bool leftDown = c.x < 0.0f;  // bent down and to the left
    if (lineBoxClass == Slope::Acute) {
        return leftDown ? Orientation::RightofLn : Orientation::LeftofLn;
    }
    if (lineBoxClass == Slope::Obtuse) {
        return leftDown ? Orientation::LeftofLn : Orientation::RightofLn;
    }
    return Orientation::LeftofLn;
}

Point lineLabelMove(Orientation side, const Box& lineBox, const Box& labelBox,
                    const Point& anchor) {
    if (side != Orientation::LeftofLn && side != Orientation::RightofLn) {
        base::failWith("Transition: moveTransCommand: No such line transition orientation");
    }
    const long long W = static_cast<long long>(lineBox.x2) - lineBox.x1;
    const long long H = static_cast<long long>(lineBox.y2) - lineBox.y1;
    const long long w = static_cast<long long>(labelBox.x2) - labelBox.x1;
    const long long h = static_cast<long long>(labelBox.y2) - labelBox.y1;
    const long long mx = anchor.x;
    const long long my = anchor.y;
    const Slope cls = calcSlope(W, H);
    if (cls != Slope::Acute && cls != Slope::Obtuse) {
        base::failWith("Transition: moveTransCommand: This is unimplemented as "
                       " it is assumed impossible");
    }
    long long dx = 0;
    long long dy = 0;
    // Example: line box 0,0,100,40 gives W 100, H 40, class Acute; with a label 20 wide and anchor
    // 50,20, left = 40 and bottom = 20 + floorDiv(-400, 100) = 16, so the label's bottom-left
    // corner moves to 40,16.
    if (side == Orientation::LeftofLn && cls == Slope::Acute) {
        const long long left = mx - floorDiv(w, 2);
        const long long bottom = my + floorDiv(H * (left - mx), W);
        dx = left - labelBox.x1;
        dy = bottom - labelBox.y2;
    } else if (side == Orientation::LeftofLn) {
        const long long top = my - floorDiv(h, 2);
        // For a steep line the label is centred vertically on the anchor, and its right edge is
        // set where the line crosses that top, using W over H.
        const long long right = mx + floorDiv(W * (top - my), H);
        dx = right - labelBox.x2;
        dy = top - labelBox.y1;
    } else if (cls == Slope::Acute) {
        const long long right = mx + floorDiv(w, 2);
        const long long top = my + floorDiv(H * (right - mx), W);
        dx = right - labelBox.x2;
        dy = top - labelBox.y1;
    } else {
        const long long bottom = my + floorDiv(h, 2);
        const long long left = mx + floorDiv(W * (bottom - my), H);
        dx = left - labelBox.x1;
        dy = bottom - labelBox.y2;
    }
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

}  // namespace qob::transitions
