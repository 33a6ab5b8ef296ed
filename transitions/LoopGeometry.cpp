/*
 * Computes where a state's loop is drawn and how it is turned. calcOffset puts the circle's centre
 * just outside the middle of one side of the box. calcLoopPoints adds the rounded offsets of that
 * side's nine angles to the centre. loopLabelMove gives the shift that puts a label against the
 * loop's box. nextLoopSide and loopOrientationFromCode cycle through the sides and decode a side
 * from its stored number. The diagnostics convert angle lists between radians and degrees and
 * print their text form.
 */
#include "transitions/LoopGeometry.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "base/Failure.h"
#include "base/Text.h"
#include "transitions/TransitionGeometry.h"

namespace qob::transitions {

namespace {

// The centre sits kRadius - kReach = 13 pixels outside the box; for a Top side with y1 = 100 the
// centre's y is roundEven(85 + 2) = 87.
constexpr float kRadius = 15.0f;
constexpr float kReach = 2.0f;  // how far the circle reaches into the box

// The angles (radians) of the nine points of each side, clockwise on screen,
// starting and ending on the side of the circle that faces the state.
constexpr std::array<float, 9> kTopAngles{1.8326f,  2.35619f, 3.14159f, 3.92699f, 4.71239f,
                                          5.49779f, 0.0f,     0.785398f, 1.309f};
// Each array's middle entry points straight away from the box, so the loop's far point lies
// opposite the state.
constexpr std::array<float, 9> kBottomAngles{4.97419f,  5.49779f, 0.0f,     0.785398f, 1.5708f,
                                             2.35619f,  3.14159f, 3.92699f, 4.45059f};
constexpr std::array<float, 9> kLeftAngles{0.261799f, 0.785398f, 1.5708f,  2.35619f, 3.14159f,
                                           3.92699f,  4.71239f,  5.49779f, 6.02139f};
constexpr std::array<float, 9> kRightAngles{3.40339f, 3.92699f, 4.71239f, 5.49779f, 0.0f,
                                            0.785398f, 1.5708f, 2.35619f, 2.87979f};

// Halving goes through floorDiv rather than plain division, so that odd and negative sums are
// handled as floorDiv defines.
long long half(long long n) { return floorDiv(n, 2); }

}  // namespace

// Each case puts the centre on the side's midline, pulling the outward 15 back by kReach.
Point calcOffset(Orientation side, const FBox& b) {
    switch (side) {
        case Orientation::Top:
            return {roundEven((b.x1 + b.x2) / 2.0f), roundEven((b.y1 - kRadius) + kReach)};
        case Orientation::Bottom:
            return {roundEven((b.x1 + b.x2) / 2.0f), roundEven((b.y2 + kRadius) - kReach)};
        case Orientation::LeftofLp:
            return {roundEven((b.x1 - kRadius) + kReach), roundEven((b.y1 + b.y2) / 2.0f)};
        case Orientation::RightofLp:
            return {roundEven((b.x2 + kRadius) - kReach), roundEven((b.y1 + b.y2) / 2.0f)};
        default:
            base::failWith("Transition: calcOffset: No such orientation");
    }
}

// The cosine and sine are scaled by the radius and then rounded; for example, angle 0.785398 gives
// 15 × 0.7071 ≈ 10.61, so the offset is (11, 11).
Point loopPointOffset(float angle) {
    return {roundEven(kRadius * std::cos(angle)), roundEven(kRadius * std::sin(angle))};
}

Point addPoints(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }

// Points follow the array order, so index 0 and index 8 are the two ends that meet the box.
std::array<Point, 9> calcLoopPoints(Orientation side, const Point& centre) {
    const std::array<float, 9>* angles = nullptr;
    switch (side) {
        case Orientation::Top: angles = &kTopAngles; break;
        case Orientation::Bottom: angles = &kBottomAngles; break;
        case Orientation::LeftofLp: angles = &kLeftAngles; break;
        case Orientation::RightofLp: angles = &kRightAngles; break;
        // The angles pointer is dereferenced only after one of the four cases has set it.
        default: base::failWith("Transition: calcLoopPoints: No such orientation");
    }
    std::array<Point, 9> points;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = addPoints(centre, loopPointOffset((*angles)[i]));
    }
    return points;
}

Point loopLabelMove(Orientation side, const Box& l, const Box& t) {
    const long long lx1 = l.x1, ly1 = l.y1, lx2 = l.x2, ly2 = l.y2;
    const long long tx1 = t.x1, ty1 = t.y1, tx2 = t.x2, ty2 = t.y2;
    long long dx = 0;
    long long dy = 0;
    switch (side) {
        case Orientation::Top:
            // The label's centre is lined up with the loop's centre. For Top, its bottom then
            // meets the loop's top: with loop y1 = 50 and label y2 = 70, dy = -20, lifting the
            // label 20 pixels.
            dx = half(lx1 + lx2) - half(tx1 + tx2);
            dy = ly1 - ty2;
            break;
        case Orientation::Bottom:
            dx = half(lx1 + lx2) - half(tx1 + tx2);
            dy = ly2 - ty1;
            break;
        case Orientation::LeftofLp:
            dx = lx1 - tx2;
            dy = half(ly1 + ly2) - half(ty1 + ty2);
            break;
        case Orientation::RightofLp:
            dx = lx2 - tx1;
            dy = half(ly1 + ly2) - half(ty1 + ty2);
            break;
        default:
            base::failWith("Transition: moveLTransCommand: No such loop orientation");
    }
    // The long long differences are narrowed to int for the Point.
    return {static_cast<int>(dx), static_cast<int>(dy)};
}

// Four calls bring any loop side back to itself.
Orientation nextLoopSide(Orientation side) {
    switch (side) {
        case Orientation::LeftofLp: return Orientation::Top;
        case Orientation::Top: return Orientation::RightofLp;
        case Orientation::RightofLp: return Orientation::Bottom;
        case Orientation::Bottom: return Orientation::LeftofLp;
        default: base::failWith("Transition: moveLoopOrient: No such loop orientation");
    }
}

// For example, code 10333 decodes to Top, and nextLoopSide then gives RightofLp.
Orientation loopOrientationFromCode(int code) {
    switch (code) {
        case 10222: return Orientation::LeftofLp;
        case 10333: return Orientation::Top;
        case 10000: return Orientation::RightofLp;
        default: return Orientation::Bottom;
    }
}

// ---------------------------------------------------------------------------
// Diagnostics

namespace {
constexpr float kPi = 3.14159265358979f;

// std::to_chars without a format writes the shortest round-trip form. ".0" is appended only to
// finite values with neither '.' nor 'e', so 15 prints as "15.0" while inf and nan are left as
// they are.
std::string realText(float v) {
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, r.ptr);
    if (std::isfinite(v) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}
}  // namespace

std::vector<float> radiansToDegrees(const std::vector<float>& radians) {
    std::vector<float> out;
    out.reserve(radians.size());
    // Dividing before multiplying keeps single precision throughout; 3.14159 becomes about 180.
    for (float r : radians) out.push_back(r / kPi * 180.0f);
    return out;
}

std::vector<float> degreesToRadians(const std::vector<float>& degrees) {
    std::vector<float> out;
    out.reserve(degrees.size());
    for (float d : degrees) out.push_back(d / 180.0f * kPi);
    return out;
}

// An empty list yields "[]".
std::string realListText(const std::vector<float>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ",";
        text += realText(values[i]);
    }
    return text + "]";
}

void convertRadiansToDegrees(const std::vector<float>& radians) {
    std::cout << base::quotedForm(realListText(radiansToDegrees(radians))) << std::endl;
}

void convertDegreesToRadians(const std::vector<float>& degrees) {
    std::cout << base::quotedForm(realListText(degreesToRadians(degrees))) << std::endl;
}

}  // namespace qob::transitions
