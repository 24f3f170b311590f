#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "program/pen_store.h"

using namespace plovix;

TEST(PenStore, KeysRoundToTwoPlacesFromTheExactValueTiesToEven) {
    struct Case {
        double value;
        std::int64_t hundredths;
    };
    for (const Case& c :
         {Case{0.125, 12}, Case{0.375, 38}, Case{2.675, 267}, Case{-0.125, -12}, Case{400, 40000},
          Case{249.99999999999997, 25000}, Case{1.005, 100}, Case{-7.5e-05, 0}}) {
        EXPECT_EQ(round_hundredths(c.value), c.hundredths) << c.value;
    }
    PenStore store;
    EXPECT_TRUE(store.add(PenStore::key(0.125, 1, 2, 3), "blue"));
    EXPECT_FALSE(store.add(PenStore::key(0.12, 1, 2, 3), "red"));
    EXPECT_EQ(store.entry(0).numbers, (std::array<double, 4>{0.12, 1, 2, 3}));
    store.put(PenStore::key(0.12, 1, 2, 3), "red");
    EXPECT_EQ(store.entry(0).value, "red");

    // Beyond what 64 bits of hundredths hold, keys stop at the ends of the range.
    EXPECT_EQ(round_hundredths(1e300), INT64_MAX);
    EXPECT_EQ(round_hundredths(-1e300), INT64_MIN + 1);
    EXPECT_EQ(round_hundredths(std::nan("")), 0);
    EXPECT_EQ(round_hundredths(kMaxCoordinate), 100 * static_cast<std::int64_t>(kMaxCoordinate));
}

TEST(PenStore, MarksFarOffTheStageAreKeptOnceInTheirOrder) {
    PenStore store;
    const double far = 3e7, farther = kMaxCoordinate;  // beyond 32 bits of hundredths
    EXPECT_TRUE(store.add(PenStore::key(far, 0, far, 10), "red"));
    EXPECT_TRUE(store.add(PenStore::key(1, 2, 3, 4), "blue"));
    EXPECT_TRUE(store.add(PenStore::key(0, 0, farther, -farther), "green"));
    EXPECT_FALSE(store.add(PenStore::key(far, 0, far, 10), "blue"));
    EXPECT_TRUE(store.contains(PenStore::key(0, 0, farther, -farther)));
    ASSERT_EQ(store.size(), 3u);
    EXPECT_EQ(store.entry(0).numbers, (std::array<double, 4>{far, 0, far, 10}));
    EXPECT_EQ(store.entry(1).value, "blue");
    EXPECT_EQ(store.entry(2).numbers, (std::array<double, 4>{0, 0, farther, -farther}));
    store.put(PenStore::key(far, 0, far, 10), "blue");
    EXPECT_EQ(store.entry(0).value, "blue");
}

TEST(PenStore, AFilesKeysStayExactAndMeetARunsKeyOnlyWhenEqual) {
    PenStore store;
    // As a file gives them: kept to the last bit, -0.0 included, so a save writes them again.
    for (const PenStore::Key& key : {PenStore::Key{600.004, 500, 610, 500}, PenStore::Key{-0.0, 1e-9, 3e7, 5},
                                     PenStore::Key{600, 500, 610, 500}, PenStore::Key{-0.0, 5, 7, 5}})
        store.put(key, "blue");
    ASSERT_EQ(store.size(), 4u);
    EXPECT_EQ(store.entry(0).numbers, (PenStore::Key{600.004, 500, 610, 500}));
    EXPECT_TRUE(std::signbit(store.entry(1).numbers[0]));
    EXPECT_EQ(store.entry(1).numbers[1], 1e-9);
    // A run's key (600, 500, 610, 500) is the third, not the first: all four must be equal.
    EXPECT_FALSE(store.add(PenStore::key(600.001, 500, 610, 500), "red"));
    EXPECT_TRUE(store.add(PenStore::key(600.006, 500, 610, 500), "red")) << "600.01 is a key of its own";
    EXPECT_FALSE(store.add(PenStore::key(0, 5, 7, 5), "red")) << "0.0 and -0.0 are one number";
}

TEST(PenStore, AnyCountOfColoursKeepsEveryColour) {
    PenStore store;
    auto colour = [](int i) {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", i * 197);
        return std::string(text);
    };
    for (int i = 0; i < 70000; ++i)
        store.put({double(i), 0, double(i), 1}, colour(i));
    ASSERT_EQ(store.size(), 70000u);
    int wrong = 0;
    for (int i = 0; i < 70000; ++i)
        wrong += store.entry(static_cast<std::size_t>(i)).value != colour(i);
    EXPECT_EQ(wrong, 0);
}

TEST(PenStore, KeysCraftedToCollideCostAProbeOrTwoEach) {
    // Marks whose last number is ±2^e differ only in the top bits of that double: an unkeyed
    // hash that mixes each number in turn put every one of them in the same slot, and each
    // new mark walked all those before it.
    PenStore store;
    std::size_t marks = 0;
    for (int e = -1022; e <= 43; ++e)
        for (double sign : {1.0, -1.0}) {
            store.put({0, 0, 0, sign * std::ldexp(1.0, e)}, "red");
            ++marks;
        }
    ASSERT_EQ(store.size(), marks);
    EXPECT_LT(store.probes(), 10 * marks)
        << "a walk of the whole table for each mark costs " << marks * marks / 2;
}

TEST(PenStore, MarksPutAllAtOnceAreStoredAsPutOneByOne) {
    // Opening a file puts its marks all at once: the same records in the same order, a key
    // drawn again keeping its first place and taking its last colour, whatever the count.
    for (const std::size_t count : {std::size_t{100}, std::size_t{20000}}) {
        for (const bool repeats : {false, true}) {
            SCOPED_TRACE(std::to_string(count) + (repeats ? " with repeats" : ""));
            std::vector<project::PenMark> marks;
            for (std::size_t i = 0; i < count; ++i) {
                const double x = static_cast<double>(i % 700) + 0.25, y = static_cast<double>(i / 700);
                marks.push_back({{x, y, x + 1, y + 600.004}, i % 3 ? "blue" : "*red"});
                if (repeats && i % 7 == 3) marks.push_back({marks[i / 2].numbers, "green"});
            }
            if (repeats) marks.push_back({{-0.0, 0, 0, 0}, "red"}), marks.push_back({{0.0, 0, 0, 0}, "blue"});
            PenStore one_by_one, all_at_once;
            for (const auto& mark : marks)
                one_by_one.put(mark.numbers, mark.value);
            all_at_once.put_all(marks);
            ASSERT_EQ(all_at_once.size(), one_by_one.size());
            for (std::size_t i = 0; i < one_by_one.size(); ++i) {
                ASSERT_EQ(all_at_once.entry(i).numbers, one_by_one.entry(i).numbers) << i;
                ASSERT_EQ(all_at_once.entry(i).value, one_by_one.entry(i).value) << i;
            }
            for (const auto& mark : marks)
                ASSERT_TRUE(all_at_once.contains(mark.numbers));
            EXPECT_FALSE(all_at_once.contains({1e9, 0, 0, 0}));
            // The store goes on as any other.
            EXPECT_TRUE(all_at_once.add({5e8, 1, 2, 3}, "red"));
            EXPECT_FALSE(all_at_once.add({5e8, 1, 2, 3}, "red"));
            EXPECT_LT(all_at_once.probes(), 10 * marks.size());
        }
    }
}
