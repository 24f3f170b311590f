/*
 * Checks the tables of texts, fonts, settings and commands against fixed values and against each
 * other, so that a key or row added in one place but not in another is noticed. The language is a
 * state of the whole process: switch_language changes what MSG, NAME and the fonts in CFG answer,
 * while MSGNAME and TILENAME are asked by language and hold both at once. The command tests go
 * from names to commands to rows and back. The last tests cover the site's address, which an
 * environment variable can replace.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <set>

#include "commands/commands.h"
#include "common/constants.h"

using namespace plovix;

namespace {

// Leaves the process in English whatever a test did.
struct VocabularyTest : ::testing::Test {
    // Runs even when a fatal assertion has ended the test early, so a failure between two switches
    // doesn't carry Japanese into the next test.
    void TearDown() override { vocab::switch_language("en"); }
};

}  // namespace

TEST_F(VocabularyTest, BothLanguagesHaveTheSameMessageKeysInTheSameOrder) {
    const auto& en = vocab::MSGNAME().at("en").entries();
    const auto& jp = vocab::MSGNAME().at("jp").entries();
    // The loop indexes both lists with one counter, so unequal lengths have to end the test here.
    ASSERT_EQ(en.size(), jp.size());
    for (std::size_t i = 0; i < en.size(); ++i) {
        EXPECT_EQ(en[i].first, jp[i].first) << i;
        EXPECT_FALSE(en[i].second.empty() || jp[i].second.empty()) << en[i].first;
    }
    // The first version's come first, in their order ("exportDrawing" joined them, the help's
    // web address left when the help came with the program).
    ASSERT_GE(en.size(), 47u);
    EXPECT_EQ(en.front().first, "web");
    // Index 46 is the 47th entry, the last one that the size check above guarantees.
    EXPECT_EQ(en[46].first, "english");
}

TEST_F(VocabularyTest, TextsKeepTheirBlanks) {
    // The blank at the end belongs to the text. An entry that was trimmed while editing the tables
    // fails here.
    EXPECT_EQ(vocab::MSGNAME().at("en").at("turtleErr2"), "Please put turtle on the stage. ");
    EXPECT_EQ(vocab::MSGNAME().at("jp").at("japanese"), "日本語  ");
    EXPECT_EQ(vocab::MSGNAME().at("en").at("english"), "English  ");
    EXPECT_EQ(vocab::TILENAME.at("jp").at("move").first, "すすむ ");
    // A caption is a pair of the word and the unit that goes with the option.
    EXPECT_EQ(vocab::TILENAME.at("jp").at("repeat"), (vocab::Caption{"くりかえし ", "回"}));
    EXPECT_EQ(vocab::CFG.str("space_pen"), "  ");
    EXPECT_EQ(vocab::CFG.str("space_stamp"), " ");
    EXPECT_EQ(vocab::MSGNAME().at("en").at("moduleErr2"),
              "This module is in use.\nPlease remove the \"call module\" first.");
}

TEST_F(VocabularyTest, StartsInEnglishAndASwitchToJapaneseAndBackRestoresIt) {
    const std::map<std::string, Font> start = {
        {"tilefont", {"Verdana", 10}},   {"tileNumfont", {"Trebuchet MS", 11}}, {"menufont", {"Verdana", 8}},
        {"modulefont", {"Verdana", 12}}, {"numfont", {"Trebuchet MS", 14}},
    };
    // Compares just the fonts named in the map, and names the key that differs.
    auto fonts_are = [](const std::map<std::string, Font>& expected) {
        for (const auto& [key, font] : expected)
            EXPECT_EQ(vocab::CFG.font(key), font) << key;
    };
    fonts_are(start);
    EXPECT_EQ(vocab::current_language(), "en");
    EXPECT_EQ(vocab::MSG("save"), "Save");

    vocab::switch_language("jp");
    EXPECT_EQ(vocab::MSG("save"), "保存");
    EXPECT_EQ(vocab::NAME("call"), (vocab::Caption{"モジュール", "をつかう"}));
    // Japanese changes the family of the three Verdana fonts. All sizes and the two Trebuchet MS
    // fonts stay as they were.
    fonts_are({{"tilefont", {"Meiryo", 10}},
               {"tileNumfont", {"Trebuchet MS", 11}},
               {"menufont", {"Meiryo", 8}},
               {"modulefont", {"Meiryo", 12}},
               {"numfont", {"Trebuchet MS", 14}}});

    vocab::switch_language("en");
    fonts_are(start);
    EXPECT_EQ(vocab::MSG("save"), "Save");
    EXPECT_EQ(vocab::NAME("move").first, "forward");
    EXPECT_EQ(vocab::CFG.str("language"), "en");
}

TEST_F(VocabularyTest, TablesHoldWhatThePaletteAndTilesNeed) {
    // The palette's commands come from the command table.
    const std::vector<Command>& palette = palette_commands();
    // Has to stop the test when it fails, as the entries up to index 11 are read below.
    ASSERT_EQ(palette.size(), 12u);
    EXPECT_EQ(command_row(palette[4]).shape, TileShape::box);
    // The option of "if" has three parts: A, the comparison and 0.
    EXPECT_EQ(command_row(palette[11]).palette_option, (std::vector<std::string>{"A", ">", "0"}));
    EXPECT_TRUE(command_row(palette[7]).palette_option.empty());
    // "forever" has a caption but no colour; every coloured command has a caption.
    EXPECT_EQ(vocab::TCOLOR.count("forever"), 0u);
    EXPECT_EQ(vocab::TILENAME.at("en").count("forever"), 1u);
    for (const auto& [command, colour] : vocab::TCOLOR) {
        EXPECT_EQ(vocab::TILENAME.at("en").count(command), 1u) << command;
        EXPECT_EQ(vocab::TILENAME.at("jp").count(command), 1u) << command;
    }
    EXPECT_EQ(vocab::CFG.num("menu-height"), 30);
    EXPECT_EQ(vocab::CFG.num("tile-width"), 180);
}

TEST_F(VocabularyTest, TheCommandTableNamesEveryKindOfTileOnce) {
    // Exactly the coloured commands are kinds of tile, and each name finds its own row.
    for (const auto& [name, colour] : vocab::TCOLOR) {
        // Goes from the name to the command, on to its row and back to the name, so two rows that
        // were swapped or share a name are noticed.
        const auto command = command_named(name);
        ASSERT_TRUE(command.has_value()) << name;
        EXPECT_EQ(command_row(*command).name, name);
    }
    // "forever" has a caption but is no kind of tile, so looking it up gives no command; the empty
    // name gives none either.
    EXPECT_FALSE(command_named("forever").has_value());
    EXPECT_FALSE(command_named("").has_value());
    std::vector<std::string> palette;
    for (Command c : palette_commands())
        palette.push_back(std::string(command_row(c).name));
    EXPECT_EQ(palette, (std::vector<std::string>{"move", "back", "right", "left", "repeat", "pendown",
                                                 "stamp", "mark", "gotomark", "module", "call", "if"}));
    for (const char* head : {"start", "module"})
        EXPECT_EQ(command_row(*command_named(head)).shape, TileShape::head) << head;
    EXPECT_EQ(command_row(Command::back).sign, -1);
    // The two commands that go to a mark differ in their step: gotomark has the variant with the
    // pen.
    EXPECT_EQ(command_row(Command::gomark).step, Step::to_mark);
    EXPECT_EQ(command_row(Command::gotomark).step, Step::to_mark_pen);
}

TEST_F(VocabularyTest, AboutTextFollowsTheSite) {
    const std::string info = vocab::MSGNAME().at("en").at("info");
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means that the text begins with this.
    EXPECT_EQ(info.rfind("Plovix   version 2.0\n\n", 0), 0u);
    EXPECT_NE(info.find(vocab::web_address("/") + "\n\n"), std::string::npos);
}

TEST_F(VocabularyTest, SiteAddressComesFromTheEnvironmentWhenSet) {
    // Read before the variable is set, to compare with at the end. The test needs the variable to
    // be unset when it begins.
    const std::string built_in = vocab::site_url();
    qputenv("PLOVIX_SITE_URL", "http://127.0.0.1:8123/");
    // The slash at the end of the variable's value is dropped, so joining it with a path that
    // starts with one doesn't double it.
    EXPECT_EQ(vocab::site_url(), "http://127.0.0.1:8123");
    EXPECT_EQ(vocab::web_address(vocab::URL_PING), "http://127.0.0.1:8123/api/ping.php");
    qunsetenv("PLOVIX_SITE_URL");
    EXPECT_EQ(vocab::site_url(), built_in);
}
