// Ordered sets: construction, the merging operations, subset, equality and
// the order of sets, also for elements whose equality is coarser than
// identity (which element a result keeps is then visible).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Set.h"

namespace {

using qob::Set;

// makeSet sorts the list and drops repetitions.
Set<int> ints(std::vector<int> xs) { return qob::makeSet(std::move(xs)); }

// Ordered and compared by key alone; the tag tells equal elements apart.
struct Keyed {
    int key;
    char tag;
    bool operator<(const Keyed& o) const { return key < o.key; }
    bool operator==(const Keyed& o) const { return key == o.key; }
};

// Reads the tags in set order, so the result shows both which of several equal elements survived
// and where it sits.
std::string tags(const Set<Keyed>& s) {
    std::string out;
    for (const Keyed& k : s.elements()) out += k.tag;
    return out;
}

TEST(SetBuild, MakeSetSortsAndDropsRepetitions) {
    Set<int> s = ints({3, 1, 3, 2});
    EXPECT_EQ(qob::setToList(s), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(qob::card(s), 3u);
    // Here choose gives 1, the smallest element.
    EXPECT_EQ(qob::choose(s), 1);
    EXPECT_EQ(qob::card(qob::empty<int>()), 0u);
    EXPECT_EQ(qob::setToList(qob::sing(4)), (std::vector<int>{4}));
}

TEST(SetBuild, OfEqualElementsTheLastStays) {
    Set<Keyed> s = qob::makeSet(std::vector<Keyed>{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}});
    // Keys run 2,1,2,1,2. The last element with key 1 is 'd' and the last with key 2 is 'e', and
    // they sort by key, giving "de".
    EXPECT_EQ(tags(s), "de");
    // mapSet: images that coincide count once, the last one kept.
    Set<Keyed> mapped =
        qob::mapSet([](int x) { return Keyed{x / 2, static_cast<char>('0' + x)}; }, ints({1, 2, 3}));
    // 1 maps to key 0 tag '1', while 2 and 3 both map to key 1. The later image, tag '3', is kept,
    // giving "13".
    EXPECT_EQ(tags(mapped), "13");
    // The images 2 and 1 differ, so both stay. On the next line every element maps to 0, so one is
    // left.
    EXPECT_EQ(qob::card(qob::mapSet([](int x) { return x > 1 ? 1 : 2; }, ints({1, 2}))), 2u);
    EXPECT_EQ(qob::card(qob::mapSet([](int) { return 0; }, ints({1, 2}))), 1u);
}

TEST(SetMerge, UnionInterDifWithEmpty) {
    Set<int> a = ints({1, 3, 5});
    Set<int> none = qob::empty<int>();
    // The empty set leaves union and difference unchanged and makes intersection empty.
    EXPECT_EQ(qob::unionSet(a, none), a);
    EXPECT_EQ(qob::unionSet(none, a), a);
    EXPECT_EQ(qob::inter(a, none), none);
    EXPECT_EQ(qob::dif(a, none), a);
    EXPECT_EQ(qob::dif(none, a), none);
}

TEST(SetMerge, TableOfCases) {
    struct Case {
        // Each row gives a, b, then the expected union, intersection and difference a minus b.
        std::vector<int> a, b, uni, in, di;
    };
    std::vector<Case> cases{
        {{1, 3, 5}, {2, 3, 4}, {1, 2, 3, 4, 5}, {3}, {1, 5}},
        {{1, 2}, {3, 4}, {1, 2, 3, 4}, {}, {1, 2}},
        {{3, 4}, {1, 2}, {1, 2, 3, 4}, {}, {3, 4}},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {}},
        {{2}, {1, 2, 3}, {1, 2, 3}, {2}, {}},
    };
    for (const Case& c : cases) {
        Set<int> a = ints(c.a), b = ints(c.b);
        EXPECT_EQ(qob::setToList(qob::unionSet(a, b)), c.uni);
        EXPECT_EQ(qob::setToList(qob::inter(a, b)), c.in);
        EXPECT_EQ(qob::setToList(qob::dif(a, b)), c.di);
        // diff and dif give the same set in every row.
        EXPECT_EQ(qob::diff(a, b), qob::dif(a, b));
    }
}

TEST(SetMerge, EqualElementsAreTakenFromTheFirstSet) {
    Set<Keyed> a = qob::makeSet(std::vector<Keyed>{{1, 'a'}, {2, 'b'}});
    Set<Keyed> b = qob::makeSet(std::vector<Keyed>{{2, 'X'}, {3, 'Y'}});
    EXPECT_EQ(tags(qob::unionSet(a, b)), "abY");
    // Here key 1 can only come from a ('a'), key 2 from the first argument b ('X') and key 3 from
    // b ('Y'), giving "aXY".
    EXPECT_EQ(tags(qob::unionSet(b, a)), "aXY");
    EXPECT_EQ(tags(qob::inter(a, b)), "b");
    EXPECT_EQ(tags(qob::inter(b, a)), "X");
    EXPECT_EQ(tags(qob::dif(a, b)), "a");
    // Membership and set equality see keys only.
    EXPECT_TRUE(qob::memSet(a, Keyed{2, 'z'}));
    // The two intersections hold tags 'b' and 'X', yet eqSet finds them equal.
    EXPECT_TRUE(qob::eqSet(qob::inter(a, b), qob::inter(b, a)));
    EXPECT_TRUE(qob::subSet(qob::makeSet(std::vector<Keyed>{{2, 'q'}}), a));
}

TEST(SetQueries, MembershipAndSubset) {
    Set<int> s = ints({1, 3, 5});
    EXPECT_FALSE(qob::memSet(s, 2));
    EXPECT_TRUE(qob::memSet(s, 5));
    EXPECT_FALSE(qob::memSet(s, 6));
    EXPECT_FALSE(qob::memSet(qob::empty<int>(), 0));

    struct Case {
        std::vector<int> a, b;
        bool sub;
    };
    std::vector<Case> cases{
        {{}, {}, true},         {{}, {1, 2}, true},         {{1}, {}, false},
        {{1, 3}, {1, 2, 3}, true}, {{1, 4}, {1, 2, 3}, false}, {{0, 1}, {1, 2}, false},
        {{1, 2, 3}, {1, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qob::subSet(ints(c.a), ints(c.b)), c.sub);
    }
}

TEST(SetQueries, FilterFoldShow) {
    Set<int> s = ints({4, 1, 3, 2});
    EXPECT_EQ(qob::setToList(qob::filterSet([](int x) { return x % 2 == 0; }, s)),
              (std::vector<int>{2, 4}));
    std::vector<int> folded = qob::foldSet(
        [](int x, std::vector<int> acc) {
            // The fold is a right fold over ascending order, so 4 is inserted first and 1 last,
            // which leaves the list ascending.
            acc.insert(acc.begin(), x);
            return acc;
        },
        std::vector<int>{}, s);
    EXPECT_EQ(folded, (std::vector<int>{1, 2, 3, 4}));
    // A right fold: 1 - (2 - (3 - (4 - 0))).
    EXPECT_EQ(qob::foldSet([](int x, int acc) { return x - acc; }, 0, s), -2);
    auto decimal = [](int x) { return std::to_string(x); };
    // Each element is written followed by a blank, so the text ends in a blank, and the empty set
    // gives "".
    EXPECT_EQ(qob::showSet(decimal, ints({1, 2})), "1 2 ");
    EXPECT_EQ(qob::showSet(decimal, qob::empty<int>()), "");
}

TEST(SetOrder, BySizeThenByElements) {
    Set<int> five = ints({5}), oneTwo = ints({1, 2}), oneThree = ints({1, 3}),
             twoThree = ints({2, 3}), none = qob::empty<int>();
    // Sets order by size first, so {5} precedes {1,2}. Sets of equal size compare element by
    // element in ascending order: {1,2} < {1,3} < {2,3}.
    EXPECT_TRUE(five < oneTwo);
    EXPECT_TRUE(oneTwo < oneThree);
    EXPECT_TRUE(oneThree < twoThree);
    EXPECT_TRUE(twoThree > oneThree);
    EXPECT_TRUE(oneThree <= oneThree);
    EXPECT_TRUE(oneThree >= oneThree);
    EXPECT_FALSE(oneThree < oneThree);
    EXPECT_TRUE(oneThree == ints({3, 1}));
    EXPECT_TRUE(oneThree != oneTwo);
    EXPECT_EQ(qob::compare(oneThree, ints({1, 3})), 0);
    // compare gives -1, 0 or 1.
    EXPECT_EQ(qob::compare(five, oneTwo), -1);
    EXPECT_EQ(qob::compare(oneTwo, five), 1);
    EXPECT_TRUE(none <= none);
    EXPECT_TRUE(none < five);
    EXPECT_FALSE(five <= none);
    EXPECT_EQ(qob::min(twoThree, oneThree), oneThree);
    EXPECT_EQ(qob::max(oneThree, twoThree), twoThree);
}

TEST(SetOrder, EqualSetsOfDistinctElementsMinGivesFirstMaxSecond) {
    Set<Keyed> a = qob::makeSet(std::vector<Keyed>{{1, 'a'}});
    Set<Keyed> b = qob::makeSet(std::vector<Keyed>{{1, 'b'}});
    // The sets are equal by key. min then returns the first argument and max the second, as the
    // tags show.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(tags(qob::min(a, b)), "a");
    EXPECT_EQ(tags(qob::max(a, b)), "b");
}

}  // namespace
