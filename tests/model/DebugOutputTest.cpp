// Debug output: the quoted form of texts, the debug line on standard output,
// and the text form of a whole chart tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ADT.h"

namespace {

using namespace qob;

// Printable ASCII stays as it is. Quote and backslash get a backslash. Control characters take
// short names, and characters above 127 take their decimal code point. When the next character
// would run into an escape, "\&" separates them: "\SO" before "H" would read as "\SOH", and "\233"
// before "1" would read as "\2331".
TEST(QuotedForm, TableOfCharacters) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    std::vector<Case> cases{
        {"", R"("")"},
        {"plain $[x] {y}", R"("plain $[x] {y}")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {"\a\b\v\f", R"("\a\b\v\f")"},
        {std::string("\0", 1), R"("\NUL")"},
        {std::string("\0" "1", 2), R"("\NUL1")"},
        {"\x01\x06", R"("\SOH\ACK")"},
        {"\x0eH", R"("\SO\&H")"},
        {"\x0eI", R"("\SOI")"},
        {"\x0e", R"("\SO")"},
        {"\x0f\x10\x1f", R"("\SI\DLE\US")"},
        {"\x1b[0m", R"("\ESC[0m")"},
        {"\x7f", R"("\DEL")"},
        {"\x7f" "1", R"("\DEL1")"},
        // Characters above 127 by code point: U+00E9 and U+20AC.
        {"\xc3\xa9" "1", R"("\233\&1")"},
        {"\xc3\xa9x", R"("\233x")"},
        {"\xc3\xa9", R"("\233")"},
        {"\xe2\x82\xac" "5", R"("\8364\&5")"},
        {"\xc3\xa9\xc3\xa9", R"("\233\233")"},
        // A byte outside any valid sequence counts as its own value.
        {"\xff" "7", R"("\255\&7")"},
        {"~ ", R"("~ ")"},
    };
    for (const Case& c : cases) {
        // Streaming the expected text makes a failing case name itself.
        EXPECT_EQ(quotedForm(c.text), c.quoted) << c.quoted;
    }
}

// Every byte 0 to 255, then a three-byte and a four-byte sequence, must come out as printable
// ASCII only.
TEST(QuotedForm, IsPrintableAsciiOnOneLine) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    std::string q = quotedForm(all + "\xe2\x82\xac\xf0\x9f\x98\x80");
    // char may be signed, so any byte above 127 left in the output would compare below 32 and fail
    // too.
    for (char c : q) {
        EXPECT_GE(c, 32);
        EXPECT_LE(c, 126);
    }
}

// printDebug prefixes "Debug: " and prints the quoted form of the whole line plus a newline.
// printLDebug joins its texts with single blanks, so the empty middle text leaves two blanks
// between "a" and "c".
TEST(DebugLine, OneQuotedLinePerMessage) {
    testing::internal::CaptureStdout();
    printDebug("");
    printDebug("two\nlines \"q\" \\ \t.");
    printLDebug({"a", "", "c"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\"Debug: \"\n"
              "\"Debug: two\\nlines \\\"q\\\" \\\\ \\t.\"\n"
              "\"Debug: a  c\"\n");
}

TEST(DebugLine, JoinedTexts) {
    EXPECT_EQ(debugStr({}), "");
    EXPECT_EQ(debugStr({"one"}), "one");
    EXPECT_EQ(debugStr({"a", "b", "c"}), "a b c");
    // Joining does no trimming: {"a", ""} gives "a" followed by one blank.
    EXPECT_EQ(debugStr({"a", ""}), "a ");
}

// show encloses an operand in parentheses unless it is NoDec. Empty fields print as empty words,
// which leaves runs of blanks.
TEST(TreeText, OperandsAreEnclosedUnlessNoDec) {
    ChartWnd w = chartWnd();
    EXPECT_EQ(show(NoDec()), "NoDec");
    EXPECT_EQ(show(And(w, NoDec(), NoDec())), "And ChartWnd {focus: False} NoDec NoDec");
    ZevadOduda empty = Seq(readC(""), w, {}, nullState(""), nullState(""), {}, {});
    // In field order this is: the empty name, the window, [] for no states, the two empty state
    // names (hence three blanks), then [] for transitions and [] for variables.
    EXPECT_EQ(show(empty), "Seq  ChartWnd {focus: False} []   [] []");
    EXPECT_EQ(show(And(w, empty, NoDec())),
              "And ChartWnd {focus: False} (Seq  ChartWnd {focus: False} []   [] []) NoDec");
    EXPECT_EQ(show(Dec(NoDec(), {})), "Dec NoDec []");
}

TEST(TreeText, WholeTree) {
    ChartWnd w = chartWnd();
    ChartWnd focused = w;
    // Only the master's window is focused, so only it prints "focus: True".
    focused.infocus = true;
    State s1 = nullState("s1");
    State s2 = nullState("s2");
    TransInfo t = transInfo();
    t.fromstate = s1;
    t.tostate = s2;
    t.com = "a/b";
    t.uid = 1;
    // A transition prints as "Transition from to uid com With Orientation position".
    t.ttextpos = Orientation::RightofLn;
    TransInfo loop = t;
    loop.tostate = s1;
    loop.uid = 10000;
    loop.com = "x";
    loop.ttextpos = Orientation::Bottom;
    // The variable triples print as tuples of quoted texts. The quote inside w" is escaped, and
    // U+00E9 becomes \233.
    ZevadOduda master = Seq(readC("main"), focused, {s1, s2}, s1, s2, {t, loop},
                            {{"v", "=", "0"}, {"w\"", "=", "\xc3\xa9"}});
    ZevadOduda sub = Seq(readC("s2"), w, {nullState("d")}, nullState("d"), nullState("d"), {}, {});
    ZevadOduda other = Seq(readC("other"), w, {}, nullState(""), nullState(""), {}, {});
    // Dec pairs the state s2 with its sub chart, printed as (s2,Seq …). The Feedback text is
    // quoted, so its inner quotes come out escaped.
    ZevadOduda tree =
        Feedback(w, And(w, Dec(master, {{s2, sub}}), other), "{sig,\"q\"}");
    EXPECT_EQ(show(tree),
              "Feedback ChartWnd {focus: False} "
              "(And ChartWnd {focus: False} "
              "(Dec (Seq main ChartWnd {focus: True} [s1,s2] s1 s2 "
              "[Transition s1 to s2 1 a/b With Orientation RightofLn,"
              "Transition s1 to s1 10000 x With Orientation Bottom] "
              "[(\"v\",\"=\",\"0\"),(\"w\\\"\",\"=\",\"\\233\")]) "
              "[(s2,Seq s2 ChartWnd {focus: False} [d] d d [] [])]) "
              "(Seq other ChartWnd {focus: False} []   [] [])) "
              "\"{sig,\\\"q\\\"}\"");
}

TEST(TreeText, ThroughTheDebugLineItIsQuotedOnceMore) {
    ZevadOduda tree = Feedback(chartWnd(), NoDec(), "{a}");
    testing::internal::CaptureStdout();
    // printDebug quotes the whole line again, so the quotes around {a} that show already wrote get
    // escaped a second time.
    printDebug(show(tree));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\"Debug: Feedback ChartWnd {focus: False} NoDec \\\"{a}\\\"\"\n");
}

}  // namespace
