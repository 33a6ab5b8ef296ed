// The chart file: the whole chart tree as plain text lines, one item per line,
// with the writer that turns a tree into lines and the reader that turns
// lines back into a tree of placeholder records.
//
// Blocks:
//   ==Seq== / name / default state / Visible|Invisible / ==States== / state
//   lines / ==Transitions== / transition lines / ==LocalVariables== /
//   variable lines / ==EOCSeq==
//   ==And== / first part / ======= / second part / ==EOCAnd==
//   ==Dec== / master / ==by== / (refined-state name, sub-chart block)... /
//   ==EOCDec==
//   ==Feedback== / inner chart / ==signals== / signal text / ==EOCFeedback==
// Every line of a nested block carries four more leading blanks than the
// block around it. A state line is "name type x1 y1 x2 y2", a transition line
// "from to label number orientation" (blanks of the label written as "%20";
// the number is a loop code for the four loop sides, else the uid), a
// variable line "name = value".
//
// Both sides keep the file readable: the writer refuses a tree whose file the
// reader would refuse (and then gives no lines at all), and the reader accepts
// only what the editor could have written (names that pass the dialogs'
// checks, no state name or sequential chart name twice, no state refined
// twice in one decomposition, the exact status and type words, variable lines
// that the local-variables dialog would accept as one declaration, signal
// lists without a line break, blocks nested at most kMaxNesting deep, integer
// words that are numbers of int range, state boxes drawn within kMaxCoordinate
// of the origin). So whatever reads is written, and
// what is written reads back into a tree that is written the same. The reader works line by
// line without recursion, so a long file cannot exhaust the stack, and it
// changes nothing when it fails.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::charts {

using Lines = std::vector<std::string>;

// The deepest block nesting the file may hold: the top block is level 1.
inline constexpr size_t kMaxNesting = 256;

// How far from the origin, either way, a coordinate of a state's box may lie,
// as the file holds it and as the state's shape is drawn (and saved).
// Tk keeps canvas coordinates as doubles but gives boxes back as ints, and
// the editor lays out the lines, loops and labels at a state in
// single-precision floats, which hold every integer only up to 2^24 =
// 16,777,216. Measured on the canvas: a box is drawn and saved back as read
// almost up to 2^31, where the boxes Tk gives wrap round, but what is drawn
// at it is where it belongs only up to about 2^24 (exact at 16,000,000, a
// pixel off at 2^24, tens of pixels at 10^9). 10^7 leaves room for what is
// drawn around a state, keeps every sum of two coordinates far from the int
// range, and lies far beyond any chart drawn on the 12000 x 9600 chart area.
inline constexpr int kMaxCoordinate = 10000000;

// ---------------------------------------------------------------------------
// Label encoding

// Every blank written as "%20"; nothing else changes.
std::string removeSpaces(const std::string& text);
// Every "%20", read from the left, turned back into one blank.
std::string replaceSpaces(const std::string& text);

// ---------------------------------------------------------------------------
// Writer

// The lines of the chart file of a tree. Measures every state on its canvas;
// the cell is not read. Fails with "ZevadOduda: showZevadOduda: No chart to
// show" for NoDec, and with a message naming the chart and the item for a
// tree the reader could not read back; it then gives no lines.
Lines showZevadOduda(const EditorCell& cell, const ZevadOduda& chart);

// "name type x1 y1 x2 y2": the box of the state's first shape item as its
// canvas gives it; 0 0 0 0 for a shape not drawn yet.
std::string showStateLine(const State& state);
// "from to label number orientation".
std::string showTransitionLine(const TransInfo& transition);
// "name = value".
std::string showLocalVariableLine(const LocalVar& variable);

// ---------------------------------------------------------------------------
// Reader

// A chart read from the front of a list of lines, and the lines after its
// block.
struct ChartRead {
    ZevadOduda chart;
    Lines rest;
};

// Reads the block at the front of the lines (leading blanks already removed).
// Each byte that is not part of valid UTF-8 is read as the character of its
// value (a Latin-1 file reads with its names as Tk shows them), so the tree
// and the lines after its block hold UTF-8 only.
// The states, transition ends, default states and refined states are
// placeholder states of the names read; every window record is the default
// one with the status read (sequential charts) or Visible. The cell is not
// read. Fails with a message holding "Corrupted File Format".
ChartRead readZevadOduda(const EditorCell& cell, const Lines& lines);

// One state line: six words, a valid state name, "Atomic" or "Decomposed",
// four integers.
State parseState(const std::string& line);
// One transition line: four or five words; the fourth an integer.
TransInfo readTransition(const std::string& line);
// The variables of one variable line: the line is read as the
// local-variables dialog reads a declaration text (checks::splitDeclarations),
// so "n = 0" and "n := 0" give one variable and "x:=1, y:=2" two. The writer
// writes one variable per line, "name = value".
std::vector<LocalVar> readLocalVariable(const std::string& line);
// The orientation of that name; LeftofLn for any other word ("None" too).
Orientation parseOrientation(const std::string& word);

}  // namespace qob::charts
