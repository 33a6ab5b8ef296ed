// The editor's data: the chart tree, chart names, chart windows and their
// outlines, transitions, the rubber-band and button records, the editor
// state, their equalities and text forms, default records, and the debug
// output.
//
// Every value is immutable once built: an edit makes a changed copy. The tree
// shares its nodes between copies, so copying a whole tree is cheap and an
// edit never changes a node that another copy still holds.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/SharedVector.h"
#include "model/StateADT.h"
#include "tk/Tk.h"

namespace qob {

// Two integers: a point (x, y), or a grid cell (column, row).
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

// Two single-precision reals.
struct FPoint {
    float x = 0, y = 0;
    bool operator==(const FPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const FPoint& o) const { return !(*this == o); }
};

// ---------------------------------------------------------------------------
// Small enumerations

enum class WindowStatus { Visible, Invisible };
// Side of a loop around its state (LeftofLp, Top, RightofLp, Bottom) or of a
// line's label (LeftofLn, RightofLn); None asks for no particular side.
enum class Orientation { Top, Bottom, LeftofLp, RightofLp, LeftofLn, RightofLn, None };
// Direction class of a straight line between two states.
enum class Slope { Acute, Vert, Obtuse, Horiz };

std::string show(WindowStatus status);   // "Visible" / "Invisible"
std::string show(Orientation orientation);  // the variant name

// ---------------------------------------------------------------------------
// ChartName: the key by which a chart is found in the tree

class ChartName {
public:
    enum class Kind { SeqC, AndC, FeedbackC, DecC };

    // SeqC of the empty text.
    ChartName();

    Kind kind() const { return kind_; }
    // The name of a SeqC (empty for the other variants).
    const std::string& text() const { return text_; }
    // The parts of an AndC; the one part of a FeedbackC or DecC is first().
    // SeqC "" for a variant without that part.
    const ChartName& first() const;
    const ChartName& second() const;

    bool operator==(const ChartName& o) const;
    bool operator!=(const ChartName& o) const { return !(*this == o); }

private:
    struct Parts;
    Kind kind_ = Kind::SeqC;
    std::string text_;
    std::shared_ptr<const Parts> parts_;

    friend ChartName SeqC(std::string);
    friend ChartName AndC(ChartName, ChartName);
    friend ChartName FeedbackC(ChartName);
    friend ChartName DecC(ChartName);
};

ChartName SeqC(std::string name);
ChartName AndC(ChartName first, ChartName second);
ChartName FeedbackC(ChartName inner);
ChartName DecC(ChartName master);

// SeqC of the text, unchanged.
ChartName readC(const std::string& text);

// The name itself for SeqC; "AndC", "FeedbackC" or "DecC" followed directly
// by the parts' text forms, with no separator.
std::string show(const ChartName& name);
std::ostream& operator<<(std::ostream& out, const ChartName& name);

// ---------------------------------------------------------------------------
// ChartBound: the outline items of a chart

class ChartBound {
public:
    enum class Kind { Undef, SeqBound, AndBound, FeedbackB };

    // Undef.
    ChartBound();

    Kind kind() const { return kind_; }
    // The items in field order (none for Undef):
    //   SeqBound:  chart-name text, local-variables text, outline rectangle
    //   AndBound:  midline, outline rectangle
    //   FeedbackB: fed-back-signals text, feedback box, outline rectangle
    std::vector<Handle> items() const;
    // Field i (0-based) in that order; a placeholder where the variant has
    // none.
    const Handle& field(size_t i) const;

    // Undef equals Undef; SeqBound compares the chart-name text alone;
    // AndBound and FeedbackB compare every item.
    bool operator==(const ChartBound& o) const;
    bool operator!=(const ChartBound& o) const { return !(*this == o); }

private:
    ChartBound(Kind kind, Handle a, Handle b, Handle c);
    size_t count() const;
    Kind kind_ = Kind::Undef;
    std::array<Handle, 3> items_;

    friend ChartBound SeqBound(Handle, Handle, Handle);
    friend ChartBound AndBound(Handle, Handle);
    friend ChartBound FeedbackB(Handle, Handle, Handle);
};

ChartBound Undef();
ChartBound SeqBound(Handle nameText, Handle lvarText, Handle outline);
ChartBound AndBound(Handle midline, Handle outline);
ChartBound FeedbackB(Handle feedbackText, Handle feedbackBox, Handle outline);

// ---------------------------------------------------------------------------
// ChartWnd: the window record of a chart

struct ChartWnd {
    Handle canv;                                  // canvas the chart is drawn on
    Handle cwnd;                                  // its toplevel window
    WindowStatus status = WindowStatus::Visible;  // whether the window is shown
    ChartBound boundbox;                          // outline items
    bool infocus = false;                         // the chart has the focus

    // All five fields equal.
    bool operator==(const ChartWnd& o) const {
        return canv == o.canv && cwnd == o.cwnd && status == o.status &&
               boundbox == o.boundbox && infocus == o.infocus;
    }
    bool operator!=(const ChartWnd& o) const { return !(*this == o); }
};

// "ChartWnd {focus: True}" or "ChartWnd {focus: False}".
std::string showChartWnd(const ChartWnd& wnd);
std::string show(const ChartWnd& wnd);

// ---------------------------------------------------------------------------
// TransInfo: one transition (a line between two states, or a loop)

struct TransInfo {
    State fromstate;                        // source state
    State tostate;                          // target (the source for a loop)
    std::string com;                        // label text, real blanks
    FBox frombb;                            // source box as last drawn
    FBox tobb;                              // target box as last drawn
    Point midpoint;                         // label anchor
    FPoint c;                               // middle control point offset
    Handle tline;                           // line or loop item
    Handle ttext;                           // label text item
    Orientation ttextpos = Orientation::Top;
    int uid = 0;                            // number among parallel lines; loop code

    // Same line item and same label item; no other field is compared.
    bool operator==(const TransInfo& o) const { return tline == o.tline && ttext == o.ttext; }
    bool operator!=(const TransInfo& o) const { return !(*this == o); }
};

// "Transition " from " to " to " " uid " " com " With Orientation " ttextpos.
std::string show(const TransInfo& t);
std::ostream& operator<<(std::ostream& out, const TransInfo& t);

// ---------------------------------------------------------------------------
// ZevadOduda: the chart tree

// A local variable of a sequential chart: (name, "=", initial value).
struct LocalVar {
    std::string name;
    std::string eq;
    std::string value;
    bool operator==(const LocalVar& o) const {
        return name == o.name && eq == o.eq && value == o.value;
    }
    bool operator!=(const LocalVar& o) const { return !(*this == o); }
};

struct SeqChart;
struct AndChart;
struct DecChart;
struct FeedbackChart;

class ZevadOduda {
public:
    enum class Kind { Seq, And, Dec, Feedback, NoDec };

    // NoDec.
    ZevadOduda();
    explicit ZevadOduda(SeqChart seq);
    explicit ZevadOduda(AndChart chart);
    explicit ZevadOduda(DecChart dec);
    explicit ZevadOduda(FeedbackChart feedback);

    Kind kind() const;
    bool isNoDec() const { return node_ == nullptr; }
    // The variant's fields, or nullptr when the tree is another variant.
    const SeqChart* asSeq() const;
    const AndChart* asAnd() const;
    const DecChart* asDec() const;
    const FeedbackChart* asFeedback() const;

    // This version of the tree, without keeping it alive: a cache kept for a
    // version sees through it when the version is gone.
    std::weak_ptr<const void> version() const { return node_; }
    // Whether both are the same version: the same node, not only equal ones.
    bool sameNode(const ZevadOduda& o) const { return node_ == o.node_; }

    // Same variant and every field equal (states by State ==, transitions by
    // their items, windows by all five fields, names structurally).
    bool operator==(const ZevadOduda& o) const;
    bool operator!=(const ZevadOduda& o) const { return !(*this == o); }

private:
    struct Node;
    std::shared_ptr<const Node> node_;
};

// A decomposed state and the sub-chart that refines it.
using Decomposition = std::pair<State, ZevadOduda>;

// The states and the transitions of a sequential chart.
using StateList = SharedVector<State>;
using TransList = SharedVector<TransInfo>;

// A sequential chart.
struct SeqChart {
    ChartName name;                  // a SeqC
    ChartWnd wnd;
    StateList states;                // in order of creation
    State defstate;                  // default state
    State curstate;                  // current state
    TransList trans;                 // in order of creation
    std::vector<LocalVar> lvars;     // in order of declaration
};

// Two charts composed in parallel, drawn in one window.
struct AndChart {
    ChartWnd wnd;
    ZevadOduda first;
    ZevadOduda second;
};

// The decomposed states of a master and their sub-charts, in a list that
// copies share in chunks: a change of one sub-chart of a decomposition with
// many copies a chunk of the list, not the list.
using DecList = SharedVector<Decomposition>;

// A sequential master chart with the sub-charts of its decomposed states.
struct DecChart {
    ZevadOduda master;
    DecList decs;
};

// A chart wrapped with its fed-back signals (one text, in braces).
struct FeedbackChart {
    ChartWnd wnd;
    ZevadOduda inner;
    std::string sigs;
};

ZevadOduda Seq(ChartName name, ChartWnd wnd, StateList states, State defstate,
               State curstate, TransList trans, std::vector<LocalVar> lvars);
ZevadOduda And(ChartWnd wnd, ZevadOduda first, ZevadOduda second);
ZevadOduda Dec(ZevadOduda master, DecList decs);
ZevadOduda Feedback(ChartWnd wnd, ZevadOduda inner, std::string sigs);
ZevadOduda NoDec();

// The whole tree as the debug output writes it.
std::string show(const ZevadOduda& tree);
std::ostream& operator<<(std::ostream& out, const ZevadOduda& tree);

// ---------------------------------------------------------------------------
// Rubber band, buttons, editor state

// The rubber-band selection of a chart window.
struct Selection {
    Point startat;  // canvas point where the band started, scroll included
    Handle rect;    // the band's rectangle item
};

struct QobikInfo;
// The one cell holding the editor state, handed to every action.
using EditorCell = tk::Cell<QobikInfo>;

// One control-panel button.
struct ButtonInfo {
    std::string bname;                             // label
    Point coord;                                   // grid cell: column, row
    std::function<void(const EditorCell&)> callback;
    std::string bmp;                               // bitmap file name
};

// The whole editor state.
struct QobikInfo {
    Handle ctrwnd;                        // control-panel window
    ZevadOduda chart;                     // the chart tree; NoDec when none
    ZevadOduda savedchart;                // the tree at the last save or open
    State focusstate = nullState("");     // editor-wide current state
    std::string savedname;                // file of the last save or open
    // The chart-file lines of savedchart, taken when it was recorded; none
    // when nothing is recorded or the writer refused that tree. Renames,
    // label edits and drags change these lines but not the tree's equality.
    std::optional<std::vector<std::string>> savedlines;
};

// ---------------------------------------------------------------------------
// Placeholders and default records

Handle nullCLine();
Handle nullCanvas();
Handle nullWindow();

// The default transition: both ends nullState "Null", empty label, zero boxes
// and offsets, placeholder items, Top, uid 0.
TransInfo transInfo();
// Placeholder canvas and window, Visible, Undef, not in focus.
ChartWnd chartWnd();
// (0, 0) and a placeholder rectangle.
Selection selection();

// ---------------------------------------------------------------------------
// Debug output

// The text that stands in front of internal-error messages.
std::string bugreport();

// The text between double quotes with every character outside printable
// ASCII, the double quote and the backslash written as a backslash escape
// (\n, \t, \NUL, \ESC, \DEL, \233, ...; "\&" after \SO before an H and after
// a numeric escape before a digit). Texts are read as UTF-8; the escapes of
// characters above 127 give their code points. For display only: it is not
// a Tcl quoting.
std::string quotedForm(const std::string& text);

// The texts joined with one blank between neighbours.
std::string debugStr(const std::vector<std::string>& texts);

// Writes the quoted form of "Debug: " and the message on standard output as
// one line, and flushes it.
void printDebug(const std::string& message);
void printLDebug(const std::vector<std::string>& texts);

}  // namespace qob
