/*
 * Each function here takes transition records and lists and reads no canvas. Each one walks the
 * list in order and compares states with ==. The list edits return changed copies and leave their
 * input as it was.
 */
#include "transitions/TransitionRecords.h"

#include "transitions/LoopGeometry.h"

namespace qob::transitions {

bool isLoop(const TransInfo& t) { return t.fromstate == t.tostate; }

namespace {
bool joins(const TransInfo& t, const State& a, const State& b) {
    return (t.fromstate == a && t.tostate == b) || (t.fromstate == b && t.tostate == a);
}
}  // namespace

std::vector<TransInfo> joiningTransitions(const TransList& trans, const State& a,
                                          const State& b) {
    std::vector<TransInfo> out;
    for (const TransInfo& t : trans) {
        if (joins(t, a, b)) out.push_back(t);
    }
    return out;
}

int countJoining(const TransList& trans, const State& a, const State& b) {
    int n = 0;
    for (const TransInfo& t : trans) {
        if (joins(t, a, b)) ++n;
    }
    return n;
}

bool isLineAtState(const State& s, const TransInfo& t) {
    // The first test rules out loops, so a loop on s is never counted as a line.
    return t.fromstate != t.tostate && (t.fromstate == s || t.tostate == s);
}

bool loopOrientationTaken(Orientation side, const TransList& trans, const State& s) {
    for (const TransInfo& t : trans) {
        if (t.fromstate == s && t.fromstate == t.tostate && t.ttextpos == side) return true;
    }
    return false;
}

Orientation freeLoopSide(const TransList& trans, const State& s) {
    // The sides are tried in `kLoopSides` order, and the first one no loop on s holds is returned.
    for (Orientation side : kLoopSides) {
        if (!loopOrientationTaken(side, trans, s)) return side;
    }
    return Orientation::LeftofLp;
}

TransList replaceTransition(const TransList& trans, const TransInfo& oldT, const TransInfo& newT) {
    TransList out = trans;
    // The loop walks the original list but writes into the copy by index. The break means only the
    // first equal record is replaced.
    for (auto it = trans.begin(); it != trans.end(); ++it) {
        if (*it == oldT) {
            out.set(it.index(), newT);
            break;
        }
    }
    return out;
}

TransList moveTransitionToEnd(const TransList& trans, const TransInfo& oldT,
                              const TransInfo& newT) {
    TransList out = trans;
    // Every record equal to `oldT` is dropped, not just the first.
    out.keepIf([&](const TransInfo& t) { return t != oldT; });
    out.push_back(newT);
    return out;
}

std::string rewriteMovewithTag(const std::string& newName, const std::string& word) {
    static const std::string prefix = "movewith";
    // The test is true only when the word starts with "movewith". For example, "movewithA" with
    // newName "B" gives "movewithB", while a shorter word compares unequal and comes back
    // unchanged.
    if (word.compare(0, prefix.size(), prefix) == 0) return prefix + newName;
    return word;
}

}  // namespace qob::transitions
