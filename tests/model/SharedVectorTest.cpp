// The chunked sequence the chart tree keeps its states and transitions in:
// every change gives what a std::vector would, copies stay apart, and a
// change leaves the chunks it does not touch shared.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/SharedVector.h"

namespace {

using qob::SharedVector;
using Seq = SharedVector<std::string>;

std::vector<std::string> valuesOf(const Seq& s) {
    std::vector<std::string> out;
    // Reads through the iterators only, so iteration is checked apart from indexing.
    for (const std::string& v : s) out.push_back(v);
    return out;
}

std::vector<std::string> numbers(size_t from, size_t to) {
    std::vector<std::string> out;
    // The range is half-open: numbers(0, 3) is v0, v1, v2.
    for (size_t i = from; i < to; ++i) out.push_back("v" + std::to_string(i));
    return out;
}

// Checks every way of reading the sequence against the vector.
void expectSame(const Seq& s, const std::vector<std::string>& v, const std::string& what) {
    // ASSERT stops on a size mismatch, before the index loop below can run past either end.
    ASSERT_EQ(s.size(), v.size()) << what;
    EXPECT_EQ(s.empty(), v.empty()) << what;
    EXPECT_EQ(valuesOf(s), v) << what;
    for (size_t i = 0; i < v.size(); ++i) {
        ASSERT_EQ(s[i], v[i]) << what << " at " << i;
        // Checks iterator arithmetic from begin, not only indexing.
        ASSERT_EQ(*(s.begin() + static_cast<std::ptrdiff_t>(i)), v[i]) << what << " at " << i;
    }
    EXPECT_EQ(s.end() - s.begin(), static_cast<std::ptrdiff_t>(v.size())) << what;
    EXPECT_TRUE(s == v) << what;
    EXPECT_EQ(s.toVector(), v) << what;
    if (!v.empty()) {
        EXPECT_EQ(s.front(), v.front()) << what;
        EXPECT_EQ(s.back(), v.back()) << what;
    }
}

TEST(SharedVector, EveryChangeGivesWhatAVectorGives) {
    struct Case {
        const char* what;
        size_t size;
        // Each change gets the sequence and a std::vector holding the same values, and must apply
        // the same edit to both.
        std::function<void(Seq&, std::vector<std::string>&)> change;
    };
    const std::vector<Case> cases = {
        {"push onto an empty one", 0,
         [](Seq& s, std::vector<std::string>& v) {
             for (const std::string& x : numbers(0, 100)) {
                 s.push_back(x);
                 v.push_back(x);
             }
         }},
        {"set across chunks", 100,
         [](Seq& s, std::vector<std::string>& v) {
             // The indices lie on both sides of 32, just below 64, and at both ends of the 100
             // values.
             for (size_t i : {size_t(0), size_t(31), size_t(32), size_t(63), size_t(99)}) {
                 s.set(i, "set" + std::to_string(i));
                 v[i] = "set" + std::to_string(i);
             }
         }},
        {"edit in place", 70,
         [](Seq& s, std::vector<std::string>& v) {
             // edit returns a reference that is written in place; the copy taken before must not
             // see the "!".
             s.edit(40) += "!";
             v[40] += "!";
         }},
        {"erase first, middle and last, down to empty", 33,
         [](Seq& s, std::vector<std::string>& v) {
             // Each erase shifts later values down, so 15 and 30 are counted after the earlier
             // erases. The loop below then keeps erasing the middle value until nothing is left.
             for (size_t i : {size_t(0), size_t(15), size_t(30)}) {
                 s.erase(i);
                 v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
             }
             while (!v.empty()) {
                 s.erase(v.size() / 2);
                 v.erase(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2));
             }
         }},
        {"a whole chunk erased, then pushed onto", 64,
         [](Seq& s, std::vector<std::string>& v) {
             // Erasing at index 32 thirty-two times removes v32 to v63, leaving 32 values before
             // the push.
             for (int k = 0; k < 32; ++k) {
                 s.erase(32);
                 v.erase(v.begin() + 32);
             }
             s.push_back("after");
             v.push_back("after");
         }},
        {"keepIf", 90,
         [](Seq& s, std::vector<std::string>& v) {
             // This drops every value ending in '3': v3, v13, …, v83, nine in all, leaving 81 of
             // the 90.
             auto keep = [](const std::string& x) { return x.back() != '3'; };
             s.keepIf(keep);
             std::vector<std::string> kept;
             for (const std::string& x : v) {
                 if (keep(x)) kept.push_back(x);
             }
             v = kept;
         }},
        {"append a range and another sequence", 40,
         [](Seq& s, std::vector<std::string>& v) {
             const std::vector<std::string> more = numbers(100, 150);
             s.append(more.begin(), more.end());
             v.insert(v.end(), more.begin(), more.end());
             // The result is 40 + 50 + 70 + 1 = 161 values, ending in "end".
             const Seq other(numbers(200, 270));
             s.append(other);
             for (const std::string& x : other) v.push_back(x);
             s.push_back("end");
             v.push_back("end");
         }},
        {"clear, then push", 50,
         [](Seq& s, std::vector<std::string>& v) {
             s.clear();
             v.clear();
             s.push_back("x");
             v.push_back("x");
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> v = numbers(0, c.size);
        Seq s(v);
        // The copy is taken before the change, so the second check below shows the two share
        // nothing a change can reach.
        const Seq before = s;
        c.change(s, v);
        expectSame(s, v, c.what);
        // The copy taken before the change is untouched by it.
        expectSame(before, numbers(0, c.size), std::string(c.what) + " (the earlier copy)");
    }
}

// Random edits, copies and in-place writes go to random copies, each mirrored by a std::vector.
// The seed is fixed, so every run makes the same 3,000 steps.
TEST(SharedVector, RandomChangesOfCopiesStayApart) {
    std::mt19937 random(7);
    std::vector<Seq> copies{Seq(numbers(0, 200))};
    std::vector<std::vector<std::string>> expected{numbers(0, 200)};
    for (int step = 0; step < 3000; ++step) {
        const size_t k = random() % copies.size();
        Seq& s = copies[k];
        std::vector<std::string>& v = expected[k];
        const std::string value = "r" + std::to_string(step);
        switch (random() % 5) {
            case 0:
                // A new copy starts out sharing everything with s. The vector beside it is copied
                // alongside so the two stay paired by index.
                copies.push_back(s);
                expected.push_back(v);
                break;
            case 1:
                s.push_back(value);
                v.push_back(value);
                break;
            case 2:
                if (!v.empty()) {
                    const size_t i = random() % v.size();
                    s.set(i, value);
                    v[i] = value;
                }
                break;
            case 3:
                if (!v.empty()) {
                    const size_t i = random() % v.size();
                    s.erase(i);
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            case 4:
                if (!v.empty()) {
                    const size_t i = random() % v.size();
                    s.edit(i) = value;
                    v[i] = value;
                }
                break;
        }
        // At most 12 copies are kept; the oldest is dropped together with its vector.
        if (copies.size() > 12) {
            copies.erase(copies.begin());
            expected.erase(expected.begin());
        }
    }
    for (size_t k = 0; k < copies.size(); ++k) {
        expectSame(copies[k], expected[k], "copy " + std::to_string(k));
    }
}

TEST(SharedVector, EqualityComparesValuesWhateverTheChunks) {
    const Seq a(numbers(0, 100));
    Seq b;
    // b is built one push at a time, while a is built from a whole vector in one step.
    for (const std::string& x : numbers(0, 100)) b.push_back(x);
    Seq c = a;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    c.set(99, "other");
    EXPECT_FALSE(a == c);
    // Setting the old value back makes the sequences equal again.
    c.set(99, "v99");
    EXPECT_TRUE(a == c);
    c.push_back("v100");
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(Seq() == std::vector<std::string>());
    // at checks its bound: with 100 values, 99 is the last valid index.
    EXPECT_THROW(a.at(100), std::out_of_range);
    EXPECT_EQ(a.at(99), "v99");
}

}  // namespace
