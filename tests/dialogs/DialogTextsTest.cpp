// The text cleaners of the dialogs' OK actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogTexts.h"

namespace qob::dialogs {
namespace {

struct Case {
    std::string in;
    std::string out;
};

TEST(DialogTexts, BlanksAndUnderscoresSwapOneCharacterAtATime) {
    const std::vector<Case> toUnderscores = {
        {"", ""}, {"a b", "a_b"}, {" a  b ", "_a__b_"}, {"a\tb\nc", "a\tb\nc"}, {"a_b", "a_b"},
    };
    for (const Case& c : toUnderscores) EXPECT_EQ(blanksToUnderscores(c.in), c.out) << c.in;
    const std::vector<Case> toBlanks = {
        {"", ""}, {"my_var", "my var"}, {"__a_", "  a "}, {"a\t_\n", "a\t \n"}, {"a b", "a b"},
    };
    for (const Case& c : toBlanks) EXPECT_EQ(underscoresToBlanks(c.in), c.out) << c.in;
    // A text that held "_" comes back with blanks there.
    EXPECT_EQ(underscoresToBlanks(blanksToUnderscores("x_1 y")), "x 1 y");
}

TEST(DialogTexts, TabsAndRedundantLineBreaksGo) {
    const std::vector<Case> cases = {
        {"", ""},
        {"a\tb", "ab"},
        {"a\n\nb", "a\nb"},
        {"a\n\tb", "ab"},
        {"a\nb", "a\nb"},
        {"a\n", "a"},
        {"a\t", "a"},
        {"\n\n\n", ""},
        {"\t\t", ""},
        {"a\r\nb ", "a\r\nb "},
        // Only the character's own successor in the given text counts: the
        // break before a tab goes with it, the tab leaves "\nb" behind.
        {"a\n\t\nb", "a\nb"},
        {"\ta/b\n", "a/b"},
        // Bytes of multi-byte characters are never tabs or breaks.
        {"\xC3\xA9\t\n", "\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(stripTabsNewlines(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qob::dialogs
