/*
 * Runs label texts through the lexer and parser and compares each result with an expected string.
 * show turns a parse result into its tree text or into "Failed " plus the message. Each table runs
 * through expectResults and holds whole trees for valid labels, with kFailed for rejected ones.
 * Further tests reach the tree through its kind and field views, which throw logic_error on a
 * field of another variant. Others check that a copied result outlives its source and that the E
 * combinators pass an ok value on and leave a failure alone.
 */
#include "labels/ComParse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qob::labels {
namespace {

// "Failed <message>" or the canonical text of the tree.
std::string show(const E<Comd>& result) {
    // showComd is called only on an ok result. A failure shows its message instead.
    return result.isOk() ? showComd(result.value()) : "Failed " + result.message();
}

// Every rejected label gives exactly this message, with nothing after the colon and blank.
const std::string kFailed = "Failed Parse error : ";

struct ParseCase {
    const char* label;
    std::string result;
};

// Among the cases: a negated test needs parentheses ("-x=1" fails), a parenthesised sum holds one
// operator unless nested ("x=(a+b+c)" fails), and only one "/" is allowed ("a/b/c" fails).
const ParseCase kParseCases[] = {
    {"", kFailed},
    {" \t\r\xC2\xA0", kFailed},
    {"!?", kFailed},
    {"/", "Empty(TokenSep)"},
    {"a", R"(Inonly(SignalExpr(PosSig "a")))"},
    {"a/", R"(Inonly(SignalExpr(PosSig "a")))"},
    {"/b", R"(Outonly(SName "b"))"},
    {"a/b", R"(InOut(SignalExpr(PosSig "a"), SName "b"))"},
    {"-a/{b,c}", R"(InOut(SignalExpr(NegSig "a"), SigSet(CList("b", SingleSig "c"))))"},
    {"/{o}w:=1,v:=(x*2)",
     R"(Outonly(SigsAndVars(SingleSig "o", MVAssign(VAssign("w", RVal "1"), )"
     R"(SVAssign(VAssign("v", VSum(VTimes("x", RVal "2"))))))))"},
    {"-(x=1)", R"(Inonly(VarExpr(NegVTest(VEqTest("x", RVal "1")))))"},
    {"-x=1", kFailed},
    {"x=a+b", R"(Inonly(Or(VarExpr(PosVTest(VEqTest("x", RVal "a"))), SignalExpr(PosSig "b"))))"},
    {"x=(a+b)", R"(Inonly(VarExpr(PosVTest(VEqTest("x", VSum(VPlus("a", RVal "b")))))))"},
    {"x=(a+b+c)", kFailed},
    {"x=(a+(b+c))",
     R"(Inonly(VarExpr(PosVTest(VEqTest("x", VSum(VPlus("a", VSum(VPlus("b", RVal "c")))))))))"},
    {"x>=1", R"(Inonly(VarExpr(PosVTest(VGEqTest("x", RVal "1")))))"},
    {"x > = 1", kFailed},
    {"x=-1", kFailed},
    {"/x:=a+b", kFailed},
    {"a/x:=1,y:=2",
     R"(InOut(SignalExpr(PosSig "a"), VAssignOnly(MVAssign(VAssign("x", RVal "1"), )"
     R"(SVAssign(VAssign("y", RVal "2"))))))"},
    {"a/{b}x:=1", R"(InOut(SignalExpr(PosSig "a"), SigsAndVars(SingleSig "b", SVAssign(VAssign("x", RVal "1")))))"},
    {"a/{b},x:=1", kFailed},
    {"a.b+c", R"(Inonly(Andg(SignalExpr(PosSig "a"), Or(SignalExpr(PosSig "b"), SignalExpr(PosSig "c")))))"},
    {"3/4", R"(InOut(SignalExpr(PosSig "3"), SName "4"))"},
    {"x=(7 div 2)", R"(Inonly(VarExpr(PosVTest(VEqTest("x", VSum(VDiv("7", RVal "2")))))))"},
    {"{a}", kFailed},
    {"a/{}", kFailed},
    {"a/{b},", kFailed},
    {"a/b/c", kFailed},
    {"a/divide", kFailed},
};

// Takes the table by array reference, so N comes from the table and tables of any length work.
template <std::size_t N>
void expectResults(const ParseCase (&cases)[N]) {
    for (const ParseCase& c : cases) {
        EXPECT_EQ(show(runParse(c.label)), c.result) << "label: " << c.label;
    }
}

// A label parses only into a whole tree. Leftover tokens or an empty label give kFailed.
TEST(LabelParser, ParsesLabelsIntoWholeTrees) {
    expectResults(kParseCases);
}

// "." and "+" bind equally strongly and group to the right.
const ParseCase kGroupingCases[] = {
    {"a.b.c", R"(Inonly(Andg(SignalExpr(PosSig "a"), Andg(SignalExpr(PosSig "b"), SignalExpr(PosSig "c")))))"},
    {"a+b+c", R"(Inonly(Or(SignalExpr(PosSig "a"), Or(SignalExpr(PosSig "b"), SignalExpr(PosSig "c")))))"},
    {"a+b.c", R"(Inonly(Or(SignalExpr(PosSig "a"), Andg(SignalExpr(PosSig "b"), SignalExpr(PosSig "c")))))"},
    {"a.b+c", R"(Inonly(Andg(SignalExpr(PosSig "a"), Or(SignalExpr(PosSig "b"), SignalExpr(PosSig "c")))))"},
    {"-(x<1)+-s.y<=(u-(v mod 3))/{p,q,r}z:=0,w:=k",
     R"(InOut(Or(VarExpr(NegVTest(VLThanTest("x", RVal "1"))), Andg(SignalExpr(NegSig "s"), )"
     R"(VarExpr(PosVTest(VLEqTest("y", VSum(VMinus("u", VSum(VMod("v", RVal "3"))))))))), )"
     R"(SigsAndVars(CList("p", CList("q", SingleSig "r")), MVAssign(VAssign("z", RVal "0"), )"
     R"(SVAssign(VAssign("w", RVal "k"))))))"},
    {"x>y/", R"(Inonly(VarExpr(PosVTest(VGThanTest("x", RVal "y")))))"},
    {"/{a}", R"(Outonly(SigSet(SingleSig "a")))"},
    {"a.", kFailed},
    {".a", kFailed},
    {"a+/b", kFailed},
    {"//", kFailed},
    {"-(x)", kFailed},
    {"x=()", kFailed},
    {"x=(a)", kFailed},
};

// Also covers labels with one "/" at the end (dropped), a lone output set, and dangling "." or
// "+", which fail.
TEST(LabelParser, GroupsGuardsToTheRight) {
    expectResults(kGroupingCases);
}

// Keywords are recognised only at the start of a run of letters.
const ParseCase kKeywordCases[] = {
    {"x=(a divide)", R"(Inonly(VarExpr(PosVTest(VEqTest("x", VSum(VDiv("a", RVal "ide")))))))"},
    {"x=(a modem)", R"(Inonly(VarExpr(PosVTest(VEqTest("x", VSum(VMod("a", RVal "em")))))))"},
    {"/x:=(7mod2)", R"(Outonly(VAssignOnly(SVAssign(VAssign("x", VSum(VMod("7", RVal "2")))))))"},
    {"done/adiv", R"(InOut(SignalExpr(PosSig "done"), SName "adiv"))"},
    {"mode", kFailed},
    {"x=(a Div b)", kFailed},
};

// "mode" lexes as the keyword mod followed by the name "e", which is no valid guard. "Div" is not
// a keyword, so "a Div b" is three names and fails.
TEST(LabelParser, KeywordsArePrefixesOfRuns) {
    expectResults(kKeywordCases);
}

// In "caf\xC3\xA9" the é becomes \233 in the quoted name.
TEST(LabelParser, NonAsciiLettersAreHeldByCode) {
    // é is 233; the euro sign (above 255) is dropped and ends the run.
    EXPECT_EQ(show(runParse("caf\xC3\xA9/\xC3\xA9t\xC3\xA9:=1")),
              R"(InOut(SignalExpr(PosSig "caf\233"), VAssignOnly(SVAssign(VAssign("\233t\233", RVal "1")))))");
    // The euro sign is dropped, leaving "a" as the guard.
    EXPECT_EQ(show(runParse("a\xE2\x82\xAC/b")), R"(InOut(SignalExpr(PosSig "a"), SName "b"))");
    // The euro splits go and od into two names, and two names in a row fail.
    EXPECT_EQ(show(runParse("go\xE2\x82\xAC" "od")), kFailed);
}

// comparse skips the lexer. Names have to be given in the quoted form the lexer would produce.
TEST(LabelParser, ParsesTokenListsDirectly) {
    EXPECT_EQ(show(comparse({TokenName{"\"a\""}, TokenSep{}, TokenName{"\"b\""}})),
              R"(InOut(SignalExpr(PosSig "a"), SName "b"))");
    EXPECT_EQ(show(comparse({})), kFailed);
    // No rule reads a value token.
    EXPECT_EQ(show(comparse({TokenName{"\"x\""}, TokenEqual{}, TokenValue{"\"1\""}})), kFailed);
}

// " / " parses to an Empty command whose token is the separator. The larger label is walked field
// by field down to the assignment's sum.
TEST(LabelParser, RootAndViewsExposeTheTree) {
    E<Comd> empty = runParse(" / ");
    ASSERT_TRUE(empty.isOk());
    EXPECT_EQ(empty.value().kind(), Comd::Kind::Empty);
    EXPECT_TRUE(std::holds_alternative<TokenSep>(empty.value().token()));

    E<Comd> parsed = runParse("a.-(x<=3)/{b}y:=(y+1)");
    ASSERT_TRUE(parsed.isOk());
    const Comd& comd = parsed.value();
    ASSERT_EQ(comd.kind(), Comd::Kind::InOut);
    Guard guard = comd.guard();
    ASSERT_EQ(guard.kind(), Guard::Kind::Andg);
    EXPECT_EQ(guard.left().signalExpr().name(), "\"a\"");
    VarExpr test = guard.right().varExpr();
    EXPECT_EQ(test.kind(), VarExpr::Kind::NegVTest);
    EXPECT_EQ(test.test().kind(), VTest::Kind::VLEqTest);
    EXPECT_EQ(test.test().value().name(), "\"3\"");
    Action action = comd.action();
    ASSERT_EQ(action.kind(), Action::Kind::SigsAndVars);
    EXPECT_EQ(action.signals().name(), "\"b\"");
    // first() is the head of the assignment list.
    VAssign assign = action.assigns().first();
    EXPECT_EQ(assign.name(), "\"y\"");
    EXPECT_EQ(assign.value().sum().kind(), VSum::Kind::VPlus);

    // A field of another variant is refused, not read from some other node.
    EXPECT_THROW(runParse("a").value().action(), std::logic_error);
    EXPECT_THROW(empty.value().guard(), std::logic_error);
    EXPECT_THROW(guard.left().left(), std::logic_error);
    EXPECT_THROW(guard.left().varExpr(), std::logic_error);
    EXPECT_THROW(assign.value().name(), std::logic_error);
    EXPECT_THROW(action.name(), std::logic_error);
    EXPECT_THROW(action.signals().rest(), std::logic_error);
    EXPECT_THROW(action.assigns().rest(), std::logic_error);
}

// The original goes out of scope before the copy is read. The copy must still hold the whole tree.
TEST(LabelParser, CopiesOutliveTheOriginal) {
    E<Comd> copy = E<Comd>::failed("none");
    {
        E<Comd> original = runParse("a/{b,c}");
        copy = original;
    }
    ASSERT_TRUE(copy.isOk());
    EXPECT_EQ(showComd(copy.value()), R"(InOut(SignalExpr(PosSig "a"), SigSet(CList("b", SingleSig "c"))))");
}

// thenE applies the function only to an ok value: 20 becomes "40". catchE applies its handler only
// to a failure: "no" becomes 2, its length.
TEST(ParseResult, CombinatorsPassOkAndFailedOn) {
    E<int> ok = returnE(20);
    E<int> failed = failE<int>("no");
    auto twiceAsText = [](int v) { return returnE(std::to_string(2 * v)); };

    E<std::string> chained = thenE(ok, twiceAsText);
    ASSERT_TRUE(chained.isOk());
    EXPECT_EQ(chained.value(), "40");
    E<std::string> skipped = thenE(failed, twiceAsText);
    ASSERT_FALSE(skipped.isOk());
    EXPECT_EQ(skipped.message(), "no");

    auto recover = [](const std::string& m) { return returnE(static_cast<int>(m.size())); };
    EXPECT_EQ(catchE(ok, recover).value(), 20);
    EXPECT_EQ(catchE(failed, recover).value(), 2);

    // A text value and a failure text stay apart.
    E<std::string> text = E<std::string>::ok("Parse error : ");
    EXPECT_TRUE(text.isOk());
    EXPECT_FALSE(E<std::string>::failed("x").isOk());
}

}  // namespace
}  // namespace qob::labels
