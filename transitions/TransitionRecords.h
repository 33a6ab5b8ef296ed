// Questions and list edits on transition records that need no canvas: which
// transitions join two states, which lines touch a state, which loop sides
// of a state are taken, replacing or moving one record in a chart's list,
// and the tag rewrite that keeps a loop following its renamed state.
#pragma once

#include <string>
#include <vector>

#include "model/ADT.h"

namespace qob::transitions {

// Whether the transition is a loop: its two ends are the same state (same
// label and shape items).
bool isLoop(const TransInfo& t);

// The transitions from a to b or from b to a, in list order.
std::vector<TransInfo> joiningTransitions(const TransList& trans, const State& a,
                                          const State& b);
// How many transitions of the list join a and b in either direction.
int countJoining(const TransList& trans, const State& a, const State& b);

// Whether t is a line (its ends have different label items) that starts or
// ends at s.
bool isLineAtState(const State& s, const TransInfo& t);

// Whether some loop of the list on the state s stands on that side.
bool loopOrientationTaken(Orientation side, const TransList& trans, const State& s);
// The first of LeftofLp, Top, RightofLp, Bottom that no loop on s takes;
// LeftofLp when all four are taken.
Orientation freeLoopSide(const TransList& trans, const State& s);

// The list with the first record equal to old (same items) replaced by new;
// unchanged when none is.
TransList replaceTransition(const TransList& trans, const TransInfo& oldT, const TransInfo& newT);
// The list without the records equal to old (same items) and with new
// appended; the other records and their numbers stay as they are.
TransList moveTransitionToEnd(const TransList& trans, const TransInfo& oldT,
                              const TransInfo& newT);

// "movewith" followed by the new name when the word begins with "movewith";
// any other word unchanged.
std::string rewriteMovewithTag(const std::string& newName, const std::string& word);

}  // namespace qob::transitions
