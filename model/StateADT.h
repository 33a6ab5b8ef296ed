// States of a sequential chart: the state record, its shape items, the
// placeholder handles that stand for items not drawn yet, and the operations
// on one state's canvas items (binding, deleting, raising, focus outline,
// bounding box, renaming).
//
// States are small value records. A chart holds several copies of one state
// (state list, default and current state, transition ends, decomposition
// pairs); the copies are told apart and found again by the two equalities
// below, never by identity.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tk/Tk.h"

namespace qob {

using Handle = tk::Handle;

// A box (x1, y1, x2, y2) in integers, as Tk gives it.
using Box = tk::Box;

// A box (x1, y1, x2, y2) in single-precision reals.
struct FBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const FBox& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
    bool operator!=(const FBox& o) const { return !(*this == o); }
};

// ---------------------------------------------------------------------------
// Placeholders

// A new placeholder handle of the given class and kind: empty path and tag,
// its configure, bind and destroy do nothing, its option query gives the
// empty text. Makes nothing in Tk. All placeholders are equal to each other.
Handle nullWidget(tk::HandleClass cls, tk::Kind kind);
Handle nullCText();
Handle nullCOval();
Handle nullCRect();

// ---------------------------------------------------------------------------
// StateType

enum class StateType { Atomic, Decomposed };

// "Atomic" or "Decomposed".
std::string show(StateType type);
std::string show(const std::vector<StateType>& types);

// ---------------------------------------------------------------------------
// StateObj: the shape item(s) of a state

class StateObj {
public:
    enum class Kind { A, D, DefA, DefD };

    // A (placeholder oval).
    StateObj();

    Kind kind() const { return kind_; }
    // The oval of A, the rectangle of D, the outer shape of DefA and DefD.
    const Handle& first() const { return first_; }
    // The inner shape of DefA and DefD (a placeholder for A and D).
    const Handle& inner() const { return inner_; }
    // The shape items in the order every state operation visits them: the
    // one shape, or the outer and then the inner one.
    std::vector<Handle> items() const;

    bool operator==(const StateObj& o) const;
    bool operator!=(const StateObj& o) const { return !(*this == o); }

private:
    StateObj(Kind kind, Handle first, Handle inner);
    Kind kind_;
    Handle first_;
    Handle inner_;
    friend StateObj A(Handle);
    friend StateObj D(Handle);
    friend StateObj DefA(Handle, Handle);
    friend StateObj DefD(Handle, Handle);
};

// An atomic state's oval.
StateObj A(Handle oval);
// A decomposed state's rectangle.
StateObj D(Handle rectangle);
// The default state's outer and inner oval.
StateObj DefA(Handle outer, Handle inner);
// The default state's outer and inner rectangle.
StateObj DefD(Handle outer, Handle inner);

// ---------------------------------------------------------------------------
// State

struct State {
    std::string name;                       // label text; tag word of every item
    Handle ctex;                            // label text item
    StateType stype = StateType::Atomic;
    StateObj drawobj;                       // shape item(s)
    Box loc;                                // box read from a chart file

    // Same label item and same shape items; names are not compared.
    bool operator==(const State& o) const { return ctex == o.ctex && drawobj == o.drawobj; }
    // Different label items; nothing else is compared. This is NOT the
    // negation of ==: two states with one label item and different shapes
    // are neither equal nor different.
    bool operator!=(const State& o) const { return ctex != o.ctex; }

    // Order by name (text order). Never use it to key an ordered container:
    // it does not agree with ==.
    bool operator<(const State& o) const { return name < o.name; }
    bool operator>(const State& o) const { return name > o.name; }
    bool operator<=(const State& o) const { return name == o.name || name < o.name; }
    bool operator>=(const State& o) const { return name == o.name || name > o.name; }
};

// 0 when a == b, else -1 when a <= b, else 1.
int compare(const State& a, const State& b);
// Every field alike: the name, the items, the kind and the box (== leaves
// the name out; a renamed state is == to what it was, not identical).
bool identical(const State& a, const State& b);
// The first state when a <= b, else the second.
const State& min(const State& a, const State& b);
// The second state when a <= b, else the first.
const State& max(const State& a, const State& b);

// The state of that name with a new placeholder label, Atomic, A of a new
// placeholder oval and loc (0, 0, 0, 0). Makes nothing in Tk.
State nullState(const std::string& name);

bool isDefault(const State& s);  // drawobj is DefA or DefD
bool isDecomp(const State& s);   // stype is Decomposed
bool isAtomic(const State& s);   // not isDecomp

// The state's name.
std::string show(const State& s);
// "[" the names separated by "," "]".
std::string show(const std::vector<State>& states);
std::ostream& operator<<(std::ostream& out, const State& s);

// The elements' texts between "[" and "]", separated by "," with no blanks.
template <class List, class Show>
std::string showList(const List& items, Show showOne) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += showOne(items[i]);
    }
    out += ']';
    return out;
}

// ---------------------------------------------------------------------------
// Pure accessors, setters and tests

std::string stateLabel(const State& s);
StateObj stateDrawobj(const State& s);
StateType stateType(const State& s);

// The setters give a changed copy; the canvas is not touched.
State setStateLoc(const Box& loc, const State& s);
State setStateObj(const StateObj& obj, const State& s);
State setStateType(StateType type, const State& s);
State setStateText(const Handle& ctex, const State& s);

// Whether the text equals the state's name exactly.
bool hasLabel(const std::string& text, const State& s);
// a == b (same items) and the names are equal texts.
bool nameeq(const State& a, const State& b);

// How renaming a state rewrites one tag word: a word beginning with
// "movewith", "text", "rectangle", "oval", "outeroval" or "outerrectangle"
// becomes that prefix followed by the new name (whatever followed the
// prefix); else a word equal to the old name becomes the new name; any other
// word stays.
std::string renameTagWord(const std::string& oldName, const std::string& newName,
                          const std::string& word);

// ---------------------------------------------------------------------------
// Canvas operations on one state's items

// Outline colours of the focused state's shapes and of every other state's.
inline const char* const kFocusOutline = "Blue2";
inline const char* const kPlainOutline = "Black";

// The box of the state's shapes. While the shape is A of a placeholder oval,
// the stored loc shrunk by one on every side, without asking Tk; otherwise
// Tk's box of the shape items ((0, 0, 0, 0) when Tk gives none).
Box stateBBox(const State& s);
FBox stateFBBox(const State& s);

// Binds the handler on the label, then on each shape item, replacing the
// items' earlier handlers for the event and not stopping later bind tags; the
// handler gets the pointer's screen coordinates (%X, %Y). Gives the undo
// action of the last binding made (the only or the inner shape's).
tk::Undo stateObjBindXY(const State& s, const std::string& pattern,
                        std::function<void(int, int)> handler);
// Binds with the caller's options on the label, then on each shape item.
// Gives the undo action of the last binding made.
tk::Undo stateObjBindArgs(const State& s, const tk::BindOptions& options, tk::Handler handler);
// Binds with the caller's options on the label alone.
tk::Undo stateTextBindArgs(const State& s, const tk::BindOptions& options, tk::Handler handler);

// Deletes the shape items (outer, then inner); the label stays.
void stateDelOutlines(const State& s);
// Deletes the label, then the shape items.
void stateDelObjs(const State& s);
// Raises the label to the top of its canvas's display list.
void stateRaiseText(const State& s);
// Outlines the shapes in kFocusOutline when focused, else kPlainOutline. A
// state whose canvas is gone (its window went with its chart) has nothing to
// outline: nothing happens.
void setStateFocus(const State& s, bool focused);
// Sets the outline colour of each shape item.
void setObjOutline(const StateObj& obj, const std::string& colour);

// Shows the new name in the label and rewrites every tag of the label and the
// shape items with renameTagWord (each item's tag list read and written back
// as a Tcl list, so names holding blanks or braces stay single tags; the
// item's identifying tag is kept). Gives the state with the new name and the
// same items.
State setStateName(const std::string& newName, const State& s);

}  // namespace qob
