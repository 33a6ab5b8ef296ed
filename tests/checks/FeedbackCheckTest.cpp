#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"

namespace qob::checks {
namespace {

const std::string invalid = "Name contains invalid characters : ";
const std::string curly = "Error in use of {}, could be missing { or } ";

TEST(CheckFeedback, BracesFirstThenCharactersWithBlanksAllowedBesideCommas) {
    struct Case {
        std::string text, message;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"a,b", ""},
        {"{a,b}", ""},
        {"a, b", ""},
        {"{ a , b }", ""},
        {"x{y}", ""},
        {"\xC3\xA9,b", ""},
        {"a b", invalid + " "},
        {"a;b", invalid + ";"},
        {"a,b;c!", invalid + ";!"},
        {"x-y", invalid + "-"},
        {"a b,c;d e", invalid + ";"},
        {"a,\tb", invalid + "\t"},
        {"a\tb", invalid + "\t"},
        {"a\xC3\x97", invalid + "\xC3\x97"},
        {"{a,b", curly},
        {"a}", curly},
        {"}a{", curly},
        {"{a}{b}", curly},
        {"{a;b", curly},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFeedback(c.text), c.message) << c.text;
    EXPECT_EQ(stripFs("a;b c"), "; ");
    EXPECT_TRUE(valFs(U','));
    EXPECT_FALSE(valFs(U' '));
}

}  // namespace
}  // namespace qob::checks
