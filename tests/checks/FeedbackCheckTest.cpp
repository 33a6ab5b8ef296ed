/*
 * Runs checkFeedback over feedback texts and compares each result with an exact message from
 * Expected.h, where an empty message means the text is accepted; stripFs and valFs are probed
 * directly as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

TEST(CheckFeedback, BracesFirstThenCharactersWithBlanksAllowedBesideCommas) {
    struct Case {
        std::string text, message;
    };
    // A brace error wins over bad characters, so "{a;b" gives curly alone; otherwise the offending
    // characters are reported in order, so "a,b;c!" ends in ";!". The bytes of eAcute pass, while
    // those of times are reported.
    const std::vector<Case> cases = {
        {"", ""},
        {"a,b", ""},
        {"{a,b}", ""},
        {"a, b", ""},
        {"{ a , b }", ""},
        {"x{y}", ""},
        {"\xC3\xA9,b", ""},
        {"a b", invalidName + " "},
        {"a;b", invalidName + ";"},
        {"a,b;c!", invalidName + ";!"},
        {"x-y", invalidName + "-"},
        {"a b,c;d e", invalidName + ";"},
        {"a,\tb", invalidName + "\t"},
        {"a\tb", invalidName + "\t"},
        {"a\xC3\x97", invalidName + "\xC3\x97"},
        {"{a,b", curly},
        {"a}", curly},
        {"}a{", curly},
        {"{a}{b}", curly},
        {"{a;b", curly},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFeedback(c.text), c.message) << c.text;
    // From "a;b c" stripFs keeps only the rejected characters, in order: the semicolon, then the
    // blank.
    EXPECT_EQ(stripFs("a;b c"), "; ");
    EXPECT_TRUE(valFs(U','));
    EXPECT_FALSE(valFs(U' '));
}

}  // namespace
}  // namespace qob::checks
