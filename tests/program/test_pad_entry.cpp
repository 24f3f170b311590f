#include <gtest/gtest.h>

#include "program/pad_entry.h"

using namespace plovix::program;

namespace {

/// The entry after the presses, from a pad opened on `opened`.
std::string keys(const std::string& opened, const std::vector<std::string>& presses) {
    PadEntry entry{opened, false};
    for (const std::string& k : presses)
        entry = press_key(entry, k);
    return entry.text;
}

}  // namespace

TEST(PadEntry, KeysBuildTheEntry) {
    struct Case {
        std::vector<std::string> presses;
        const char* entry;
    };
    for (const Case& c : {
             Case{{"1", "2", "3", "4"}, "234"}, Case{{"-", "1", "2", "3", "4"}, "-234"},
             Case{{"0", "0", "7"}, "007"}, Case{{"5", "+", "1", "2", "3", "4"}, "5+234"},
             Case{{"5", "×", "-", "1"}, "5×-1"}, Case{{"5", "×", "-", "+"}, "5+"},
             Case{{"5", "-", "×"}, "5×"}, Case{{"5", "+", "-"}, "5+"},
             Case{{"+", "÷"}, "50"},  // operators wait for the first digit
             Case{{"-", "+"}, "-"},   // an entry never begins with an operator
             Case{{" C "}, "0"}, Case{{" C ", "7"}, "7"},
             Case{{"D", "E"}, "D"},                           // a variable is a whole operand
             Case{{"D", "×", "E"}, "D×E"}, Case{{""}, "50"},  // the empty key does nothing
         }) {
        EXPECT_EQ(keys("50", c.presses), c.entry) << c.entry;
    }
}

TEST(PadEntry, ClearTakesAwayOnePartAtATime) {
    struct Case {
        std::vector<std::string> presses;
        const char* entry;
    };
    for (const Case& c : {Case{{}, "A>0"}, Case{{" C "}, "A>"}, Case{{" C ", "5"}, "5"},
                          Case{{" C ", " C "}, "A"}, Case{{" C ", " C ", " C "}, "0"},
                          Case{{"5", "=", "1", ">"}, "5=1"}}) {  // a full condition keeps its operator
        EXPECT_EQ(keys("A>0", c.presses), c.entry) << c.entry;
    }
}

TEST(PadEntry, OkStoresOneOperandOrThreeParts) {
    using Value = std::pair<std::vector<std::string>, std::string>;
    EXPECT_EQ(pad_value("007"), (Value{{"007"}, "007"}));
    EXPECT_EQ(pad_value("5×-1"), (Value{{"5", "×", "-1"}, "5×-1"}));
    EXPECT_EQ(pad_value("5+"), (Value{{"5"}, "5"}));
    EXPECT_EQ(pad_value("5×-"), (Value{{"5"}, "5"}));
    EXPECT_EQ(pad_value("-"), (Value{{"-"}, "-"}));
    EXPECT_EQ(pad_value("A<10"), (Value{{"A", "<", "10"}, "A<10"}));
}
