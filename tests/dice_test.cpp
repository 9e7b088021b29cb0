// Our distribution functions: ranges, edges, evenness, and numbers that stay put.
#include <gtest/gtest.h>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>
#include "platform/dice.h"

namespace {

// Hands out the words it was given, in order, then repeats the last one.
struct Words {
    std::vector<uint64_t> w;
    size_t i = 0;
    uint64_t operator()() { return w[std::min(i++, w.size() - 1)]; }
};

}  // namespace

TEST(Dice, UnitStaysBelowOneForTheLargestWord) {
    // 2^64 - 1 divided by 2^64 rounds to exactly 1.0 in a double.
    Words top{{UINT64_MAX}};
    double u = dice::unit(top);
    EXPECT_LT(u, 1.0);
    EXPECT_GT(u, 0.999999);
    Words zero{{0}};
    EXPECT_EQ(dice::unit(zero), 0.0);
    Words top2{{UINT64_MAX}};
    EXPECT_LT(dice::uniform_real(top2, 0.0, 288.0), 288.0);
}

TEST(Dice, RealsAndIntegersStayInTheirRanges) {
    struct Case { double a, b; };
    const Case reals[] = {{0, 1}, {-40, 40}, {0.92, 1.08}, {-70, -20}, {56, 232}};
    std::mt19937_64 g(7);
    for (const Case& c : reals)
        for (int i = 0; i < 20000; ++i) {
            double v = dice::uniform_real(g, c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    struct ICase { int64_t a, b; };
    const ICase ints[] = {{0, 0}, {2, 4}, {-3, 3}, {0, 9}, {INT64_MIN, INT64_MIN + 2}, {INT64_MAX - 1, INT64_MAX}};
    for (const ICase& c : ints) {
        bool lo = false, hi = false;
        for (int i = 0; i < 5000; ++i) {
            int64_t v = dice::uniform_int(g, c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            lo |= v == c.a;
            hi |= v == c.b;
        }
        EXPECT_TRUE(lo && hi) << c.a << ".." << c.b << " never reached an end";
    }
}

TEST(Dice, EmptyAndReversedRangesGiveTheirStart) {
    std::mt19937_64 g(1);
    EXPECT_EQ(dice::uniform_int(g, 5, 4), 5);
    EXPECT_EQ(dice::uniform_int(g, 5, 5), 5);
    EXPECT_EQ(dice::below(g, 0), 0u);
    // The whole 64-bit range is one raw word.
    std::mt19937_64 a(3), b(3);
    EXPECT_EQ(dice::uniform_int(a, INT64_MIN, INT64_MAX), int64_t(b()));
}

TEST(Dice, IndicesAreEven) {
    std::mt19937_64 g(99);
    std::array<int, 6> count{};
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++count[dice::pick(g, count.size())];
    for (int c : count) EXPECT_NEAR(c, n / 6, n / 6 / 20);  // within 5 %
    int hits = 0;
    for (int i = 0; i < n; ++i) hits += dice::chance(g, 0.34);
    EXPECT_NEAR(hits, 0.34 * n, 0.02 * n);
}

TEST(Dice, HugeRangesRedrawTheUnevenRemainder) {
    // n = 3 * 2^62: a quarter of all words fall in the uneven part and must be drawn again,
    // else the lowest third would come up too often.
    const uint64_t n = 3ull << 62;
    std::mt19937_64 g(5);
    std::array<int, 3> third{};
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        uint64_t v = dice::below(g, n);
        ASSERT_LT(v, n);
        ++third[v / (1ull << 62)];
    }
    for (int c : third) EXPECT_NEAR(c, draws / 3, draws / 3 / 20);
    // The first word lands in the uneven part (low part below the threshold): the second is used.
    Words w{{0, UINT64_MAX}};
    EXPECT_EQ(dice::below(w, n), n - 1);
    EXPECT_EQ(w.i, 2u);
}

TEST(Dice, TheSameSeedDrawsTheSameNumbersInEveryBuild) {
    // Pinned once from this implementation: a change here changes every seeded run.
    std::mt19937_64 g(2024);
    std::vector<int64_t> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(dice::uniform_int(g, 0, 99));
    std::vector<int64_t> scaled;
    for (int i = 0; i < 4; ++i) scaled.push_back(int64_t(dice::uniform_real(g, 0, 1e6)));
    EXPECT_EQ(ints, (std::vector<int64_t>{61, 79, 26, 33, 0, 14, 93, 56}));
    EXPECT_EQ(scaled, (std::vector<int64_t>{233465, 534230, 567094, 602660}));
}

#ifdef __GLIBCXX__
TEST(Dice, DesktopRunsKeepTheNumbersTheyHadBefore) {
    // On the desktop's C++ library our functions draw what its distributions drew, so
    // seeded desktop runs (and the tests that pin them) are unchanged.
    std::mt19937_64 ours(11), theirs(11);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(dice::uniform_real(ours, -12, 12), std::uniform_real_distribution<double>(-12, 12)(theirs));
        ASSERT_EQ(dice::uniform_int(ours, 2, 4), std::uniform_int_distribution<int>(2, 4)(theirs));
        ASSERT_EQ(dice::pick(ours, 7), std::uniform_int_distribution<size_t>(0, 6)(theirs));
    }
    const uint64_t n = 3ull << 62;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(dice::below(ours, n), std::uniform_int_distribution<uint64_t>(0, n - 1)(theirs));
}
#endif
