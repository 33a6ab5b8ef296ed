// The arithmetic of loops, without Tk: where a loop's circle stands beside
// its state, its nine points, where its label goes, the turning cycle of the
// four sides and the decoding of the number under which the chart file
// stores a loop.
//
// A loop is a circle of radius 15 whose centre stands 13 pixels outside the
// middle of one side of the state's box, drawn clockwise on screen from just
// inside the box back to it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/ADT.h"
#include "model/StateADT.h"

namespace qob::transitions {

// The four loop sides in the order a new loop tries them.
inline constexpr std::array<Orientation, 4> kLoopSides{
    Orientation::LeftofLp, Orientation::Top, Orientation::RightofLp, Orientation::Bottom};

// The centre of the loop's circle for a side of the box. Another orientation
// fails with "Transition: calcOffset: No such orientation".
Point calcOffset(Orientation side, const FBox& box);

// (round(15 cos a), round(15 sin a)), in single precision.
Point loopPointOffset(float angle);
Point addPoints(const Point& a, const Point& b);

// The nine points of a loop on the side, around the centre, in drawing
// order. Another orientation fails with
// "Transition: calcLoopPoints: No such orientation".
std::array<Point, 9> calcLoopPoints(Orientation side, const Point& centre);

// How far to move a loop's label so that it sits against the outside of the
// loop: centred above a Top loop, below a Bottom one, left of a LeftofLp one,
// right of a RightofLp one, from the loop's box and the label's current box.
// Another orientation fails with
// "Transition: moveLTransCommand: No such loop orientation".
Point loopLabelMove(Orientation side, const Box& loopBox, const Box& labelBox);

// The next side when a loop is turned: LeftofLp, Top, RightofLp, Bottom and
// back to LeftofLp. Another orientation fails with
// "Transition: moveLoopOrient: No such loop orientation".
Orientation nextLoopSide(Orientation side);

// The orientation one step before the side the chart file stored under the
// number: 10222 LeftofLp, 10333 Top, 10000 RightofLp, any other Bottom. A
// reloaded loop is turned once after it is drawn, which brings it to the
// stored side; the chart files rely on both halves.
Orientation loopOrientationFromCode(int code);

// ---------------------------------------------------------------------------
// Diagnostics (nothing in the editor calls them)

// Each angle r as r / pi * 180, and each d as d / 180 * pi, in single
// precision with pi a single-precision float.
std::vector<float> radiansToDegrees(const std::vector<float>& radians);
std::vector<float> degreesToRadians(const std::vector<float>& degrees);
// The text form of a list of reals: "[", the values separated by ",", "]";
// each value the shortest decimal that reads back as the same float, with
// ".0" after a whole number.
std::string realListText(const std::vector<float>& values);
// Write the converted list's text form, as a quoted literal, as one line on
// standard output.
void convertRadiansToDegrees(const std::vector<float>& radians);
void convertDegreesToRadians(const std::vector<float>& degrees);

}  // namespace qob::transitions
