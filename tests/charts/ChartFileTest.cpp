// The chart file without a display: reading files into trees, the reader's
// tolerance of older and looser files, its exact failures and its refusals,
// and the writer on trees whose states are not drawn (their boxes are zero).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/ChartFile.h"
#include "tests/charts/ChartFileGenerator.h"
#include "tests/charts/ChartFixtures.h"
#include "tests/charts/ChartTrees.h"
#include "base/Failure.h"

namespace {

using namespace qob;
using namespace chartstest;
using charts::Lines;

// A new editor cell holding default info is made on every call, so no test sees what another read
// left behind.
EditorCell editor() { return EditorCell(QobikInfo{}); }

// Keeps only the tree and drops the lines that follow the top block.
ZevadOduda read(const Lines& lines) { return charts::readZevadOduda(editor(), lines).chart; }

// The message a call fails with, or "no failure".
template <class Body>
std::string messageOf(Body&& body) {
    // failureOf gives the text of the failure raised by body, or an empty text. The first
    // full("").size() characters are cut off so that the tables below can compare the rest of the
    // message.
    std::string text = charttest::failureOf(body);
    return text.empty() ? "no failure" : text.substr(charttest::full("").size());
}

std::string readFailure(const Lines& lines) {
    // Reads the lines as they are, without unindenting, and returns the message the read fails
    // with.
    return messageOf([&] { charts::readZevadOduda(editor(), lines); });
}

std::string writeFailure(const ZevadOduda& tree) {
    return messageOf([&] { charts::showZevadOduda(editor(), tree); });
}

// A table row: a file and what reading it gives.
struct FileCase {
    const char* what;
    Lines lines;
    std::string expected;
};

// ---------------------------------------------------------------------------
// Label encoding

TEST(LabelEncoding, BlanksBecomePercentTwentyAndBack) {
    // removeSpaces encodes only the blank character, turning each one into %20. Tabs and literal
    // percent signs pass through unchanged.
    EXPECT_EQ(charts::removeSpaces("a b/c"), "a%20b/c");
    EXPECT_EQ(charts::removeSpaces(" x  y "), "%20x%20%20y%20");
    EXPECT_EQ(charts::removeSpaces("a\tb%c"), "a\tb%c");  // only the blank is encoded
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"a%20b/c", "a b/c"}, {"%20%20", "  "}, {"%2020", " 20"},
                 {"%%20", "% "},      {"%2", "%2"},     {"50%", "50%"}};
    // replaceSpaces turns each complete %20 into a blank, scanning left to right. In "%%20", the
    // first % stays and "%20" becomes a blank, giving "% ". An incomplete "%2" stays as it is.
    for (const Case& c : cases) EXPECT_EQ(charts::replaceSpaces(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------------------
// Reading

TEST(ChartFileRead, ReadsTheExampleFile) {
    // The writer indents nested blocks, so the example file is unindented before it is read, as
    // the open command would do.
    charts::ChartRead r = charts::readZevadOduda(editor(), unindented(exampleFile()));
    EXPECT_EQ(describe(r.chart), exampleTree());
    EXPECT_TRUE(r.rest.empty());

    const DecChart& dec = *r.chart.asDec();
    const SeqChart& main = *dec.master.asSeq();
    // The default and current state are one placeholder of the default's name.
    EXPECT_EQ(main.curstate.name, "Idle");
    // The file holds only the default state's name. Both fields get the same placeholder state
    // built from that name.
    EXPECT_TRUE(main.curstate == main.defstate);
    EXPECT_TRUE(main.defstate.ctex.isPlaceholder());
    EXPECT_FALSE(main.wnd.infocus);
    EXPECT_TRUE(main.wnd.canv.isPlaceholder());
    // The refined state is a placeholder of its name: Atomic, zero box, even
    // though the master's line says Decomposed.
    const State& refined = dec.decs.at(0).first;
    EXPECT_EQ(refined.name, "Run");
    EXPECT_EQ(refined.stype, StateType::Atomic);
    EXPECT_EQ(refined.loc, Box{});
    // Transitions keep the defaults of every field the file does not hold.
    const TransInfo& line = main.trans.at(0);
    EXPECT_EQ(line.frombb, FBox{});
    EXPECT_EQ(line.midpoint, Point{});
    EXPECT_TRUE(line.tline.isPlaceholder());
    EXPECT_EQ(line.fromstate.stype, StateType::Atomic);
}

TEST(ChartFileRead, LinesAfterTheTopBlockComeBack) {
    // Anything after the top block's closing marker comes back in rest unread, blank lines
    // included.
    Lines lines = join({seqBlock("A"), {"", "", "==Seq=="}});
    charts::ChartRead r = charts::readZevadOduda(editor(), lines);
    EXPECT_EQ(r.rest, (Lines{"", "", "==Seq=="}));
}

TEST(ChartFileRead, SectionMarkersMayBeMissingOrRepeated) {
    Lines lines = {"==Seq==", "A", "s", "Invisible",
                   "s Atomic 1 2 3 4",                  // no "==States=="
                   "==States==", "t Decomposed 5 6 7 8",  // marker inside the section
                   "==Transitions==", "s t a 1 LeftofLn", "==Transitions==",
                   "t s b 2 RightofLn",
                   "==EOCSeq=="};  // no "==LocalVariables=="
    // A missing ==States== or ==LocalVariables== marker is tolerated. A repeated ==States== or
    // ==Transitions== line is skipped, not read as a state or transition line.
    EXPECT_EQ(describe(read(lines)),
              "Seq(A def=s Invisible states[ s:Atomic:1,2,3,4 t:Decomposed:5,6,7,8 ] "
              "trans[ s>t:'a':1:LeftofLn t>s:'b':2:RightofLn ] vars[ ])");
}

TEST(ChartFileRead, TransitionLineForms) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        // four words: the orientation stays Top, the number is the uid
        {"a b x 7", "a>b:'x':7:Top"},
        // "None" and unknown words give LeftofLn
        {"a b x 3 None", "a>b:'x':3:LeftofLn"},
        {"a b x 3 Sideways", "a>b:'x':3:LeftofLn"},
        {"a b x 3 LeftofLp", "a>b:'x':3:LeftofLp"},
        {"a a x 10000 Bottom", "a>a:'x':10000:Bottom"},
        // the label's "%20" become blanks
        {"a b a%20b/c 1 RightofLn", "a>b:'a b/c':1:RightofLn"},
        // runs of white space separate words
        {"a  b\tx   2 \t RightofLn", "a>b:'x':2:RightofLn"},
    };
    for (const Case& c : cases) {
        // Each line is split on runs of blanks and tabs into from, to, label and uid, with an
        // optional fifth word for the orientation. The label is decoded with replaceSpaces.
        TransInfo t = charts::readTransition(c.line);
        std::string got = t.fromstate.name + ">" + t.tostate.name + ":'" + t.com + "':" +
                          std::to_string(t.uid) + ":" + show(t.ttextpos);
        EXPECT_EQ(got, c.expected) << c.line;
    }
}

// Each accepted line is checked three ways: it reads to the expected declarations, it survives a
// full read and write, and the written file reads back to the same lines.
TEST(ChartFileRead, VariableLinesAreJudgedAsDeclarations) {
    // What the local-variables dialog accepts reads, trimmed, and is written
    // back as "name = value".
    struct Good {
        const char* line;
        std::vector<LocalVar> vars;
    } good[] = {
        {"n = 0", {{"n", "=", "0"}}},
        {"x:=1", {{"x", "=", "1"}}},
        {"x := 1", {{"x", "=", "1"}}},
        {"my_var = 3", {{"my_var", "=", "3"}}},
        {"a=b", {{"a", "=", "b"}}},
        {"n \t=\t -5 ", {{"n", "=", "-5"}}},
        {"x:=1, y:=2", {{"x", "=", "1"}, {"y", "=", "2"}}},
        {"a=1, b=2", {{"a", "=", "1"}, {"b", "=", "2"}}},
    };
    for (const Good& g : good) {
        EXPECT_EQ(charts::readLocalVariable(g.line), g.vars) << g.line;
        // The second variable line, "z = 9", shows that each line adds its own declarations: the
        // count below is the line's declarations plus one.
        ZevadOduda tree = read(seqBlock("A", {"sA Atomic 0 0 0 0"}, {}, {g.line, "z = 9"}));
        EXPECT_EQ(tree.asSeq()->lvars.size(), g.vars.size() + 1) << g.line;
        Lines written = charts::showZevadOduda(editor(), tree);
        // A written block ends with the variable lines, then "z = 9", then ==EOCSeq==. The range
        // up to end - 2 therefore holds just this line's declarations. For "x:=1, y:=2", the
        // written file ends with "x = 1", "y = 2", "z = 9", "==EOCSeq==".
        Lines varLines(written.end() - 2 - static_cast<long>(g.vars.size()), written.end() - 2);
        Lines expected;
        for (const LocalVar& v : g.vars) expected.push_back(v.name + " = " + v.value);
        EXPECT_EQ(varLines, expected) << g.line;
        // Writing the tree read from the written lines gives those lines again.
        EXPECT_EQ(charts::showZevadOduda(editor(), read(written)), written) << g.line;
    }
    // What it refuses does not read.
    for (const char* line : {"x y = 1", "x y:=1", "= 5", "=5", "x :=", "x:=", "n := 0 1", "a b c",
                             "n = 1,2", "n = 1=2", "x = 1!", "n =", "x,y = 1", "x=1,"}) {
        std::string failure = readFailure(seqBlock("A", {"sA Atomic 0 0 0 0"}, {}, {line}));
        // rfind with start 0 tests that the message begins with the readLocalVariable prefix,
        // whatever follows it.
        EXPECT_EQ(failure.rfind("ZevadOduda: readLocalVariable: Corrupted File Format ", 0), 0u)
            << line << ": " << failure;
    }
}

// A number word may carry any run of + and - signs before its digits, and each minus flips the
// sign, so "-+-12" reads as 12. A word of signs alone reads as 0. The value must fit an int, and
// only ASCII digits count.
TEST(ChartFileRead, IntegerWordsWithSignsAndRange) {
    struct Case {
        const char* word;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},
        {"+12", true, 12},
        {"-12", true, -12},
        {"--12", true, 12},
        {"-+-12", true, 12},
        {"-", true, 0},
        {"+-", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"12a", false, 0},
        {"1-2", false, 0},
        {"0x10", false, 0},
        {"١٢", false, 0},  // digits of another script
    };
    for (const Case& c : cases) {
        // The word under test goes in the first box coordinate of the state line. The same word is
        // used below as a transition's uid.
        std::string line = std::string("s Atomic ") + c.word + " 0 0 0";
        if (c.ok) {
            EXPECT_EQ(charts::parseState(line).loc.x1, c.value) << c.word;
            EXPECT_EQ(charts::readTransition(std::string("a b x ") + c.word).uid, c.value)
                << c.word;
        } else {
            // A refused word fails the whole read. The message joins the line's words with no
            // blanks between them, as in "sAtomic12a000".
            EXPECT_EQ(readFailure(seqBlock("A", {line})),
                      "ZevadOduda: parseState: Corrupted File FormatsAtomic" + std::string(c.word) +
                          "000")
                << c.word;
            EXPECT_EQ(readFailure(seqBlock("A", {"sA Atomic 0 0 0 0"},
                                           {std::string("sA sA x ") + c.word + " Top"})),
                      "ZevadOduda: readTransition: Corrupted File Format sAsAx" +
                          std::string(c.word) + "Top")
                << c.word;
        }
    }
}

// A state's box is read only when every coordinate lies within 10,000,000 of
// the origin, in either direction: the range in which the canvas draws it
// and the lines at it where they belong and gives the box back when saved.
TEST(ChartFileRead, StateBoxCoordinatesWithinTheDrawableRange) {
    struct Case {
        const char* word;
        bool reads;
    } cases[] = {
        {"10000000", true},      {"-10000000", true},      {"9999999", true},
        {"10000001", false},     {"-10000001", false},     {"16777216", false},
        {"2147483647", false},   {"-2147483648", false},
    };
    // The refusal quotes the offending state line and gives the range, unlike the other parseState
    // failures, which run the words together.
    const std::string refused = "ZevadOduda: readStates: Corrupted File Format: state line ";
    const std::string range = ": coordinates must lie between -10000000 and 10000000";
    for (const Case& c : cases) {
        for (int at = 0; at < 4; ++at) {
            // A word that reads bounds the box on its own side: placed on
            // the other it would turn the box inside out, which is drawn
            // larger than it is (see the next test).
            if (c.reads && (c.word[0] == '-') != (at < 2)) continue;
            // Every coordinate other than the one under test stays within range and on its own
            // side, so the outcome depends on the word alone.
            std::vector<std::string> words = {"-5", "7", "100", "40"};
            words[at] = c.word;
            const std::string line = "s Decomposed " + words[0] + " " + words[1] + " " +
                                     words[2] + " " + words[3];
            const std::string what = line + " (coordinate " + std::to_string(at + 1) + ")";
            if (!c.reads) {
                EXPECT_EQ(readFailure(seqBlock("A", {line})), refused + "\"" + line + "\"" + range)
                    << what;
                continue;
            }
            const State s = read(seqBlock("A", {line})).asSeq()->states.at(0);
            Box expected{-5, 7, 100, 40};
            // Pointers to the four fields in file order, so the expected box takes the word's
            // value in the same place the line does.
            int* field[] = {&expected.x1, &expected.y1, &expected.x2, &expected.y2};
            *field[at] = std::stoi(c.word);
            EXPECT_EQ(s.loc, expected) << what;
        }
    }
    // The box of the report, whose position a save lost; of several such
    // lines the last is named, as with other malformed state lines.
    EXPECT_EQ(readFailure(seqBlock("A", {"s Atomic 2147483647 0 1 1"})),
              refused + "\"s Atomic 2147483647 0 1 1\"" + range);
    // Both lines lie out of range, and the message names the later one, t.
    EXPECT_EQ(readFailure(seqBlock("A", {"s Atomic 0 0 20000000 9", "t Atomic 0 -20000000 1 1"})),
              refused + "\"t Atomic 0 -20000000 1 1\"" + range);
}

// A box is read only when the shape drawn for it lies within the range as
// well: one narrower than three pixels, or inverted, is drawn larger than it
// is, and a drawn shape beyond the range could be opened but not saved. The
// refusal names the line and the box drawn.
TEST(ChartFileRead, StateBoxesDrawnBeyondTheRangeAreRefusedNamingTheLine) {
    const std::string refused = "ZevadOduda: readStates: Corrupted File Format: state line ";
    const std::string range = ": coordinates must lie between -10000000 and 10000000";
    // Each entry of edgeBoxes gives a box text, whether it reads, and when it does not, the box it
    // would be drawn with. A null drawn means the message quotes only the line.
    for (const EdgeBox& c : edgeBoxes()) {
        // The state type makes no difference to the range check. The same boxes are tried for
        // ovals and rectangles.
        for (const std::string type : {"Atomic", "Decomposed"}) {
            const std::string line = "s " + type + " " + c.box;
            if (c.reads) {
                // A box that reads comes back with exactly the numbers written, rejoined with
                // single blanks.
                const Box loc = read(seqBlock("A", {line})).asSeq()->states.at(0).loc;
                EXPECT_EQ(std::to_string(loc.x1) + " " + std::to_string(loc.y1) + " " +
                              std::to_string(loc.x2) + " " + std::to_string(loc.y2),
                          c.box)
                    << line;
            } else if (c.drawn == nullptr) {
                EXPECT_EQ(readFailure(seqBlock("A", {line})), refused + "\"" + line + "\"" + range)
                    << line;
            } else {
                EXPECT_EQ(readFailure(seqBlock("A", {line})),
                          refused + "\"" + line + "\": drawn with the box " + c.drawn + range)
                    << line;
            }
        }
    }
}

TEST(ChartFileRead, OldVariableBlockWhereAMarkerIsExpected) {
    // "==LVars==", a variable, "==EOV==" and the separator go together.
    Lines lines = join({{"==And=="}, seqBlock("A"), {"==LVars==", "x = 1", "==EOV==", "======="},
                        seqBlock("B"), {"==EOCAnd=="}});
    // The whole old variable block sits where the And separator belongs and is skipped, so it adds
    // nothing to the tree.
    EXPECT_EQ(describe(read(lines)), describe(andOf(seq("A", {"sA"}), seq("B", {"sB"}))));

    // A lone "==EOV==": the next line stands for the separator, whatever it is.
    lines = join({{"==And=="}, seqBlock("A"), {"==EOV==", "anything"}, seqBlock("B"),
                  {"==EOCAnd=="}});
    // After a lone ==EOV==, the next line is consumed in the separator's place without being
    // checked.
    EXPECT_EQ(describe(read(lines)), describe(andOf(seq("A", {"sA"}), seq("B", {"sB"}))));

    // The skip stops at a separator, which is then dropped in the marker's place.
    lines = join({{"==And=="}, seqBlock("A"), {"==LVars==", "x = 1", "======="}, seqBlock("B"),
                  {"==EOCAnd=="}});
    // The skip ends at the separator, which is consumed as the marker, so the next block starts
    // right after it.
    EXPECT_EQ(describe(read(lines)), describe(andOf(seq("A", {"sA"}), seq("B", {"sB"}))));

    // Nothing left to stand for the marker.
    lines = join({{"==And=="}, seqBlock("A"), {"==LVars==", "x = 1", "==EOV=="}});
    // The file ends right after ==EOV==, so there is no line left to take the separator's place,
    // and the read fails on an empty list.
    EXPECT_EQ(readFailure(lines),
              "ZevadOduda: checkForString: Corrupted File Format: Unexpected empty list when "
              "checking for =======");
}

TEST(ChartFileRead, CompositeBlocks) {
    // A decomposition without refined states.
    Lines lines = join({{"==Dec=="}, seqBlock("A"), {"==by==", "==EOCDec=="}});
    // ==by== followed at once by ==EOCDec== gives a decomposition with an empty list of
    // refinements.
    ZevadOduda tree = read(lines);
    ASSERT_NE(tree.asDec(), nullptr);
    EXPECT_TRUE(tree.asDec()->decs.empty());

    // Feedback around an And whose second part is a decomposition with two
    // refined states.
    lines = join({{"==Feedback==", "==And=="},
                  seqBlock("A"),
                  {"=======", "==Dec=="},
                  seqBlock("M", {"p Atomic 0 0 0 0", "q Decomposed 0 0 0 0"}, {}, {}, "p"),
                  {"==by==", "p"},
                  seqBlock("P"),
                  {"q"},
                  seqBlock("Q"),
                  {"==EOCDec==", "==EOCAnd==", "==signals==", "{a,b}", "==EOCFeedback=="}});
    EXPECT_EQ(describe(read(lines)),
              "Feedback(And(" + describe(seq("A", {"sA"})) + " | Dec(" +
                  describe(seq("M", {state("p"), state("q", StateType::Decomposed)})) + " by p:" +
                  describe(seq("P", {"sP"})) + " q:" + describe(seq("Q", {"sQ"})) +
                  ")) sigs={a,b})");
    // Composite charts get a default window record.
    EXPECT_EQ(read(lines).asFeedback()->wnd, chartWnd());
}

TEST(ChartFileRead, ExactFailureTexts) {
    // The top-level failure message is this prefix followed by the unread lines run together
    // without separators. For no lines, that leaves the prefix alone.
    const std::string prefix = "ZevadOduda: readZevadOduda: Corrupted File Format ";
    // A block marker must match exactly: "==Seq== " with a trailing blank is not a marker, so the
    // reader finds no block.
    const FileCase cases[] = {
        {"no lines", {}, prefix},
        {"marker with a blank", {"==Seq== ", "A"}, prefix + "==Seq== A"},
        {"not a block", {"hello", "world"}, prefix + "helloworld"},
        {"short Seq", {"==Seq==", "A", "s"}, prefix + "==Seq==As"},
        {"Dec without Seq", join({{"==Dec=="}, {"==And=="}}), prefix + "==Dec====And=="},
        {"Dec at the end", {"==Dec=="}, prefix + "==Dec=="},
        {"bad status",
         {"==Seq==", "A", "s", "Shown", "==States==", "==Transitions==", "==EOCSeq==", "x"},
         prefix + "==Seq==AsShown==States====Transitions====EOCSeq==x"},
        {"states run out",
         {"==Seq==", "A", "s", "Visible", "==States==", "s Atomic 0 0 0 0"},
         "ZevadOduda: readStates: Corrupted File Format "},
        {"empty state line", seqBlock("A", {"sA Atomic 0 0 0 0", ""}),
         "ZevadOduda: parseState: Corrupted File Format"},
        {"five-word state", seqBlock("A", {"s Atomic 1 2 3"}),
         "ZevadOduda: parseState: Corrupted File FormatsAtomic123"},
        {"bad state type", seqBlock("A", {"s Round 1 2 3 4"}),
         "ZevadOduda: parseState: Corrupted File FormatsRound1234"},
        {"the last bad state line is named", seqBlock("A", {"a b", "c d e"}),
         "ZevadOduda: parseState: Corrupted File Formatcde"},
        {"transitions run out",
         {"==Seq==", "A", "sA", "Visible", "==States==", "==Transitions==", "a b c 1 Top"},
         "ZevadOduda: readTransitions: Corrupted File Format "},
        {"empty transition line", seqBlock("A", {}, {""}),
         "ZevadOduda: readTransition: Corrupted File Format "},
        {"three-word transition", seqBlock("A", {}, {"a b c"}),
         "ZevadOduda: readTransition: Corrupted File Format abc"},
        {"a bad state line fails before a bad transition line",
         seqBlock("A", {"s"}, {"a"}), "ZevadOduda: parseState: Corrupted File Formats"},
        {"variables run out",
         {"==Seq==", "A", "sA", "Visible", "==States==", "==Transitions==",
          "==LocalVariables==", "n = 0"},
         "ZevadOduda: readLocalVariables: Corrupted File Format "},
        {"two-word variable", seqBlock("A", {}, {}, {"n ="}),
         "ZevadOduda: readLocalVariable: Corrupted File Format n="},
        {"And without separator", join({{"==And=="}, seqBlock("A"), {"==EOCAnd=="}}),
         "ZevadOduda: checkForString: Corrupted File Format, when checking for string ======= "
         "got string ==EOCAnd=="},
        {"And ends early", join({{"==And=="}, seqBlock("A")}),
         "ZevadOduda: checkForString: Corrupted File Format: Unexpected empty list when "
         "checking for ======="},
        {"And not closed", join({{"==And=="}, seqBlock("A"), {"======="}, seqBlock("B"), {"x"}}),
         "ZevadOduda: checkForString: Corrupted File Format, when checking for string "
         "==EOCAnd== got string x"},
        {"Dec without by", join({{"==Dec=="}, seqBlock("A"), {"==EOCDec=="}}),
         "ZevadOduda: checkForString: Corrupted File Format, when checking for string ==by== "
         "got string ==EOCDec=="},
        {"refined states run out", join({{"==Dec=="}, seqBlock("A"), {"==by=="}}),
         "ZevadOduda: readSlaveZevadOduda: Corrupted File Format "},
        {"refined state without chart", join({{"==Dec=="}, seqBlock("A"), {"==by==", "sA"}}),
         prefix},
        {"signals missing", join({{"==Feedback=="}, seqBlock("A"), {"==signals=="}}),
         "ZevadOduda: checkForString: Corrupted File Format: Unexpected empty list when "
         "checking for ==EOCFeedback=="},
        {"Feedback not closed",
         join({{"==Feedback=="}, seqBlock("A"), {"==signals==", "{a}", "==EOCAnd=="}}),
         "ZevadOduda: checkForString: Corrupted File Format, when checking for string "
         "==EOCFeedback== got string ==EOCAnd=="},
    };
    for (const FileCase& c : cases) EXPECT_EQ(readFailure(c.lines), c.expected) << c.what;
}

// The editor cell's chart and saved name are set first, so the read's failure can be checked to
// leave both unchanged.
TEST(ChartFileRead, FailureLeavesTheEditorAlone) {
    EditorCell cell(QobikInfo{});
    QobikInfo info = cell.get();
    info.chart = seq("Kept", {"k"});
    info.savedname = "kept.qob";
    cell.set(info);
    // The file stops after the chart name, so reading fails before the tree is complete.
    EXPECT_THROW(charts::readZevadOduda(cell, {"==Seq==", "A"}), base::UserError);
    EXPECT_EQ(describe(cell.get().chart), describe(seq("Kept", {"k"})));
    EXPECT_EQ(cell.get().savedname, "kept.qob");
}

// ---------------------------------------------------------------------------
// What the reader refuses: names the dialogs would not accept, names used
// twice, nesting too deep.

TEST(ChartFileRead, RefusesNamesTheDialogsWouldRefuse) {
    // The reader checks state, default state, chart and refined state names as the naming dialogs
    // do. Duplicate state names are judged across all charts of the file, and duplicate chart
    // names among sequential charts.
    const FileCase cases[] = {
        {"reserved state name", seqBlock("A", {"all Atomic 0 0 0 0"}),
         "ZevadOduda: parseState: Corrupted File Format: state name \"all\": Name is reserved"},
        {"state name with a sign", seqBlock("A", {"x! Atomic 0 0 0 0"}),
         "ZevadOduda: parseState: Corrupted File Format: state name \"x!\": Name cannot "
         "contain ! or ;"},
        {"reserved default state", seqBlock("A", {"sA Atomic 0 0 0 0"}, {}, {}, "state"),
         "ZevadOduda: readZevadOduda: Corrupted File Format: default state name \"state\": "
         "Name is reserved"},
        {"chart name with an underscore", seqBlock("A_1", {"s Atomic 0 0 0 0"}, {}, {}, "s"),
         "ZevadOduda: readZevadOduda: Corrupted File Format: chart name \"A_1\": Name contains "
         "invalid characters : _"},
        {"empty chart name", seqBlock(""),
         "ZevadOduda: readZevadOduda: Corrupted File Format: chart name \"\": No name entered"},
        {"reserved refined state",
         join({{"==Dec=="}, seqBlock("A"), {"==by==", "current"}, seqBlock("B"), {"==EOCDec=="}}),
         "ZevadOduda: readSlaveZevadOduda: Corrupted File Format: state name \"current\": Name "
         "is reserved"},
        {"state name twice in one chart",
         seqBlock("A", {"sA Atomic 0 0 0 0", "x Atomic 0 0 0 0", "x Atomic 1 1 1 1"}),
         "ZevadOduda: readZevadOduda: Corrupted File Format: state name \"x\": used by two "
         "states"},
        {"state name in two charts",
         join({{"==And=="}, seqBlock("A", {"x Atomic 0 0 0 0"}), {"======="},
               seqBlock("B", {"x Atomic 0 0 0 0"}), {"==EOCAnd=="}}),
         "ZevadOduda: readZevadOduda: Corrupted File Format: state name \"x\": used by two "
         "states"},
        {"chart name twice",
         join({{"==And=="}, seqBlock("A", {"x Atomic 0 0 0 0"}), {"======="},
               seqBlock("A", {"y Atomic 0 0 0 0"}), {"==EOCAnd=="}}),
         "ZevadOduda: readZevadOduda: Corrupted File Format: chart name \"A\": used by two "
         "sequential charts"},
    };
    for (const FileCase& c : cases) EXPECT_EQ(readFailure(c.lines), c.expected) << c.what;

    // Near misses stay valid, and a refined state bears the name of its
    // master's state and of its sub-chart.
    Lines good = join({{"==Dec=="}, seqBlock("A", {"allA Atomic 0 0 0 0", "state2 Atomic 0 0 0 0"}),
                       {"==by==", "state2"}, seqBlock("state2", {"x Atomic 0 0 0 0"}),
                       {"==EOCDec=="}});
    EXPECT_EQ(readFailure(good), "no failure");
}

TEST(ChartFileRead, RefusesWhatTheWriterWouldRefuse) {
    const std::string pre = "ZevadOduda: readZevadOduda: Corrupted File Format ";
    auto withStatus = [](const std::string& status) {
        // An empty default name is passed to seqBlock here, and the state list holds sA. The
        // expected failure text shows sA as the default line.
        return seqBlock("A", {"sA Atomic 0 0 0 0"}, {}, {}, "", status);
    };
    // The failure shows the block's lines run together.
    auto statusFailure = [&](const std::string& status) {
        // The read of a bad status fails at the top level, so the message is the block's lines run
        // together.
        return pre + "==Seq==AsA" + status +
               "==States==sA Atomic 0 0 0 0==Transitions====LocalVariables====EOCSeq==";
    };
    // Builds a Dec whose master M has states p and q, with one sub-chart per given name. Sub-chart
    // Sn gets the single state tn, so only a repeated refined name can make the file fail.
    auto dec = [](const Lines& refined) {
        Lines lines = join({{"==Dec=="}, seqBlock("M", {"p Atomic 0 0 0 0", "q Atomic 0 0 0 0"},
                                                  {}, {}, "p"),
                            {"==by=="}});
        int n = 0;
        for (const std::string& name : refined) {
            lines.push_back(name);
            Lines sub = seqBlock("S" + std::to_string(n), {"t" + std::to_string(n) + " Atomic 0 0 0 0"},
                                 {}, {}, "t" + std::to_string(n));
            lines.insert(lines.end(), sub.begin(), sub.end());
            ++n;
        }
        lines.push_back("==EOCDec==");
        return lines;
    };
    // A carriage return is refused anywhere in the signal list, at its end too. The message shows
    // it escaped as \r.
    const FileCase cases[] = {
        {"carriage return in the signal list",
         join({{"==Feedback=="}, seqBlock("A"), {"==signals==", "{a,\rb}", "==EOCFeedback=="}}),
         "ZevadOduda: readZevadOduda: Corrupted File Format: signal list \"{a,\\rb}\": holds a "
         "line break"},
        {"carriage return ending the signal list",
         join({{"==Feedback=="}, seqBlock("A"), {"==signals==", "{a}\r", "==EOCFeedback=="}}),
         "ZevadOduda: readZevadOduda: Corrupted File Format: signal list \"{a}\\r\": holds a "
         "line break"},
        {"refined state twice", dec({"p", "q", "p"}),
         "ZevadOduda: readSlaveZevadOduda: Corrupted File Format: state name \"p\": refined "
         "twice in one decomposition"},
        {"status in parentheses", withStatus("(Visible)"), statusFailure("(Visible)")},
        {"status with a blank after it", withStatus("Visible "), statusFailure("Visible ")},
        {"status in two parentheses", withStatus("((Invisible))"),
         statusFailure("((Invisible))")},
        {"type in parentheses", seqBlock("A", {"s (Atomic) 0 0 0 0"}),
         "ZevadOduda: parseState: Corrupted File Formats(Atomic)0000"},
        {"type in lower case", seqBlock("A", {"s decomposed 0 0 0 0"}),
         "ZevadOduda: parseState: Corrupted File Formatsdecomposed0000"},
    };
    // A status or state type must be one of the exact words. Parentheses, a trailing blank or
    // lower case fail the read.
    for (const FileCase& c : cases) EXPECT_EQ(readFailure(c.lines), c.expected) << c.what;

    // The exact words read, and so do refined states each named once, in
    // two decompositions alike.
    EXPECT_EQ(describe(read(withStatus("Invisible"))),
              describe(seq("A", {state("sA")}, {}, {}, WindowStatus::Invisible)));
    EXPECT_EQ(read(seqBlock("A", {"s Decomposed 0 0 0 0"})).asSeq()->states.at(0).stype,
              StateType::Decomposed);
    EXPECT_EQ(readFailure(dec({"p", "q"})), "no failure");
    // Duplicate refinements are judged within one decomposition: p refined once in each of two
    // Decs is accepted.
    EXPECT_EQ(readFailure(join({{"==And=="}, dec({"p"}), {"======="},
                                {"==Dec=="}, seqBlock("N", {"r Atomic 0 0 0 0"}, {}, {}, "r"),
                                {"==by==", "p"}, seqBlock("T"), {"==EOCDec==", "==EOCAnd=="}})),
              "no failure");
}

TEST(ChartFileRead, Latin1BytesReadAsTheirCharacters) {
    // A file written in Latin-1: "caf\xE9" is read as "café" and written
    // back in UTF-8.
    const std::string cafe = "caf\xC3\xA9";
    // Bytes that do not form valid UTF-8, such as \xE9 alone, are each read as a Latin-1 character
    // and stored in UTF-8. So "caf\xE9" becomes "caf\xC3\xA9" in every part of the block.
    Lines latin1 = seqBlock("Men\xFC", {"caf\xE9 Atomic 0 0 0 0", "x Atomic 0 0 0 0"},
                            {"caf\xE9 x \xE0%20la 1 RightofLn"}, {"n\xE9 = \xE9t\xE9"},
                            "caf\xE9");
    ZevadOduda tree = read(latin1);
    const SeqChart& s = *tree.asSeq();
    EXPECT_EQ(show(s.name), "Men\xC3\xBC");
    EXPECT_EQ(s.defstate.name, cafe);
    EXPECT_EQ(s.states.at(0).name, cafe);
    EXPECT_EQ(s.trans.at(0).fromstate.name, cafe);
    EXPECT_EQ(s.trans.at(0).com, "\xC3\xA0 la");
    EXPECT_EQ(s.lvars.at(0), (LocalVar{"n\xC3\xA9", "=", "\xC3\xA9t\xC3\xA9"}));
    Lines written = charts::showZevadOduda(editor(), tree);
    // The file written holds the same lines, with every name, label and variable now in UTF-8.
    EXPECT_EQ(written, seqBlock("Men\xC3\xBC", {cafe + " Atomic 0 0 0 0", "x Atomic 0 0 0 0"},
                                {cafe + " x \xC3\xA0%20la 1 RightofLn"},
                                {"n\xC3\xA9 = \xC3\xA9t\xC3\xA9"}, cafe));

    // A byte that breaks a sequence, in the lines after the block too.
    charts::ChartRead r = charts::readZevadOduda(
        editor(), join({seqBlock("A", {"a\xC3 Atomic 0 0 0 0"}, {}, {}, "a\xC3"), {"\xFF"}}));
    // A lead byte with no continuation, \xC3 here, is read on its own as a Latin-1 character,
    // giving \xC3\x83. The line after the block gets the same treatment in rest.
    EXPECT_EQ(r.chart.asSeq()->states.at(0).name, "a\xC3\x83");
    EXPECT_EQ(r.rest, Lines{"\xC3\xBF"});
    // A Latin-1 byte that is no letter keeps the name checks' judgement.
    EXPECT_EQ(readFailure(seqBlock("A", {"a\xD7 Atomic 0 0 0 0"}, {}, {}, "a\xD7")),
              "ZevadOduda: parseState: Corrupted File Format: state name \"a\\215\": Name contains "
              "invalid characters : \xC3\x97");

    // Valid UTF-8 reads byte for byte as before.
    const std::string names[] = {cafe, "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    // Two-, three- and four-byte UTF-8 sequences are kept byte for byte in labels and variable
    // values.
    for (const std::string& name : names) {
        Lines lines = seqBlock("A", {}, {"a b " + name + " 1 Top"}, {"v = " + name});
        ZevadOduda t = read(lines);
        EXPECT_EQ(t.asSeq()->trans.at(0).com, name);
        EXPECT_EQ(t.asSeq()->lvars.at(0).value, name);
    }
}

// The standard output of reading the lines, which must succeed.
std::string readOutput(const Lines& lines) {
    // Captures the read's standard output, where the collision notices go, and expects the read
    // itself to succeed.
    testing::internal::CaptureStdout();
    std::string failure = readFailure(lines);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failure, "no failure");
    return out;
}

TEST(ChartFileRead, NamesCollidingInTagsReadWithOneDebugLine) {
    // The reader prints one quoted debug line naming the first pair of names whose canvas tags
    // could collide, and still reads the file.
    const std::string pre = "\"Debug: ZevadOduda: readZevadOduda: the names ";
    const FileCase cases[] = {
        {"a state and its drag tag",
         seqBlock("A", {"Idle Atomic 0 0 0 0", "movewithIdle Atomic 0 0 0 0"}, {}, {}, "Idle"),
         pre + "Idle and movewithIdle collide in canvas tags\"\n"},
        {"lines to a state", seqBlock("A", {"day Atomic 0 0 0 0", "today Atomic 0 0 0 0"}),
         pre + "today and day collide in canvas tags\"\n"},
        {"a state and the chart around it", seqBlock("Main", {"inchartMain Atomic 0 0 0 0"}),
         pre + "inchartMain and Main collide in canvas tags\"\n"},
        {"parts of one And",
         join({{"==And=="}, seqBlock("A", {"x Atomic 0 0 0 0"}), {"======="},
               seqBlock("B", {"textx Atomic 0 0 0 0"}), {"==EOCAnd=="}}),
         pre + "x and textx collide in canvas tags\"\n"},
        {"the outline of a composite chart",
         join({{"==Feedback=="}, seqBlock("A", {"feedbackboxFeedbackCA Atomic 0 0 0 0"}),
               {"==signals==", "{s}", "==EOCFeedback=="}}),
         pre + "feedbackboxFeedbackCA and FeedbackCA collide in canvas tags\"\n"},
        {"two pairs give one line",
         seqBlock("A", {"a Atomic 0 0 0 0", "ovala Atomic 0 0 0 0", "b Atomic 0 0 0 0",
                        "textb Atomic 0 0 0 0"}, {}, {}, "a"),
         pre + "a and ovala collide in canvas tags\"\n"},
        // A sub-chart is drawn in a window of its own.
        {"different windows",
         join({{"==Dec=="}, seqBlock("M", {"m Atomic 0 0 0 0"}, {}, {}, "m"), {"==by==", "m"},
               seqBlock("S", {"movewithm Atomic 0 0 0 0"}, {}, {}, "movewithm"),
               {"==EOCDec=="}}),
         ""},
        {"a state named like its sub-chart",
         join({{"==Dec=="}, seqBlock("M", {"Run Atomic 0 0 0 0"}, {}, {}, "Run"), {"==by==", "Run"},
               seqBlock("Run", {"Busy Atomic 0 0 0 0"}, {}, {}, "Busy"), {"==EOCDec=="}}),
         ""},
        {"no collision", seqBlock("A", {"day Atomic 0 0 0 0", "Monday Atomic 0 0 0 0"}), ""},
    };
    for (const FileCase& c : cases) EXPECT_EQ(readOutput(c.lines), c.expected) << c.what;
    // The file reads into its tree all the same.
    testing::internal::CaptureStdout();
    // stdout is captured here only to keep the debug line out of the test output.
    ZevadOduda tree = read(cases[0].lines);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(describe(tree), describe(seq("A", {state("Idle"), state("movewithIdle")})));
}

// `levels` Feedback blocks around one sequential chart.
Lines nestedFeedback(size_t levels) {
    // Builds a file of `levels` Feedback openers, the block of chart A, then `levels` closers,
    // each made of ==signals==, a list and ==EOCFeedback==.
    Lines lines(levels, "==Feedback==");
    Lines inner = seqBlock("A");
    lines.insert(lines.end(), inner.begin(), inner.end());
    for (size_t i = 0; i < levels; ++i) {
        lines.push_back("==signals==");
        lines.push_back("{x}");
        lines.push_back("==EOCFeedback==");
    }
    return lines;
}

TEST(ChartFileRead, NestingIsCapped) {
    const std::string tooDeep =
        "ZevadOduda: readZevadOduda: Corrupted File Format: blocks nested deeper than 256 levels";
    // 256 levels: 255 Feedback blocks and the sequential chart inside.
    ZevadOduda tree = read(nestedFeedback(255));
    size_t depth = 1;
    // Follows inner links down from the top, counting each Feedback level plus the sequential
    // chart at the bottom.
    for (ZevadOduda t = tree; t.asFeedback(); t = t.asFeedback()->inner) ++depth;
    EXPECT_EQ(depth, 256u);
    EXPECT_EQ(readFailure(nestedFeedback(256)), tooDeep);
    EXPECT_EQ(readFailure(nestedFeedback(300)), tooDeep);
    // Far deeper, and never closed: still an orderly failure.
    EXPECT_EQ(readFailure(Lines(200000, "==And==")), tooDeep);
}

TEST(ChartFileRead, LongSectionsNeedNoDeepStack) {
    // A hundred thousand state and transition lines must read without failing. The test expects
    // these sections to be read without a stack frame per line.
    const size_t n = 100000;
    Lines states;
    states.reserve(n);
    for (size_t i = 0; i < n; ++i) states.push_back("s" + std::to_string(i) + " Atomic 0 0 1 1");
    Lines trans(n, "s0 s1 go 1 RightofLn");
    ZevadOduda tree = read(seqBlock("A", states, trans, {}, "s0"));
    ASSERT_NE(tree.asSeq(), nullptr);
    EXPECT_EQ(tree.asSeq()->states.size(), n);
    EXPECT_EQ(tree.asSeq()->states.back().name, "s" + std::to_string(n - 1));
    EXPECT_EQ(tree.asSeq()->trans.size(), n);

    // The same section running to the end of the file.
    Lines open = {"==Seq==", "A", "s0", "Visible", "==States=="};
    open.insert(open.end(), states.begin(), states.end());
    // A states section that runs to the end of the file fails with the readStates message and an
    // empty rest of lines.
    EXPECT_EQ(readFailure(open), "ZevadOduda: readStates: Corrupted File Format ");

    // And a long list of refined states.
    Lines dec = join({{"==Dec=="}, seqBlock("M", states, {}, {}, "s0"), {"==by=="}});
    // Twenty thousand refinements, each naming one of the master's states, with its own sub-chart
    // Cn and state tn so that no name repeats.
    for (size_t i = 0; i < 20000; ++i) {
        Lines sub = seqBlock("C" + std::to_string(i), {"t" + std::to_string(i) + " Atomic 0 0 0 0"},
                             {}, {}, "t" + std::to_string(i));
        dec.push_back("s" + std::to_string(i));
        dec.insert(dec.end(), sub.begin(), sub.end());
    }
    dec.push_back("==EOCDec==");
    tree = read(dec);
    ASSERT_NE(tree.asDec(), nullptr);
    EXPECT_EQ(tree.asDec()->decs.size(), 20000u);
    EXPECT_EQ(tree.asDec()->decs.back().first.name, "s19999");
}

// ---------------------------------------------------------------------------
// Writing (states not drawn: every box is 0 0 0 0)

TEST(ChartFileWrite, SequentialBlockLayout) {
    // A sequential block is written as marker, name, default state, status, then the states,
    // transitions and variables sections, each under its marker, then ==EOCSeq==. With no canvas,
    // every box is 0 0 0 0.
    ZevadOduda tree = seq("Main", {state("Idle"), state("Run", StateType::Decomposed)},
                          {transition("Idle", "Run", "a b/c", 1, Orientation::RightofLn)},
                          {LocalVar{"n", "=", "0"}, LocalVar{"m", "=", "x"}},
                          WindowStatus::Invisible);
    // The label's blanks are written as %20, and each variable as name = value.
    EXPECT_EQ(charts::showZevadOduda(editor(), tree),
              (Lines{"==Seq==", "Main", "Idle", "Invisible", "==States==",
                     "Idle Atomic 0 0 0 0", "Run Decomposed 0 0 0 0", "==Transitions==",
                     "Idle Run a%20b/c 1 RightofLn", "==LocalVariables==", "n = 0", "m = x",
                     "==EOCSeq=="}));
    // Empty sections keep their markers.
    EXPECT_EQ(charts::showZevadOduda(editor(), seq("A", {"s"})),
              (Lines{"==Seq==", "A", "s", "Visible", "==States==", "s Atomic 0 0 0 0",
                     "==Transitions==", "==LocalVariables==", "==EOCSeq=="}));
}

TEST(ChartFileWrite, NestedBlocksAreIndentedFourBlanksALevel) {
    // A Feedback chart around an And of two sequential charts.
    Lines lines = charts::showZevadOduda(
        editor(), feedbackOf(andOf(seq("A", {"a"}), seq("B", {"b"})), "{x,y}"));
    // Each nesting level adds four blanks. The parts of the And are two levels deep, so their
    // lines carry eight.
    const std::string e = "        ";  // eight blanks
    // The signal list is indented one level, but the ==signals== and ==EOCFeedback== markers sit
    // at the Feedback's own level.
    EXPECT_EQ(lines, (Lines{"==Feedback==", "    ==And==",
                            e + "==Seq==", e + "A", e + "a", e + "Visible", e + "==States==",
                            e + "a Atomic 0 0 0 0", e + "==Transitions==",
                            e + "==LocalVariables==", e + "==EOCSeq==", "    =======",
                            e + "==Seq==", e + "B", e + "b", e + "Visible", e + "==States==",
                            e + "b Atomic 0 0 0 0", e + "==Transitions==",
                            e + "==LocalVariables==", e + "==EOCSeq==", "    ==EOCAnd==",
                            "==signals==", "    {x,y}", "==EOCFeedback=="}));

    // A decomposition inside an And part: its sub-chart's block and refined
    // state's line at eight blanks, the Dec's own markers at four.
    lines = charts::showZevadOduda(
        editor(), andOf(Dec(seq("M", {"m"}), {{state("m"), seq("S", {"s"})}}), seq("B", {"b"})));
    // The And marker is at level zero, the Dec inside it at four blanks, and its master's block at
    // eight.
    Lines head(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(head, (Lines{"==And==", "    ==Dec==", e + "==Seq=="}));
    // After ==by==, the refined state name and its sub-chart's block are both at the level below
    // the Dec's markers.
    auto by = std::find(lines.begin(), lines.end(), "    ==by==");
    ASSERT_NE(by, lines.end());
    EXPECT_EQ(*(by + 1), e + "m");
    EXPECT_EQ(*(by + 2), e + "==Seq==");
    EXPECT_EQ(*(by + 3), e + "S");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    ==EOCDec=="), lines.end());
}

// The uid written depends on the side alone for the four loop sides: LeftofLp 10111, Top 10222,
// RightofLp 10333, Bottom 10000. Every other side keeps the transition's own uid, negative numbers
// included.
TEST(ChartFileWrite, LoopCodesAndOrientations) {
    struct Case {
        Orientation side;
        int uid;
        const char* line;
    } cases[] = {
        {Orientation::LeftofLp, 10000, "a a x 10111 LeftofLp"},
        {Orientation::Top, 3, "a a x 10222 Top"},
        {Orientation::RightofLp, 10000, "a a x 10333 RightofLp"},
        {Orientation::Bottom, 10222, "a a x 10000 Bottom"},
        {Orientation::LeftofLn, 4, "a a x 4 LeftofLn"},
        {Orientation::RightofLn, 2, "a a x 2 RightofLn"},
        {Orientation::None, -7, "a a x -7 None"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charts::showTransitionLine(transition("a", "a", "x", c.uid, c.side)), c.line);
    }
    // The code depends on the side alone: a line with a loop side gets one too.
    EXPECT_EQ(charts::showTransitionLine(transition("a", "b", "x", 1, Orientation::Bottom)),
              "a b x 10000 Bottom");
}

TEST(ChartFileWrite, NoChartToShow) {
    // A NoDec anywhere in the tree, even as one part of an And, fails the whole write.
    EXPECT_EQ(writeFailure(NoDec()), "ZevadOduda: showZevadOduda: No chart to show");
    EXPECT_EQ(writeFailure(andOf(seq("A", {"a"}), NoDec())),
              "ZevadOduda: showZevadOduda: No chart to show");
}

// The writer checks each part of the tree before anything is written. A composite chart is named
// in its messages by its kind and the names within it, as in "DecCM" for a Dec whose master is M.
TEST(ChartFileWrite, RefusesWhatCouldNotBeReadBack) {
    auto oneState = [](const std::string& chart, const std::string& st) {
        return seq(chart, {st});
    };
    auto withTrans = [](const std::string& label) {
        return seq("A", {state("a"), state("b")}, {transition("a", "b", label, 1)});
    };
    auto withVar = [](LocalVar v) { return seq("A", {state("a")}, {}, {std::move(v)}); };
    const std::string pre = "ZevadOduda: showZevadOduda: Chart ";
    struct Case {
        const char* what;
        ZevadOduda tree;
        std::string message;
    } cases[] = {
        {"state name with a blank", oneState("A", "a b"),
         pre + "\"A\", default state \"a b\": Name contains invalid characters :  "},
        {"state name with a tab", seq("A", {state("a"), state("b\tc")}),
         pre + "\"A\", state \"b\\tc\": Name contains invalid characters : \t"},
        {"reserved state name", seq("A", {state("a"), state("current")}),
         pre + "\"A\", state \"current\": Name is reserved"},
        {"chart name with a blank", oneState("A B", "a"),
         pre + "\"A B\", name: Name contains invalid characters :  "},
        {"empty label", withTrans(""),
         pre + "\"A\", transition from \"a\" to \"b\" labelled \"\": the label is empty"},
        {"label with a tab", withTrans("x\ty"),
         pre + "\"A\", transition from \"a\" to \"b\" labelled \"x\\ty\": the label holds a "
               "tab or a line break"},
        {"label with a line break", withTrans("x\ny"),
         pre + "\"A\", transition from \"a\" to \"b\" labelled \"x\\ny\": the label holds a "
               "tab or a line break"},
        {"transition end with a blank",
         seq("A", {state("a")}, {transition("a", "b c", "x", 1)}),
         pre + "\"A\", transition from \"a\" to \"b c\" labelled \"x\": a state name is empty "
               "or holds white space"},
        {"variable value with a blank", withVar(LocalVar{"n", "=", "1 2"}),
         pre + "\"A\", local variable \"n\": its name, \"=\" and value must each be one word"},
        {"empty variable name", withVar(LocalVar{"", "=", "1"}),
         pre + "\"A\", local variable \"\": its name, \"=\" and value must each be one word"},
        {"variable sign other than \"=\"", withVar(LocalVar{"n", ":=", "1"}),
         pre + "\"A\", local variable \"n\": its sign is not \"=\""},
        {"variable value with a comma", withVar(LocalVar{"n", "=", "1,2"}),
         pre + "\"A\", local variable \"n\": You must give values to all variables\nyou "
               "declare"},
        {"variable value with a sign", withVar(LocalVar{"n", "=", "1!"}),
         pre + "\"A\", local variable \"n\": Name cannot contain ! or ;"},
        {"variable name with a colon", withVar(LocalVar{"a:b", "=", "1"}),
         pre + "\"A\", local variable \"a:b\": it reads back as another declaration"},
        {"state name in two charts", andOf(oneState("A", "x"), oneState("B", "x")),
         pre + "\"B\", state \"x\": another state has the same name"},
        {"chart name twice", andOf(oneState("A", "x"), oneState("A", "y")),
         pre + "\"A\", name: another sequential chart has the same name"},
        {"reserved refined state",
         Dec(oneState("M", "m"), {{state("all"), oneState("S", "s")}}),
         pre + "\"DecCM\", refined state \"all\": Name is reserved"},
        {"line break in the signal list", feedbackOf(oneState("A", "a"), "{x,\ny}"),
         pre + "\"FeedbackCA\", signal list: holds a line break"},
        {"carriage return in the signal list", feedbackOf(oneState("A", "a"), "{x}\r"),
         pre + "\"FeedbackCA\", signal list: holds a line break"},
        {"refined state twice",
         Dec(seq("M", {state("m"), state("n")}), {{state("m"), oneState("S", "s")},
                                    {state("n"), oneState("T", "t")},
                                    {state("m"), oneState("U", "u")}}),
         pre + "\"DecCM\", refined state \"m\": refined twice in one decomposition"},
        {"master not sequential",
         Dec(andOf(oneState("A", "a"), oneState("B", "b")), {}),
         pre + "\"DecCAndCAB\", master chart: not a sequential chart"},
    };
    for (const Case& c : cases) EXPECT_EQ(writeFailure(c.tree), c.message) << c.what;

    // Nesting the reader would refuse.
    ZevadOduda deep = seq("A", {"a"});
    // 255 Feedback wraps around the sequential chart give the 256 levels the reader accepts. One
    // more is refused, and the message names the innermost chart, A.
    for (int i = 0; i < 255; ++i) deep = feedbackOf(deep, "{x}");
    EXPECT_EQ(writeFailure(deep), "no failure");
    deep = feedbackOf(deep, "{x}");
    EXPECT_EQ(writeFailure(deep), pre + "\"A\": blocks nested deeper than 256 levels");
}

TEST(ChartFileWrite, RoundTripKeepsShapeAndTexts) {
    // The labels include characters the file must carry as they are, such as slash, comma and
    // colon-equals, along with a literal %20.
    ZevadOduda sub = seq("Sub", {state("Busy"), state("Done")},
                         {transition("Busy", "Done", "x>3 / y:=1, go", 1, Orientation::LeftofLn),
                          transition("Done", "Busy", "back", 2, Orientation::RightofLn),
                          transition("Busy", "Done", "again %20", 3, Orientation::RightofLn)},
                         {LocalVar{"y", "=", "0"}}, WindowStatus::Invisible);
    ZevadOduda master =
        seq("Main", {state("Idle"), state("Run", StateType::Decomposed)},
            {transition("Idle", "Run", "go / stop", 1),
             transition("Run", "Run", "tick", 10222, Orientation::Top),
             transition("Idle", "Idle", "t", 10111, Orientation::LeftofLp),
             transition("Idle", "Idle", "u", 10333, Orientation::RightofLp),
             transition("Run", "Run", "v", 10000, Orientation::Bottom)},
            {LocalVar{"n", "=", "0"}, LocalVar{"m", "=", "free"}});
    ZevadOduda tree = feedbackOf(
        andOf(Dec(master, {{state("Run"), sub}}), feedbackOf(seq("Other", {"o"}), "{a}")),
        "{a,b}");

    Lines lines = charts::showZevadOduda(editor(), tree);
    // The writer indents nested blocks, so the lines are unindented before reading.
    charts::ChartRead r = charts::readZevadOduda(editor(), unindented(lines));
    EXPECT_TRUE(r.rest.empty());
    // The literal "%20" of a label reads back as a blank; everything else as written.
    std::string expected = describe(tree);
    // The label "again %20" is written as "again%20%20", since only the blank is encoded, and it
    // reads back as "again" plus two blanks. The 9 characters of "again %20" are replaced
    // accordingly.
    expected.replace(expected.find("again %20"), 9, "again  ");
    EXPECT_EQ(describe(r.chart), expected);
    // Written again, the tree read gives the same file.
    EXPECT_EQ(charts::showZevadOduda(editor(), r.chart), lines);
}

}  // namespace
