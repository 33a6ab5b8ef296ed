/*
 * Tests for checkName on state names and checkFileName on chart file names, plus the
 * name-character rule and the helpers that rename offending names. checkName applies its rules in
 * a fixed order and reports the first that fails, ending with words and id-like forms a name may
 * not take. checkFileName only lists the characters that are not letters or digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/Parse.h"
#include "tests/checks/Expected.h"

namespace qob::checks {
namespace {

using namespace expected;

// An empty message means the name is accepted.
struct Case {
    std::string name;
    std::string message;
};

TEST(CheckName, FirstRuleThatAppliesGivesTheMessage) {
    // Empty gives noName and digits alone give digitsOnly, but digits with a blank go to the
    // character scan. As a!b c and a b!c show, a ! before a blank gives bang, while one after it
    // is listed with the blank.
    const std::vector<Case> cases = {
        {"", noName},
        {"42", digitsOnly},
        {"1 2", invalidName + " "},
        {"Idle2", ""},
        {"2Idle", ""},
        {"a!b c", bang},
        {"a b!c", invalidName + " !"},
        {"my state.x", invalidName + " ."},
        {"1!", bang},
        {"a;", bang},
        {"a{b", curly},
        {"}a{", curly},
        // Braces that the brace rule accepts are still not name characters.
        {"a{b}", invalidName + "{}"},
        // The brace rule comes before the character scan.
        {"!{", curly},
        {"a-b_c-", invalidName + "-_-"},
        {"a\tb", invalidName + "\t"},
        {"Caf" + eAcute, ""},
        {"a" + times + "b", invalidName + times},
        {"a" + divide, invalidName + divide},
        {"a" + euro, invalidName + euro},
        // A byte that is not valid UTF-8 counts as the Latin-1 character of
        // its value: 0xE9 is a letter, 0xD7 is not and is listed as given.
        {"a\xE9", ""},
        {"a\xD7", invalidName + "\xD7"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkName(c.name), c.message) << c.name;
}

TEST(CheckName, RefusesNamesThatACanvasReadsAsAnotherTagOrAnId) {
    // Matching is exact and case-sensitive: 0x or 0X must be followed only by hex digits, at least
    // one, and qobitem only by digits.
    const std::vector<std::string> refused = {
        "all", "current", "state", "newstate", "chart", "transition", "looptransition",
        "includerect", "chartoutline", "chartlabel", "feedbackbox", "feedbacktext",
        // Taken as item ids.
        "0x1A", "0X1a", "0xff", "0x0",
        // The identifying tags of the Tk layer.
        "qobitem1", "qobitem0042",
    };
    for (const std::string& name : refused) EXPECT_EQ(checkName(name), reserved) << name;
}

TEST(CheckName, NearMissesOfReservedNamesStayValid) {
    // Case changes, extra characters before or after, and 0x forms without hex digits or with a
    // non-hex character all pass.
    const std::vector<std::string> accepted = {
        "allA", "All", "ALL", "state2", "States", "current1", "xchart", "Transition",
        "0x", "0xg", "0x1g", "x0x1", "00x1", "0b1", "qobitem", "qobitemA", "qobitem1a", "Qobitem1",
    };
    for (const std::string& name : accepted) EXPECT_EQ(checkName(name), "") << name;
}

TEST(CheckName, OtherRulesComeBeforeTheReservedNames) {
    // A reserved word with a !, a blank or a brace gets that rule's message, not reserved.
    EXPECT_EQ(checkName("all!"), bang);
    EXPECT_EQ(checkName("state x"), invalidName + " ");
    EXPECT_EQ(checkName("{all"), curly);
}

TEST(CheckFileName, ReportsEveryCharacterThatIsNotANameCharacter) {
    // No digits-only, bang, brace or reserved rule applies here: 42 and all pass, and a;b only
    // lists the semicolon.
    const std::vector<Case> cases = {
        {"", noName},
        {"42", ""},
        {"a;b", invalidName + ";"},
        {"a!b", invalidName + "!"},
        {"a{b", invalidName + "{"},
        {"a{b}", invalidName + "{}"},
        {"my chart.1", invalidName + " ."},
        {eAcute + "t" + eAcute, ""},
        {"x" + times, invalidName + times},
        {"all", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFileName(c.name), c.message) << c.name;
}

TEST(NameCharacters, LettersAndDigitsOnly) {
    // ASCII letters and digits and the Latin-1 letters pass; U+00D7 and U+00F7 inside that range,
    // the no-break space and anything past Latin-1 fail.
    for (char32_t c : {U'a', U'Z', U'0', U'9', U'\u00C0', U'\u00D6', U'\u00D8', U'\u00F6',
                       U'\u00F8', U'\u00FF'}) {
        EXPECT_TRUE(isValName(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : {U' ', U'_', U'-', U'.', U'{', U'!', U'\u00D7', U'\u00F7', U'\u00BF',
                       U'\u0100', U'\u00A0'}) {
        EXPECT_FALSE(isValName(c)) << static_cast<unsigned>(c);
    }
    // stripString keeps every non-name character in order, and isVal holds when there is none, as
    // for empty text.
    EXPECT_EQ(stripString("a b!c b"), " ! ");
    EXPECT_TRUE(isVal(""));
    EXPECT_FALSE(isVal("a b"));
}

TEST(ReplaceStates, ReplacesNamesWithOtherCharactersByNumberedNames) {
    // Names of letters and digits only stay as they are. Each other name gets the prefix, St or
    // Sig, and a counter that starts at the given number and counts up in list order; stateHash
    // pairs each original name with its result.
    const Texts names = {"A", "b c", "D", "e-f"};
    EXPECT_EQ(replaceStates(names, "P", 1), (Texts{"A", "PSt1", "D", "PSt2"}));
    EXPECT_EQ(replaceSigs(names, "P", 7), (Texts{"A", "PSig7", "D", "PSig8"}));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(stateHash(names, "P", 1),
              (Pairs{{"A", "A"}, {"b c", "PSt1"}, {"D", "D"}, {"e-f", "PSt2"}}));
}

}  // namespace
}  // namespace qob::checks
