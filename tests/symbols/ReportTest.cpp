// The texts of the syntax-check report: parse-error lines, ambiguity messages,
// the six columns and the error and hint texts.
#include <gtest/gtest.h>

#include "symbols/SymbolReport.h"
#include "tests/symbols/TableSupport.h"

namespace qobtest {
namespace {

using namespace qob::symbols;
using E = ElementType;
using V = ValueType;

TEST(ReportText, ParseErrorLinesOnePerLabel) {
    // Each label gets one line in input order: an empty string when it parses, otherwise "Parse
    // Error in : " and the label's text, without its chart name; an empty label counts as failing.
    std::vector<std::string> lines = getParseErrors(
        {{"C", "a / {b}"}, {"C", "a . /"}, {"D", "a . /"}, {"D", ""}, {"D", "/"}});
    EXPECT_EQ(lines, (std::vector<std::string>{"", "Parse Error in : a . /",
                                               "Parse Error in : a . /", "Parse Error in : ",
                                               ""}));
}

TEST(ReportText, AmbiguousNames) {
    Table t{row("a", E::Var, V::Int, "C"),  row("b", E::Sig, V::Int, "C"),
            row("a", E::Sig, V::Int, "D"),  row("a_1", E::Var, V::Int, "C"),
            row("a", E::Var, V::Free, "D"), row("a1", E::Sig, V::NonVCS, "C"),
            row("q\"x", E::Sig, V::Int, "C"), row("qx", E::Var, V::Int, "C")};
    // One message per later row that repeats a name, with the first row's spelling and any quote
    // escaped by a backslash. Here "a" gives two, and "a1" and "qx" clash with "a_1" and "q\"x",
    // so an underscore or quote alone does not tell names apart.
    EXPECT_EQ(getDupeErrors(t),
              (std::vector<std::string>{"Ambiguous use of name \"a\" for multiple items",
                                        "Ambiguous use of name \"a\" for multiple items",
                                        "Ambiguous use of name \"a_1\" for multiple items",
                                        "Ambiguous use of name \"q\\\"x\" for multiple items"}));
    EXPECT_TRUE(getDupeErrors({row("a", E::Var, V::Int, "C"), row("b", E::Var, V::Int, "C")})
                    .empty());
}

TEST(ReportText, ColumnTexts) {
    Table t{row("x", E::Var, V::Free, "C", {"a", "b"}, {{"C", "s"}, {"C", "y"}, {"C", "zz"}}),
            row("s", E::Sig, V::Int, "D", {}, {{"D", "\"x\""}}),
            row("y", E::Either, V::Unknown, "C")};
    EXPECT_EQ(doDisplayName(t), "x\ns\ny\n");
    EXPECT_EQ(doDisplayType(t), "Var\nSig\nEither\n");
    EXPECT_EQ(doDisplayVType(t), "Free\nInt\nUnknown\n");
    // The signal row shows a single space here instead of its chart, while the Var and Either rows
    // show theirs.
    EXPECT_EQ(doDisplayCn(t), "C\n \nC\n");
    // Rows without free values also show a single space.
    EXPECT_EQ(doDisplayFvals(t), "a  b   \n \n \n");
    // An unsettled row and a name no row bears both show as "Var"; the name
    // is looked up in normal form and shown as it stands in the match.
    EXPECT_EQ(doDisplayMatches(t, t), "s (Sig), y (Var), zz (Var)\n\"x\" (Var)\n \n");
    // For one row's matches, this gives the same line as the first line of doDisplayMatches.
    EXPECT_EQ(getMatches(t[0].matches, t), "s (Sig), y (Var), zz (Var)\n");
    EXPECT_EQ(doDisplayName({}), "");
}

TEST(ReportText, ErrorAndHintTexts) {
    // With no errors, the second argument chooses between the success message (1) and an empty
    // text (0).
    EXPECT_EQ(prettyPrintLHS({}, 1), "No errors found during parsing");
    EXPECT_EQ(prettyPrintLHS({}, 0), "");
    EXPECT_EQ(prettyPrintLHS({"e1", "e2"}, 1), "e1\ne2\n");
    EXPECT_EQ(prettyPrintRHS({}), "");
    EXPECT_EQ(prettyPrintRHS({"h"}), "h\n");
}

TEST(ReportText, SignalsWithValues) {
    Table t{row("a", E::Sig, V::Int, "C"), row("b", E::Sig, V::NonVCS, "C"),
            row("v", E::Var, V::Free, "C"), row("c", E::Sig, V::Unknown, "C")};
    // Only signals are kept, in table order; NonVCS signals are dropped, while Int and Unknown
    // ones stay.
    EXPECT_EQ(getVCSigs(t), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(getItemType(t[0]), "Sig");
    // An Either item is reported as "Var".
    EXPECT_EQ(getItemType(row("e", E::Either, V::Int, "C")), "Var");
}

}  // namespace
}  // namespace qobtest
