/*
 * Tests the queries that pull signals, variables, values and rendered tests or assignments out of
 * a parse result. Names come back in the quoted form that q builds, and clean strips such a text
 * down to letters and digits. Guard parts come before action parts, values inside a sum are listed
 * innermost first with ", " between them, and a negated test is marked only in the pair queries
 * built for input. An empty label gives empty results. A failed parse gives "Parse Error : "
 * markers instead of throwing.
 */
#include "labels/ComParse.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qob::labels {
namespace {

using Texts = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, Texts>>;
using TextPairs = std::vector<std::pair<std::string, std::string>>;

// The quoted form the tree holds names in.
std::string q(const std::string& word) {
    // Wraps a word in double quotes, matching the names the parser stores.
    return "\"" + word + "\"";
}

TEST(Clean, KeepsLettersAndDigits) {
    EXPECT_EQ(clean(q("speed")), "speed");
    EXPECT_EQ(clean(""), "");
    // Blanks and the colon go, so "Parse Error : " cleans to "ParseError".
    EXPECT_EQ(clean("Parse Error : "), "ParseError");
    // A quoted non-ASCII name keeps the digits of its code.
    EXPECT_EQ(clean("\"caf\\233\""), "caf233");
    // Latin-1 letters stay (as UTF-8); the multiplication and division
    // signs, codes above 255, underscores and punctuation go.
    EXPECT_EQ(clean("\xC3\xA9t\xC3\xA9_1\xC3\x97" "a\xC3\xB7" "b\xE2\x82\xAC" "c!"),
              "\xC3\xA9t\xC3\xA9" "1abc");
}

TEST(LabelQueries, QuotedNonAsciiNameCleansToCodeDigits) {
    // The stored name holds é as the escape \233 inside the quotes, so cleaning it leaves the
    // digits.
    Texts signals = getSigFromCom(runParse("\xC3\xA9t\xC3\xA9"));
    ASSERT_EQ(signals, Texts{"\"\\233t\\233\""});
    EXPECT_EQ(clean(signals[0]), "233t233");
}

TEST(LabelQueries, SignalsOfOutputSetInOrder) {
    E<Comd> parsed = runParse("/{a,b}");
    EXPECT_EQ(getSigFromCom(parsed), (Texts{q("a"), q("b")}));
    EXPECT_EQ(getVarAndValFromCom(parsed), Pairs{});
}

TEST(LabelQueries, NegatedSignalsAreNotMarked) {
    // Negation is not marked, and a repeated signal is listed each time it occurs.
    EXPECT_EQ(getSigFromCom(runParse("a.-b/c")), (Texts{q("a"), q("b"), q("c")}));
    EXPECT_EQ(getSigFromCom(runParse("a+a/{a}")), (Texts{q("a"), q("a"), q("a")}));
}

TEST(LabelQueries, GuardComesBeforeAction) {
    E<Comd> parsed = runParse("x=1/y:=(x+1)");
    // y:=(x+1) lists its right operand first: 1, then ", ", then x.
    EXPECT_EQ(getVarAndValFromCom(parsed),
              (Pairs{{q("x"), {q("1")}}, {q("y"), {q("1"), ", ", q("x")}}}));

    parsed = runParse("x>1.a+-(y<2)/{b}z:=3,w:=(u-v)");
    EXPECT_EQ(getSigFromCom(parsed), (Texts{q("a"), q("b")}));
    EXPECT_EQ(getVarFromCom(parsed), (Texts{q("x"), q("y"), q("z"), q("w")}));
    EXPECT_EQ(getValueFromCom(parsed), (Texts{q("1"), q("2"), q("3"), q("v"), ", ", q("u")}));
    EXPECT_EQ(getVarAndValFromCom(parsed),
              (Pairs{{q("x"), {q("1")}},
                     {q("y"), {q("2")}},
                     {q("z"), {q("3")}},
                     {q("w"), {q("v"), ", ", q("u")}}}));
    // The negated y test comes back with "-" before its name quoted a second time. The unnegated x
    // keeps its plain quoted name.
    EXPECT_EQ(getInputVarAndValFromCom(parsed),
              (TextPairs{{q("x"), " > 1"}, {"-\"\\\"y\\\"\"", " < 2"}}));
    // Output names lose their quotes, and right sides are rendered with blanks and parentheses.
    EXPECT_EQ(getOutputVarAssignsFromCom(parsed), (TextPairs{{"z", "3"}, {"w", "(u - v)"}}));
}

TEST(LabelQueries, NestedSumsListAtomsInnermostFirst) {
    E<Comd> parsed = runParse("x=(a+(b*c))");
    // In (a+(b*c)), c comes first, then b, then a.
    EXPECT_EQ(getValueFromCom(parsed), (Texts{q("c"), ", ", q("b"), ", ", q("a")}));
    EXPECT_EQ(getInputVarAndValFromCom(parsed), (TextPairs{{q("x"), " = (a + (b * c))"}}));

    parsed = runParse("/y:=(7 div (n mod 2)),z:=(0-w)");
    // div is rendered as "/", while mod keeps its name.
    EXPECT_EQ(getOutputVarAssignsFromCom(parsed), (TextPairs{{"y", "(7 / (n mod 2))"}, {"z", "(0 - w)"}}));
    EXPECT_EQ(getValueFromAction(parsed.value().action()),
              (Texts{q("2"), ", ", q("n"), ", ", q("7"), q("w"), ", ", q("0")}));

    VSum sum = parsed.value().action().assigns().first().value().sum();
    EXPECT_EQ(getValueFromVSum(sum), (Texts{q("2"), ", ", q("n"), ", ", q("7")}));
    EXPECT_EQ(getRValueFromVSum(sum), "(7 / (n mod 2))");
    // The sum's right part is itself a sum whose right part is the plain value 2.
    EXPECT_EQ(getRValueFromRVal(sum.value().sum().value()), "2");
}

TEST(LabelQueries, NegatedTestGivesThePlainPair) {
    E<Comd> negated = runParse("-(x>=k)");
    E<Comd> plain = runParse("x>=k");
    EXPECT_EQ(getVarAndValFromCom(negated), getVarAndValFromCom(plain));

    VTest test = negated.value().guard().varExpr().test();
    std::string negName = getNegVarAndRValFromVTest(test)[0].first;
    EXPECT_EQ(negName, "-\"\\\"x\\\"\"");
    // The 8 characters are "-", a quote, a backslash and a quote, then x, then a backslash and two
    // quotes.
    EXPECT_EQ(negName.size(), 8u);
    EXPECT_EQ(getVarAndRValFromVTest(test), (TextPairs{{q("x"), " >= k"}}));
    EXPECT_EQ(getVarAndRValFromVarExpr(negated.value().guard().varExpr()),
              (TextPairs{{negName, " >= k"}}));
}

TEST(LabelQueries, QueriesOnParts) {
    // The guard is -s joined by "." to x<=1, and the action sends p and q and assigns v:=2.
    E<Comd> parsed = runParse("-s.x<=1/{p,q}v:=2");
    const Comd& comd = parsed.value();
    SignalExpr signal = comd.guard().left().signalExpr();
    EXPECT_TRUE(isNegSig(signal));
    EXPECT_FALSE(isNegSig(runParse("s").value().guard().signalExpr()));
    EXPECT_EQ(getSigFromExpr(signal), q("s"));
    EXPECT_EQ(getSigFromGuard(comd.guard()), Texts{q("s")});
    EXPECT_EQ(getVarFromGuard(comd.guard()), Texts{q("x")});
    EXPECT_EQ(getValueFromGuard(comd.guard()), Texts{q("1")});
    EXPECT_EQ(getVarAndRValFromGuard(comd.guard()), (TextPairs{{q("x"), " <= 1"}}));

    Action action = comd.action();
    EXPECT_EQ(getSigFromAction(action), (Texts{q("p"), q("q")}));
    EXPECT_EQ(getSigFromSigList(action.signals()), (Texts{q("p"), q("q")}));
    EXPECT_EQ(getVarFromAction(action), Texts{q("v")});
    EXPECT_EQ(getVarFromVAssign(action.assigns().first()), q("v"));
    EXPECT_EQ(getVarAndValFromAction(action), (Pairs{{q("v"), {q("2")}}}));
    EXPECT_EQ(getVarAndRValFromAction(action), (TextPairs{{"v", "2"}}));

    // "/out" is an action made of one plain name, so it has no variables or values.
    Action name = runParse("/out").value().action();
    EXPECT_EQ(getSigFromAction(name), Texts{q("out")});
    EXPECT_EQ(getVarFromAction(name), Texts{});
    EXPECT_EQ(getValueFromAction(name), Texts{});
}

TEST(LabelQueries, EmptyLabelGivesNothing) {
    E<Comd> parsed = runParse("/");
    EXPECT_EQ(getSigFromCom(parsed), Texts{});
    EXPECT_EQ(getVarFromCom(parsed), Texts{});
    EXPECT_EQ(getValueFromCom(parsed), Texts{});
    EXPECT_EQ(getVarAndValFromCom(parsed), Pairs{});
    EXPECT_EQ(getInputVarAndValFromCom(parsed), TextPairs{});
    EXPECT_EQ(getOutputVarAssignsFromCom(parsed), TextPairs{});
    EXPECT_FALSE(hasVarTestOnInput(parsed));
}

TEST(LabelQueries, FailedParseGivesMarkers) {
    // "a/b/c" fails to parse, and every query turns that failure into its own marker shape.
    E<Comd> parsed = runParse("a/b/c");
    ASSERT_FALSE(parsed.isOk());
    EXPECT_EQ(getSigFromCom(parsed), Texts{"Parse Error : "});
    EXPECT_EQ(getVarFromCom(parsed), Texts{"Parse Error : "});
    EXPECT_EQ(getValueFromCom(parsed), Texts{"Parse Error : \"Parse error : \""});
    EXPECT_EQ(getVarAndValFromCom(parsed), (Pairs{{"Parse Error : ", {}}}));
    EXPECT_EQ(getInputVarAndValFromCom(parsed), (TextPairs{{"Parse Error : ", ""}}));
    EXPECT_EQ(getOutputVarAssignsFromCom(parsed), (TextPairs{{"Parse Error : ", ""}}));
    EXPECT_FALSE(hasVarTestOnInput(parsed));
}

TEST(LabelQueries, FailureMessageIsWrittenAsLiteral) {
    // In the failure message, the quote and the backslash are escaped, the newline becomes \n, é
    // becomes \233, and the control bytes are written by name. An empty \& follows \233 before the
    // digit 1 and \SO before H, so neither escape runs into the next character.
    E<Comd> failed = E<Comd>::failed("a\"b\\c\n\xC3\xA9" "1\x0EH\x7F");
    EXPECT_EQ(getValueFromCom(failed), Texts{"Parse Error : \"a\\\"b\\\\c\\n\\233\\&1\\SO\\&H\\DEL\""});
}

// True only when the guard is one comparison, negated or not, even with an action after it. A
// comparison joined to a signal, a label with no guard, or a failed parse such as "x=" gives
// false.
TEST(LabelQueries, VarTestOnInputOnlyForALoneComparison) {
    struct Case {
        const char* label;
        bool expected;
    };
    const Case cases[] = {
        {"x=1", true},  {"-(x=1)/a", true}, {"x=1.a", false}, {"a+x=1", false},
        {"a", false},   {"/x:=1", false},   {"/", false},     {"x=", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasVarTestOnInput(runParse(c.label)), c.expected) << "label: " << c.label;
    }
}

}  // namespace
}  // namespace qob::labels
