// The indexed building stage and resolution compared with the step-by-step
// version on generated tables and labels: both must give the same table, row
// for row.
#include <gtest/gtest.h>

#include <random>

#include "symbols/Symbol.h"
#include "tests/symbols/LiteralTable.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;

// Few names and charts, so that rows collide often; some differ only in
// characters other than letters and digits.
const std::vector<std::string> kNames{"a", "b", "x", "y", "a_1", "a1", "s", "red"};
const std::vector<std::string> kCharts{"C", "D", "C 1", "C1"};
// Values include an empty string, one with a leading space, numbers, and strings that are also row
// names. Free values and matches therefore sometimes name rows and sometimes do not.
const std::vector<std::string> kValues{"a", "b", "x", "y", "a1", "red", "blue", "1", "42",
                                       "", " 3", "a_1", "s"};

// Draws every table and label from one mt19937 with a fixed seed, so each run of a test sees the
// same sequence and a failing round can be repeated.
class Gen {
public:
    explicit Gen(unsigned seed) : rng_(seed) {}

    // Inclusive at both ends: upTo(1) is a coin toss and upTo(n) has n + 1 outcomes.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(rng_); }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        // from must not be empty, since upTo(-1) would ask for a range from 0 to -1.
        return from[static_cast<size_t>(upTo(static_cast<int>(from.size()) - 1))];
    }

    TableItem item() {
        TableItem t;
        t.elname = pick(kNames);
        // The casts spread rows over the enumerators valued 0 to 2 for the element and 0 to 3 for
        // the type.
        t.element = static_cast<ElementType>(upTo(2));
        t.etype = static_cast<ValueType>(upTo(3));
        t.cname = pick(kCharts);
        // Zero to four free values and zero to three matches, all drawn from kValues, so they may
        // or may not name existing rows.
        for (int i = upTo(4); i > 0; --i) t.fvals.push_back(pick(kValues));
        for (int i = upTo(3); i > 0; --i) t.matches.emplace_back(pick(kCharts), pick(kValues));
        return t;
    }

    Table table() {
        Table t;
        // Zero to nine rows, so an empty table is one of the cases.
        for (int i = upTo(9); i > 0; --i) t.push_back(item());
        return t;
    }

    std::string value() {
        std::vector<std::string> atoms{"a", "b", "x", "y", "red", "blue", "1", "42", "s"};
        // upTo(4) has five outcomes, so three values in five are a single atom.
        switch (upTo(4)) {
            case 0: return "(" + pick(atoms) + " + " + pick(atoms) + ")";
            case 1: return "(" + pick(atoms) + " * (" + pick(atoms) + " mod " + pick(atoms) + "))";
            default: return pick(atoms);
        }
    }

    std::string guardTerm() {
        std::vector<std::string> names{"a", "b", "x", "y", "s", "red"};
        // upTo(3) can return 3, which lands in default and gives the negated comparison.
        switch (upTo(3)) {
            case 0: return pick(names);
            case 1: return "-" + pick(names);
            case 2: return pick(names) + " = " + value();
            default: return "-(" + pick(names) + " > " + value() + ")";
        }
    }

    std::string assignments() {
        std::vector<std::string> names{"a", "b", "x", "y", "s"};
        std::string out = pick(names) + " := " + value();
        // One assignment, or two in half the cases; the assigned names may repeat.
        if (upTo(1)) out += ", " + pick(names) + " := " + value();
        return out;
    }

    std::string label() {
        std::string guard = guardTerm();
        // One to three guard terms, each joined by . or + with equal chance.
        for (int i = upTo(2); i > 0; --i) guard += (upTo(1) ? " . " : " + ") + guardTerm();
        std::vector<std::string> names{"a", "b", "x", "y", "s"};
        std::string action;
        // Outcome 4 returns at once a label that does not parse, with no guard.
        switch (upTo(4)) {
            case 0: action = "{" + pick(names) + ", " + pick(names) + "}"; break;
            case 1: action = assignments(); break;
            case 2: action = "{" + pick(names) + "}" + assignments(); break;
            case 3: action = pick(names); break;
            default: return "a . / ";  // does not parse
        }
        // Outcomes 2 and 3 both give guard and action, so half of the parsing labels have both
        // parts.
        switch (upTo(3)) {
            case 0: return guard;
            case 1: return "/ " + action;
            default: return guard + " / " + action;
        }
    }

    std::vector<LabelPair> labels() {
        std::vector<LabelPair> out;
        for (int i = upTo(8); i > 0; --i) out.emplace_back(pick(kCharts), label());
        return out;
    }

private:
    std::mt19937 rng_;
};

TEST(Oracle, ResolutionOfGeneratedTables) {
    // With the fixed seed and the round number in the message, a failing table can be regenerated;
    // ASSERT stops at the first round that differs.
    Gen gen(20240611);
    for (int round = 0; round < 4000; ++round) {
        Table t = gen.table();
        ASSERT_EQ(doResolveTable(t), literal::doResolveTable(t)) << "round " << round;
    }
}

TEST(Oracle, BuildingAndResolutionFromGeneratedLabels) {
    Gen gen(77);
    for (int round = 0; round < 1500; ++round) {
        Table seed;
        // Zero to four seed rows whose values come from a short list that includes the empty
        // string and a number.
        for (int i = gen.upTo(4); i > 0; --i) {
            seed.push_back(makeTableEntry(gen.pick(kNames), gen.pick(kCharts),
                                          gen.pick(std::vector<std::string>{"", "0", "red", "x"})));
        }
        // Half of the rounds have no feedback text.
        std::string feedback = gen.upTo(1) ? "" : gen.pick(kCharts) + ",a,s";
        std::vector<LabelPair> labels = gen.labels();

        Table withFeedback = addFeedbackSigs(seed, feedback);
        // Each stage is compared on its own, so a difference points at the stage that made it.
        // Later stages start from the indexed output, which the assertion has just shown equal to
        // the step-by-step one.
        Table fastSigs = addSigsToTable(withFeedback, labels);
        Table slowSigs = literal::addSigsToTable(withFeedback, labels);
        ASSERT_EQ(fastSigs, slowSigs) << "round " << round;
        Table fastVars = addComVarsToTable(fastSigs, labels);
        ASSERT_EQ(fastVars, literal::addComVarsToTable(slowSigs, labels)) << "round " << round;
        ASSERT_EQ(doResolveTable(fastVars), literal::doResolveTable(fastVars)) << "round " << round;
    }
}

TEST(Oracle, VariablesUsedAcrossChartsWithRepeatedValues) {
    // Uses that alternate between charts make the merge put repeated values
    // in front of a row's free values, which the next use then thins out.
    Gen gen(5);
    for (int round = 0; round < 300; ++round) {
        // x starts with a value in chart C and y with an empty one in chart D, while labels are
        // drawn from all four charts.
        Table seed{makeTableEntry("x", "C", "red"), makeTableEntry("y", "D", "")};
        std::vector<LabelPair> labels;
        // Zero to twelve labels. Each assigns x, then y from two copies of x around one more
        // value.
        for (int i = gen.upTo(12); i > 0; --i) {
            labels.emplace_back(gen.pick(kCharts),
                                "x := " + gen.value() + ", y := (x + (" +
                                    gen.pick(std::vector<std::string>{"a", "red", "1", "x"}) +
                                    " + x))");
        }
        Table fast = addComVarsToTable(seed, labels);
        ASSERT_EQ(fast, literal::addComVarsToTable(seed, labels)) << "round " << round;
        ASSERT_EQ(doResolveTable(fast), literal::doResolveTable(fast)) << "round " << round;
    }
}

}  // namespace
}  // namespace qobtest
