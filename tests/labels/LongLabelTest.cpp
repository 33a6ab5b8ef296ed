// Labels nest to the right without bound (a.b.c..., long signal sets and
// assignment lists, sums inside sums). Parsing, printing, querying, copying
// and destroying their trees must not recurse once per term: every case runs
// on a thread with a stack far too small for 10,000 nested calls.
#include "labels/ComParse.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>

namespace qob::labels {
namespace {

constexpr int kTerms = 10000;
// 128 * 1024 is 131,072 bytes, about 13 bytes per term at kTerms, so a parser, printer, copier or
// destructor that spent one stack frame per term would overflow it.
constexpr std::size_t kSmallStack = 128 * 1024;

// Runs work on a new thread whose stack is only kSmallStack bytes and waits for it to finish. The
// lambda captures nothing, so it converts to the plain function pointer pthread_create needs. The
// work is passed by address, which holds only because pthread_join waits before work goes out of
// scope. An ASSERT failing in here returns from onSmallStack alone, while one inside work returns
// from work alone.
void onSmallStack(std::function<void()> work) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, kSmallStack), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &work), 0);
    // The join must come before returning, since the thread still reads work through its address
    // until it ends.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// first, then (kTerms - 1) times separator and term, then last.
std::string repeat(const std::string& first, const std::string& separator, const std::string& term,
                   const std::string& last = "") {
    // For example, repeat("a", ".", "a") gives "a.a.….a" with 10,000 a's and 9,999 dots, and
    // repeat("/{s", ",", "s", "}") gives "/{s,s,…,s}".
    std::string text = first;
    for (int i = 1; i < kTerms; ++i) text += separator + term;
    return text + last;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one past each match, so overlapping matches count: count("aaa", "aa") is
    // 2.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(LongLabels, GuardOfTenThousandTerms) {
    onSmallStack([] {
        std::string label = repeat("a", ".", "a");
        E<Comd> parsed = runParse(label);
        ASSERT_TRUE(parsed.isOk());
        // Each of the 10,000 a's is one signal.
        EXPECT_EQ(getSigFromCom(parsed).size(), static_cast<std::size_t>(kTerms));
        EXPECT_TRUE(getVarAndValFromCom(parsed).empty());
        std::string tree = showComd(parsed.value());
        // Ten thousand terms are joined by 9,999 binary Andg nodes, one fewer than the terms.
        EXPECT_EQ(count(tree, "Andg("), static_cast<std::size_t>(kTerms - 1));
        // rfind from position 0 is a prefix test, and the prefix shows the chain nesting to the
        // right: the first signal, then straight into the next Andg.
        EXPECT_EQ(tree.rfind("Inonly(Andg(SignalExpr(PosSig \"a\"), Andg(", 0), 0u);

        // Copying and then overwriting parsed runs both the copy and the destruction of the long
        // tree on the small stack, and the copy must keep its own last signal afterwards.
        E<Comd> copy = parsed;
        parsed = runParse("b");
        EXPECT_EQ(getSigFromCom(copy).back(), "\"a\"");

        // The trailing "/b/c" makes the long label fail, so the failing path runs on the small
        // stack too.
        EXPECT_FALSE(runParse(label + "/b/c").isOk());
    });
}

TEST(LongLabels, GuardOfTenThousandComparisons) {
    onSmallStack([] {
        // The guard reads "x=1+-(y<2)+-(y<2)…", with 10,000 comparisons in all.
        E<Comd> parsed = runParse(repeat("x=1", "+", "-(y<2)"));
        ASSERT_TRUE(parsed.isOk());
        EXPECT_EQ(getVarAndValFromCom(parsed).size(), static_cast<std::size_t>(kTerms));
        EXPECT_EQ(getValueFromCom(parsed).size(), static_cast<std::size_t>(kTerms));
        EXPECT_EQ(getInputVarAndValFromCom(parsed).size(), static_cast<std::size_t>(kTerms));
        EXPECT_FALSE(hasVarTestOnInput(parsed));
    });
}

TEST(LongLabels, LongSignalSetAndAssignmentList) {
    onSmallStack([] {
        // The label is "/{s,s,…,s}": one set of 10,000 signals, held together by 9,999 CList
        // nodes.
        E<Comd> signals = runParse(repeat("/{s", ",", "s", "}"));
        ASSERT_TRUE(signals.isOk());
        EXPECT_EQ(getSigFromCom(signals).size(), static_cast<std::size_t>(kTerms));
        EXPECT_EQ(count(showComd(signals.value()), "CList("), static_cast<std::size_t>(kTerms - 1));

        // The assignment list is "/v:=1,v:=(w*2),…", with 10,000 assignments.
        E<Comd> assigns = runParse(repeat("/v:=1", ",", "v:=(w*2)"));
        ASSERT_TRUE(assigns.isOk());
        EXPECT_EQ(getVarAndValFromCom(assigns).size(), static_cast<std::size_t>(kTerms));
        // The value comes back printed with blanks around the operator and inside its parentheses,
        // as "(w * 2)".
        EXPECT_EQ(getOutputVarAssignsFromCom(assigns).back(), std::make_pair(std::string("v"), std::string("(w * 2)")));
        EXPECT_EQ(count(showComd(assigns.value()), "MVAssign("), static_cast<std::size_t>(kTerms - 1));
    });
}

TEST(LongLabels, SumNestedTenThousandDeep) {
    onSmallStack([] {
        std::string label = "x=";
        // With kTerms at 2 this builds "x=(a+(a+b))": each level opens one parenthesis here and
        // closes it below.
        for (int i = 0; i < kTerms; ++i) label += "(a+";
        label += "b";
        label += std::string(kTerms, ')');
        E<Comd> parsed = runParse(label);
        ASSERT_TRUE(parsed.isOk());
        std::vector<std::string> atoms = getValueFromCom(parsed);
        ASSERT_EQ(atoms.size(), static_cast<std::size_t>(2 * kTerms + 1));
        // The atom list starts with the innermost "b" and ends with an "a".
        EXPECT_EQ(atoms.front(), "\"b\"");
        EXPECT_EQ(atoms.back(), "\"a\"");
        std::string rendered = getInputVarAndValFromCom(parsed).at(0).second;
        // The rendered value keeps exactly one pair of parentheses per nesting level.
        EXPECT_EQ(std::count(rendered.begin(), rendered.end(), '('), kTerms);
        EXPECT_EQ(std::count(rendered.begin(), rendered.end(), ')'), kTerms);
        // Each "+" gives one VPlus node, 10,000 in all.
        EXPECT_EQ(count(showComd(parsed.value()), "VPlus("), static_cast<std::size_t>(kTerms));
    });
}

}  // namespace
}  // namespace qob::labels
