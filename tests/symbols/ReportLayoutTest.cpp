// Where the report window puts its texts, without Tk: the blocks in their
// cells as Tk's grid puts labels, what part of the whole a screen shows,
// and the lines and pieces of lines that become canvas items.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "symbols/ReportLayout.h"

namespace qobtest {
namespace {

using namespace qob::symbols;

// Each block 10 high; the error and hint blocks 5 high.
ReportLayout layOut(const std::array<int, 6>& widths, int errors, int hints, int background) {
    std::array<BlockSize, 6> columns;
    for (size_t i = 0; i < widths.size(); ++i) columns[i] = {widths[i], 10};
    return layOutReport(columns, {errors, 5}, {hints, 5}, {background, 20});
}

// The left edges of the six column cells, from the blocks centred in them.
std::vector<int> columnLefts(const ReportLayout& layout, const std::array<int, 6>& widths,
                             const std::vector<int>& cells) {
    std::vector<int> lefts;
    for (size_t i = 0; i < 6; ++i)
        lefts.push_back(layout.columns[i].x - (cells[i] - widths[i]) / 2);
    return lefts;
}

TEST(ReportLayout, CellsAsTkGridGivesThem) {
    // The cell widths are those Tk's grid gave frames of these sizes placed
    // as the report places its labels.
    const std::array<int, 6> widths{20, 14, 30, 40, 50, 60};
    struct Case {
        const char* what;
        int errors, hints, background;
        std::vector<int> cells;
    };
    const std::vector<Case> cases{
        {"the background's lack shared by all", 10, 10, 603, {84, 79, 95, 105, 115, 125}},
        {"an error block that still fits", 150, 200, 604, {85, 79, 95, 105, 115, 125}},
        {"a wide error block widens its columns alone", 300, 10, 604, {153, 147, 61, 71, 81, 91}},
        {"blocks wider than the background", 10, 10, 100, {20, 14, 30, 40, 50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportLayout layout = layOut(widths, c.errors, c.hints, c.background);
        std::vector<int> lefts{0};
        for (int cell : c.cells) lefts.push_back(lefts.back() + cell);
        EXPECT_EQ(columnLefts(layout, widths, c.cells),
                  std::vector<int>(lefts.begin(), lefts.end() - 1));
        EXPECT_EQ(layout.whole.width, lefts.back());
        EXPECT_EQ(layout.errors.x, (c.cells[0] + c.cells[1] - c.errors) / 2);
        EXPECT_EQ(layout.hints.x, lefts[3] + (c.cells[3] + c.cells[4] - c.hints) / 2);
    }
}

TEST(ReportLayout, ErrorAndHintBlocksNeverWidenTheTable) {
    // A block that would make the table wider than its columns and the
    // background make it widens no column: it starts where its first
    // column's block starts and runs past them. Hints that such errors
    // would run into go to the row below them.
    const std::array<int, 6> widths{20, 14, 30, 40, 50, 60};
    struct Case {
        const char* what;
        int errors, hints, background;
        std::vector<int> cells;
        int errorsX, hintsX;
        bool hintsBelow;
        int wholeWidth;
    };
    const std::vector<int> shared{85, 79, 95, 105, 115, 125};
    const std::vector<int> own(widths.begin(), widths.end());
    const std::vector<Case> cases{
        {"errors that would widen the table", 500, 10, 604, shared, 32, 364, true, 604},
        {"no lack of the background", 233, 10, 64, own, 0, 104, true, 233},
        {"errors that end where the hints start", 104, 10, 0, own, 0, 104, false, 214},
        {"errors that reach the hints", 105, 10, 0, own, 0, 104, true, 214},
        {"hints that would widen the table", 10, 500, 604, shared, 77, 291, false, 791},
        {"both would widen it", 1000, 500, 604, shared, 32, 291, true, 1032},
        {"errors that fit, then hints that would widen it", 300, 260, 604,
         {153, 147, 61, 71, 81, 91}, 0, 376, false, 636},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportLayout layout = layOut(widths, c.errors, c.hints, c.background);
        std::vector<int> lefts{0};
        for (int cell : c.cells) lefts.push_back(lefts.back() + cell);
        EXPECT_EQ(columnLefts(layout, widths, c.cells),
                  std::vector<int>(lefts.begin(), lefts.end() - 1));
        EXPECT_EQ(layout.errors.x, c.errorsX);
        EXPECT_EQ(layout.hints.x, c.hintsX);
        if (c.hintsBelow) {
            EXPECT_GE(layout.hints.y, layout.errors.y + 5);
        } else {
            EXPECT_EQ(layout.hints.y, layout.errors.y);
        }
        EXPECT_EQ(layout.whole.width, c.wholeWidth);
        EXPECT_GE(layout.whole.height, std::max(layout.errors.y, layout.hints.y) + 5);
    }
}

TEST(ReportLayout, RowsUnderTheBackground) {
    // Rows 0 (columns, 10 high) and 4 (errors and hints, 5 high) among
    // eight that share the background's lack of 5, the last ones first.
    const ReportLayout layout = layOut({1, 1, 1, 1, 1, 1}, 1, 1, 0);
    EXPECT_EQ(layout.whole.height, 20);
    EXPECT_EQ(layout.columns[0].y, 0);
    EXPECT_EQ(layout.errors.y, 11);
    EXPECT_EQ(layout.hints.y, 11);
    // Taller blocks than the background: no lack.
    std::array<BlockSize, 6> tall;
    tall.fill({1, 5000});
    const ReportLayout high = layOutReport(tall, {1, 300}, {1, 7}, {604, 404});
    EXPECT_EQ(high.whole.height, 5300);
    EXPECT_EQ(high.errors.y, 5000);
    EXPECT_EQ(high.hints.y, 5000 + (300 - 7) / 2);
}

TEST(ReportLayout, ViewportAndScrollBars) {
    struct Case {
        BlockSize area;
        BlockSize visible;
        bool vertical, horizontal;
    };
    // Room 1000 by 800; a vertical bar 13 wide, a horizontal one 13 high.
    const std::vector<Case> cases{
        {{600, 400}, {600, 400}, false, false},
        {{1000, 800}, {1000, 800}, false, false},
        {{600, 5000}, {600, 800}, true, false},
        {{995, 5000}, {987, 787}, true, true},  // the vertical bar leaves too little width
        {{5000, 400}, {1000, 400}, false, true},
        {{5000, 795}, {987, 787}, true, true},  // the horizontal bar leaves too little height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.width) + "x" + std::to_string(c.area.height));
        const Viewport view = fitViewport(c.area, {1000, 800}, 13, 13);
        EXPECT_EQ(view.visible.width, c.visible.width);
        EXPECT_EQ(view.visible.height, c.visible.height);
        EXPECT_EQ(view.vertical, c.vertical);
        EXPECT_EQ(view.horizontal, c.horizontal);
    }
}

TEST(ReportLayout, LinesAndPieces) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(textLines(""), Lines{""});
    EXPECT_EQ(textLines("a"), Lines{"a"});
    EXPECT_EQ(textLines("Name\nx\n"), (Lines{"Name", "x", ""}));
    EXPECT_EQ(textLines("a\n\n b "), (Lines{"a", "", " b "}));

    EXPECT_EQ(linePieces("", 2), Lines{""});
    EXPECT_EQ(linePieces("ab", 2), Lines{"ab"});
    EXPECT_EQ(linePieces("abcde", 2), (Lines{"ab", "cd", "e"}));
    // Characters of several bytes stay whole; a stray byte is a character.
    EXPECT_EQ(linePieces("\xC3\xA9\xC3\xA9\xE2\x82\xAC\xFFz", 2),
              (Lines{"\xC3\xA9\xC3\xA9", "\xE2\x82\xAC\xFF", "z"}));
}

TEST(ReportLayout, PiecesKeepACharacterWithItsMarks) {
    using Lines = std::vector<std::string>;
    auto utf8 = [](const std::u32string& codes) { return base::encodeUtf8(codes); };
    auto pieces = [&](const std::vector<std::u32string>& parts) {
        Lines out;
        for (const std::u32string& part : parts) out.push_back(utf8(part));
        return out;
    };
    const std::u32string a199(199, U'a');
    struct Case {
        const char* what;
        std::u32string line;
        size_t maxChars;
        std::vector<std::u32string> expected;
    };
    const std::vector<Case> cases{
        {"a mark after the last letter that fits", a199 + U"e\u0301", 200, {a199, U"e\u0301"}},
        {"a mark at a cut", U"abe\u0301cd", 3, {U"ab", U"e\u0301c", U"d"}},
        {"two marks", U"abe\u0301\u0323cd", 3, {U"ab", U"e\u0301\u0323", U"cd"}},
        {"a mark before the cut", U"ae\u0301bcd", 3, {U"ae\u0301", U"bcd"}},
        {"first of the diacritics", U"abc\u0300d", 3, {U"ab", U"c\u0300d"}},
        {"last of the diacritics", U"abc\u036Fd", 3, {U"ab", U"c\u036Fd"}},
        {"a modifier letter before them is no mark", U"abc\u02FFd", 3, {U"abc", U"\u02FFd"}},
        {"a Greek letter after them is no mark", U"abc\u0370d", 3, {U"abc", U"\u0370d"}},
        {"extended diacritics", U"abc\u1AB0\u1AFFd", 3, {U"ab", U"c\u1AB0\u1AFF", U"d"}},
        {"diacritics supplement", U"abc\u1DC0\u1DFFd", 3, {U"ab", U"c\u1DC0\u1DFF", U"d"}},
        {"marks for symbols", U"abc\u20D0\u20FFd", 3, {U"ab", U"c\u20D0\u20FF", U"d"}},
        {"half marks", U"abc\uFE20\uFE2Fd", 3, {U"ab", U"c\uFE20\uFE2F", U"d"}},
        {"a mark of a script", U"ab\u0915\u093Fc", 3, {U"ab", U"\u0915\u093Fc"}},
        {"variation selectors", U"ab\u2764\uFE0Fc\U000E0100", 3,
         {U"ab", U"\u2764\uFE0F", U"c\U000E0100"}},
        {"a skin-tone modifier", U"ab\U0001F44D\U0001F3FBc", 3,
         {U"ab", U"\U0001F44D\U0001F3FBc"}},
        {"characters joined by a joiner", U"ab\U0001F469\u200D\U0001F467c", 3,
         {U"ab", U"\U0001F469\u200D\U0001F467", U"c"}},
        // A joined emoji between two letters stays one piece wherever the
        // cut would fall in it, also right after a joiner, before the
        // emoji that the joiner binds (which is itself no mark).
        {"a cut after the second joiner", U"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", 5,
         {U"a", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", U"b"}},
        {"a cut after the first joiner", U"abc\U0001F468\u200D\U0001F469\u200D\U0001F467d", 5,
         {U"abc", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", U"d"}},
        {"a joiner at the end", U"abc\u200D", 3, {U"ab", U"c\u200D"}},
        {"a non-joiner", U"abc\u200Cd", 3, {U"ab", U"c\u200Cd"}},
        {"a character with more marks than a piece holds", U"a\u0301\u0302\u0303\u0304b", 3,
         {U"a\u0301\u0302", U"\u0303\u0304b"}},
        {"a line that starts with a mark", U"\u0301abcd", 3, {U"\u0301ab", U"cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linePieces(utf8(c.line), c.maxChars), pieces(c.expected));
    }
    // A stray continuation byte stays with the character before it; the
    // first byte of a mark's sequence without the rest is no mark.
    EXPECT_EQ(linePieces("abc\xCC\x81" "d\x80" "e", 3), (Lines{"ab", "c\xCC\x81" "d\x80", "e"}));
    EXPECT_EQ(linePieces("ab\xCC" "e", 2), (Lines{"ab", "\xCC" "e"}));
}

}  // namespace
}  // namespace qobtest
