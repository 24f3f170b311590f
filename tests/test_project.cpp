// The project library on its own: no QApplication, no widgets, no display.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "project/document.h"
#include "project/file_names.h"
#include "project/json_text.h"
#include "project/limits.h"
#include "project/project_file.h"
#include "project/result.h"
#include "project_catalogue.h"

using namespace plovix::project;

namespace {

// Each read asks for its own catalogue, so no test hands on state to the next through it.
Catalogue catalogue() {
    return plain_catalogue();
}

// A turtle with its start tile, a repeat holding a move, and module 1 called with "A".
const char* kProject =
    R"({"format":"plvx-json","version":"2.0",)"
    R"("turtles":[{"id":5,"coords":[400.0,300.0],"direction":-90,"start_tile":7,)"
    R"("penline":[[[400.0,300.0,400.0,250.0],"blue"],[[395.0,245.0,405.0,255.0],"*green"]],"color":"red"}],)"
    R"("tiles":[{"rect_id":20,"coords":[500.0,80.0,680.0,109.0],"command":"module","option":[],"tile_next":21,)"
    R"("tile_prev":null,"box_in":null,"box_next":null,"turtle":null,"module_id":1},)"
    R"({"rect_id":21,"coords":[500.0,110.0,680.0,139.0],"command":"move","option":["A","×","2"],"tile_next":null,)"
    R"("tile_prev":20,"box_in":null,"box_next":null,"turtle":null,"module_id":null},)"
    R"({"rect_id":7,"coords":[420.0,320.0,600.0,349.0],"command":"start","option":[],"tile_next":9,)"
    R"("tile_prev":null,"box_in":null,"box_next":null,"turtle":5,"module_id":null},)"
    R"({"rect_id":9,"coords":[420.0,350.0,600.0,414.0],"command":"repeat","option":["4"],"tile_next":30,)"
    R"("tile_prev":7,"box_in":null,"box_next":11,"turtle":null,"module_id":null},)"
    R"({"rect_id":11,"coords":[440.0,375.0,620.0,404.0],"command":"move","option":["50"],"tile_next":null,)"
    R"("tile_prev":null,"box_in":9,"box_next":null,"turtle":null,"module_id":null},)"
    R"({"rect_id":30,"coords":[420.0,415.0,600.0,444.0],"command":"call","option":[1,["D"],["0"],["0"]],)"
    R"("tile_next":null,"tile_prev":9,"box_in":null,"box_next":null,"turtle":null,"module_id":null}],)"
    R"("rep_variables":[{"name":"D","value":0,"rect_id":9}],"mod_variables":[{"rect_id":20,"var_count":1}]})";

// Reads as opening does (pen marks streamed); the plain JSON reader, and the tree of the
// same text as converted legacy files arrive, must come to the same verdict.
Result<Document> read(const std::string& text) {
    // The default reader goes first and its result is the yardstick: the plain reader and the tree
    // below are each held against it. EXPECT is used throughout, not ASSERT, since this function
    // returns a value and a difference must still let the caller's own checks run.
    Result<Document> streamed = read_project_bytes(text, catalogue());
    Result<Document> plain = read_project_bytes(text, catalogue(), JsonReader::plain);
    EXPECT_EQ(streamed.ok(), plain.ok());
    // Documents are compared by the text they write. When only one reader accepted the text
    // neither branch runs, so value() and error() are asked only of a result that holds them; the
    // check above has already reported the difference.
    if (streamed.ok() && plain.ok()) {
        EXPECT_EQ(write_document(streamed.value()), write_document(plain.value()));
    } else if (!streamed.ok() && !plain.ok()) {
        EXPECT_EQ(streamed.error().reason, plain.error().reason);
    }
    // A text that does not parse yields no tree to read, so the parser's error is carried over as
    // the document's. Syntax faults and faults of content then go through the same comparison of
    // code and reason.
    Result<Json> json = parse_json(text);
    Result<Document> tree = json ? read_document(json.value(), catalogue()) : Result<Document>(json.error());
    EXPECT_EQ(streamed.ok(), tree.ok());
    // Code and reason must both agree: one code covers many checks, so two readers could stop at
    // different faults and still share it.
    if (!streamed.ok() && !tree.ok()) {
        EXPECT_EQ(streamed.error().code, tree.error().code) << streamed.error().reason;
        EXPECT_EQ(streamed.error().reason, tree.error().reason);
    }
    if (streamed.ok() && tree.ok()) {
        EXPECT_EQ(write_document(streamed.value()), write_document(tree.value()));
    }
    // The caller gets the streamed result, so what a test asserts next is asserted of the way a
    // project is opened.
    return streamed;
}

/// kProject with one piece of its text replaced.
std::string edited(const std::string& from, const std::string& to) {
    // Works on a fresh copy, and only the first match is replaced. A fragment must therefore be
    // long enough to single out its place: "command":"move" alone would hit tile 21, while adding
    // "option":["50"] reaches tile 11.
    std::string text = kProject;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A fragment that is not found fails the test but leaves the text as it was. Calling replace
    // with npos would throw std::out_of_range and hide which fragment was missing.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ProjectResult, CarriesAValueOrWhichCheckRefusedAndWhy) {
    // What fail() returns turns into a Result of a document here and into a Status further down,
    // so one call serves functions that return a value and those that do not.
    Result<Document> refused = fail(ErrorCode::bad_structure, "tile 7 is its own next tile");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::bad_structure);
    EXPECT_EQ(refused.error().reason, "tile 7 is its own next tile");
    EXPECT_STREQ(code_name(refused.error().code), "bad_structure");
    // The third argument is the position of the fault, kept in the error beside code and reason;
    // the refusal above gives none.
    Status stopped = fail(ErrorCode::legacy_format, "opcode 0x63 names a global", 14);
    EXPECT_EQ(stopped.error().offset, 14);
}

TEST(ProjectFile, TheEmptyStageAndTheTextForm) {
    EXPECT_EQ(
        write_document(Document{"2.0", {}, {}, {}, {}}),
        R"({"format":"plvx-json","version":"2.0","turtles":[],"tiles":[],"rep_variables":[],"mod_variables":[]})");
    // A read and a write give the very text back: integers stay integers, fractions keep
    // ".0", "×" stays raw UTF-8, the call option keeps its integer.
    Result<Document> document = read(kProject);
    // The reason is printed on failure, and the stop matters: value() is asked for on the next
    // line.
    ASSERT_TRUE(document) << document.error().reason;
    EXPECT_EQ(write_document(document.value()), kProject);
    // Fractions are written as the shortest text that reads back to the same double.
    TurtleRecord t{1, 0.1 + 0.2, 1e-7, 22.5, 2, {}, "red"};
    // The direction is 22.5 here, while kProject has the integer -90, so the two texts together
    // cover both kinds of number a direction can hold.
    const std::string text = write_document(Document{"2.0", {t}, {}, {}, {}});
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all its digits: 0.30000000000000004.
    // The exponent in 1e-07 has two digits because std::to_chars writes at least two.
    EXPECT_NE(text.find(R"("coords":[0.30000000000000004,1e-07],"direction":22.5)"), std::string::npos)
        << text;
}

TEST(ProjectFile, FractionsAreTheShortestTextThatReadsBack) {
    // The text every fraction gets: the shortest that reads back, ".0" for a whole value.
    auto shortest = [](double value) {
        // Ample room: the fixed form is asked for only from 1e-4 up to 1e15, where sign, zeros,
        // point and digits come to a few dozen characters, and the other call picks the shorter of
        // two notations.
        char buffer[400];
        const double size = std::fabs(value);
        // Decides the notation. Zero is named apart because it lies below 1e-4 yet must not get an
        // exponent. The lower bound is included and the upper is not: 1e-4 gives 0.0001, while
        // 1e15 goes to the call without a format and gives 1e+15.
        const bool plain = size == 0 || (size >= 1e-4 && size < 1e15);
        const auto end =
            plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr
                  : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        std::string text(buffer, end);
        // An exponent already marks the text as a fraction, so only bare digits get the suffix:
        // 600 becomes 600.0 and -0 becomes -0.0, but 1e+15 stays. 4503599627370497 is past the
        // fixed range, yet plain digits are its shorter form, so it gets .0 too.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    };
    // Picked for the edges: both zeros, both sides of the change of notation, halves that binary
    // cannot hold such as 2.675, and the smallest positive double, 5e-324.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.01,
                                  -0.01,
                                  0.1,
                                  0.5,
                                  600.0,
                                  600.004,
                                  0.1 + 0.2,
                                  1e-7,
                                  1e-4,
                                  123456789.99,
                                  999999999.99,
                                  1e9,
                                  -1e9 - 0.01,
                                  1e15,
                                  4503599627370497.0,
                                  2.675,
                                  -1.005,
                                  1e300,
                                  5e-324};
    // Adds some 28,000 values of at most two decimals between -3700 and 3700. The first i,
    // -100000, gives -3700.0; the next, -99993, gives -369974.1, rounded to -369974 and divided to
    // -3699.74.
    for (int i = -100000; i <= 100000; i += 7)
        values.push_back(i / 100.0 * 3.7 == 0 ? 0.0 : std::round(i * 3.7) / 100.0);
    for (const double value : values) {
        // A new JsonText for each value, so that its text is this one number and nothing before
        // it.
        JsonText text;
        text.fraction(value);
        EXPECT_EQ(text.text(), shortest(value)) << value;
        // Shortest is not enough, the text must also give the same double back. This comparison
        // takes 0.0 and -0.0 for equal, so the sign of zero rests on the text comparison above.
        EXPECT_EQ(std::strtod(text.text().c_str(), nullptr), value) << text.text();
    }
}

TEST(ProjectFile, ARecordOfEveryKindReadsAsTheStageWillUseIt) {
    Result<Document> read_back = read(kProject);
    ASSERT_TRUE(read_back);
    const Document& d = read_back.value();
    // The sizes are asserted before anything is indexed, so a list that came back short ends the
    // test instead of reading past its end.
    ASSERT_EQ(d.turtles.size(), 1u);
    EXPECT_EQ(d.turtles[0].penline.size(), 2u);
    EXPECT_EQ(d.turtles[0].penline[1].value, "*green");
    // std::get throws if the direction is held as another type, so this also shows that -90 was
    // kept as an integer and not turned into a fraction.
    EXPECT_EQ(std::get<std::int64_t>(d.turtles[0].direction), -90);
    ASSERT_EQ(d.tiles.size(), 6u);
    // Tiles keep the order of the file, not of their ids: index 5 is tile 30, the call, and index
    // 1 is tile 21. Module 1 is the module_id that tile 20 carries.
    EXPECT_EQ(d.tiles[5].call->module, 1);
    // The call's option is [1,["D"],["0"],["0"]]: the leading number has become the module, and
    // arguments start at the list after it.
    EXPECT_EQ(d.tiles[5].call->arguments[0], (Option{"D"}));
    EXPECT_EQ(d.tiles[1].option, (Option{"A", "×", "2"}));
    EXPECT_EQ(d.mod_variables[0].var_count, 1);
    // Missing lists count as empty; the version is not compared.
    EXPECT_TRUE(read(R"({"format":"plvx-json","version":"9.9"})"));
}

TEST(ProjectFile, EveryRefusalNamesItsCheck) {
    struct Case {
        // Printed when a case fails, and also searched further down to pick the case whose reason
        // is looked at.
        const char* what;
        std::string text;
        ErrorCode code;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // A hundred thousand arrays, one inside the other. A reader that called itself for each level
    // could run out of stack here, so the depth has to be refused before it is followed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Nearly every case is kProject with one change, so the code can be laid to one check. For
    // example, with box_next 30 on tile 9, that tile names 30 both as its next and as the first in
    // its box: each link finds a tile, and only the structure is wrong.
    for (const Case& c : {
             Case{"a byte-order mark", bom + kProject, ErrorCode::byte_order_mark},
             Case{"not JSON", "{\"format\":", ErrorCode::not_json},
             Case{"bad UTF-8", "{\"format\":\"plvx-json\",\"version\":\"\xff\"}", ErrorCode::not_json},
             Case{"an array", "[1,2]", ErrorCode::other_format},
             Case{"no format", R"({"version":"2.0"})", ErrorCode::other_format},
             Case{"another format", R"({"format":"plvs"})", ErrorCode::other_format},
             Case{"nesting past any project", deep, ErrorCode::not_a_project},
             Case{"a missing member", edited(R"("direction":-90,)", ""), ErrorCode::not_a_project},
             // Which of two drawings a turtle has cannot be told: both readers refuse it.
             Case{"two drawings", edited(R"("color":"red")", R"("penline":[],"color":"red")"),
                  ErrorCode::not_a_project},
             Case{"a drawing after a null",
                  edited(R"("direction":-90,)", R"("direction":-90,"penline":null,)"),
                  ErrorCode::not_a_project},
             Case{"a bad drawing before a good one",
                  edited(R"("direction":-90,)", R"("direction":-90,"penline":[[1]],)"),
                  ErrorCode::not_a_project},
             Case{"a start tile that names no tile", edited(R"("start_tile":7)", R"("start_tile":8)"),
                  ErrorCode::bad_reference},
             Case{"a link to no tile", edited(R"("tile_next":30)", R"("tile_next":31)"),
                  ErrorCode::bad_reference},
             Case{"a start tile without a turtle", edited(R"("turtle":5)", R"("turtle":null)"),
                  ErrorCode::bad_reference},
             Case{"a repeat without a variable", edited(R"("rect_id":9}])", R"("rect_id":20}])"),
                  ErrorCode::bad_reference},
             Case{"a module without a parameter count",
                  edited(R"("mod_variables":[{"rect_id":20,"var_count":1}])", R"("mod_variables":[])"),
                  ErrorCode::bad_reference},
             Case{"a call to no module", edited(R"("option":[1,)", R"("option":[2,)"),
                  ErrorCode::bad_reference},
             Case{"a call option of one element", edited(R"([1,["D"],["0"],["0"]])", "[1]"),
                  ErrorCode::bad_value},
             Case{"an option of two elements", edited(R"(["A","×","2"])", R"(["A","×"])"),
                  ErrorCode::bad_value},
             Case{"an unknown command",
                  edited(R"("command":"move","option":["50"])", R"("command":"forever","option":["50"])"),
                  ErrorCode::bad_value},
             Case{"a colour that cannot be drawn", edited(R"("*green")", R"("*no such colour")"),
                  ErrorCode::bad_value},
             Case{"a pen mark of three numbers", edited("[400.0,300.0,400.0,250.0]", "[400.0,300.0,400.0]"),
                  ErrorCode::bad_value},
             Case{"coords that are not numbers", edited(R"("coords":[400.0,300.0])", R"("coords":["a","b"])"),
                  ErrorCode::bad_value},
             Case{"a number past every double",
                  edited("[400.0,300.0,400.0,250.0]", "[400.0,300.0,1e999,250.0]"), ErrorCode::not_json},
             Case{"a pen mark beyond the store's keys",
                  edited("[400.0,300.0,400.0,250.0]", "[4e15,300.0,400.0,250.0]"), ErrorCode::bad_value},
             Case{"a fractional var_count", edited(R"("var_count":1)", R"("var_count":1.5)"),
                  ErrorCode::bad_value},
             Case{"an id of forty digits",
                  edited(R"("rect_id":11,)", R"("rect_id":1234567890123456789012345678901234567890,)"),
                  ErrorCode::bad_value},
             // The shapes the references alone do not catch.
             Case{"a tile that is its own next",
                  edited(R"("tile_next":null,"tile_prev":null,"box_in":9)",
                         R"("tile_next":11,"tile_prev":11,"box_in":9)"),
                  ErrorCode::bad_structure},
             Case{"a tile_prev that disagrees", edited(R"("tile_prev":9,)", R"("tile_prev":7,)"),
                  ErrorCode::bad_structure},
             Case{"two tiles claiming one next", edited(R"("box_next":11)", R"("box_next":30)"),
                  ErrorCode::bad_structure},
             Case{"a box that holds itself",
                  edited(R"("tile_prev":7,"box_in":null,"box_next":11)",
                         R"("tile_prev":7,"box_in":9,"box_next":11)"),
                  ErrorCode::bad_structure},
             Case{"something above a start tile",
                  edited(R"("tile_next":9,"tile_prev":null)", R"("tile_next":9,"tile_prev":21)"),
                  ErrorCode::bad_structure},
             Case{"two tiles with one id", edited(R"("rect_id":11,)", R"("rect_id":9,)"),
                  ErrorCode::bad_reference},
             // What opens must save into what opens: a stamp there would pass every bound,
             // and so would the chain laid out below a tile there.
             Case{"a turtle beyond a stamp's reach",
                  edited(R"("coords":[400.0,300.0])", R"("coords":[9999999999996.0,300.0])"),
                  ErrorCode::bad_value},
             Case{"a tile beyond the tiles' reach",
                  edited(R"([500.0,80.0,680.0,109.0])", R"([500.0,-1000000000001.0,680.0,109.0])"),
                  ErrorCode::bad_value},
             Case{"two repeat tiles naming one loop variable",
                  [] {
                      // Two changes are needed, hence the lambda. Tile 11 becomes a repeat, and
                      // must then have a variable of its own, or the text would be refused for a
                      // repeat without a variable, which has the same code.
                      std::string text = edited(R"("command":"move","option":["50"])",
                                                R"("command":"repeat","option":["50"])");
                      const std::string one = R"({"name":"D","value":0,"rect_id":9})";
                      // The record is replaced by itself and a second one for tile 11 with the
                      // same name, so D now belongs to the repeat on tile 9 and to the one inside
                      // it.
                      text.replace(text.find(one), one.size(),
                                   one + R"(,{"name":"D","value":0,"rect_id":11})");
                      return text;
                  }(),
                  ErrorCode::bad_reference},
             // Records are checked as the parser finishes them: the file's first fault still
             // decides, and a member written twice counts as written last.
             Case{"a turtle twice, then a turtle that is not one",
                  edited(R"("color":"red"}],)", R"("color":"red"},{"id":5,"coords":[1,1],"direction":-90,)"
                                                R"("start_tile":7,"color":"red"},{"id":6}],)"),
                  ErrorCode::bad_reference},
             Case{"a number among the turtles", edited(R"("turtles":[)", R"("turtles":[1,)"),
                  ErrorCode::not_a_project},
             Case{"no format, and a turtle that is not one",
                  edited(R"("format":"plvx-json",)", "").replace(0, 1, R"({"turtles":[{"id":6}],)"),
                  ErrorCode::other_format},
             Case{"the turtles written again, empty", edited(R"("tiles":[)", R"("turtles":[],"tiles":[)"),
                  ErrorCode::bad_reference},
             Case{"the tiles written again, with a fault",
                  edited(R"("rep_variables")", R"("tiles":[{"rect_id":1}],"rep_variables")"),
                  ErrorCode::not_a_project},
         }) {
        // Going through read() means that each refusal is also checked to be the same from all the
        // readers.
        Result<Document> result = read(c.text);
        // A text that is accepted ends the whole test here, as there is no error to look at; the
        // cases after it are not run.
        ASSERT_FALSE(result) << c.what;
        // The code bad_reference is shared with many other cases, so only the wording shows that
        // the shared variable was the cause. The case is found by the words "loop variable" in its
        // description: rewording that drops this check without a failure.
        if (std::string(c.what).find("loop variable") != std::string::npos) {
            EXPECT_NE(result.error().reason.find("two repeat tiles"), std::string::npos)
                << result.error().reason;
        }
        EXPECT_EQ(result.error().code, c.code) << c.what << ": " << result.error().reason;
        // A reason has to fit on one line, whatever text from the file it quotes.
        EXPECT_EQ(result.error().reason.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ProjectFile, BothJsonReadersGiveEveryTextTheSameVerdict) {
    // Texts where a fast reader could part from the plain one: how numbers are told apart,
    // what may follow the document, nesting, escapes and encodings.
    const std::string deep = std::string(16, '[') + std::string(16, ']');
    // One level more than the text above. Two readers that counted depth differently by one would
    // part on this pair, which the hundred thousand levels of the refusal test could not show.
    const std::string deeper = std::string(17, '[') + std::string(17, ']');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"minus zero", edited(R"("value":0,)", R"("value":-0,)")},
        {"minus zero as a fraction", edited("[400.0,300.0]", "[-0.0,300.0]")},
        {"an exponent", edited("[400.0,300.0]", "[4E2,3e+2]")},
        {"a whole number beyond 64 bits", edited(R"("value":0,)", R"("value":123456789012345678901234,)")},
        {"the largest unsigned", edited(R"("value":0,)", R"("value":18446744073709551615,)")},
        {"the smallest signed", edited(R"("direction":-90)", R"("direction":-9223372036854775808)")},
        {"a fraction beyond a double", edited("[400.0,300.0]", "[1e400,300.0]")},
        {"a leading zero", edited("[400.0,300.0]", "[0400.0,300.0]")},
        {"a bare point", edited("[400.0,300.0]", "[400.,300.0]")},
        {"a name escaped", edited(R"("color":"red")", R"("\u0063olor":"r\u0065d")")},
        {"a text not UTF-8", edited(R"("name":"D")", "\"name\":\"\xff\"")},
        {"something after the document", kProject + std::string(" {}")},
        {"blanks after the document", kProject + std::string(" \n\t")},
        {"a document nested as deep as allowed", deep},
        {"a document nested deeper", deeper},
        {"a number for a document", "5"},
        {"nothing", ""},
        {"a control character in a text", edited(R"("name":"D")", "\"name\":\"D\x01\"")},
        {"a control character in a member passed over",
         edited(R"("version":"2.0",)", "\"version\":\"2.0\",\"x\":\"\x01\",")},
        {"a control character in a name passed over",
         edited(R"("version":"2.0",)", "\"version\":\"2.0\",\"\x1f\":1,")},
        {"an escape that is not one", edited(R"("version":"2.0",)", R"("version":"2.0","x":"\q",)")},
        {"a lone surrogate", edited(R"("version":"2.0",)", R"("version":"2.0","x":"\ud800",)")},
        {"a name twice", edited(R"("color":"red")", R"("color":"red","color":"blue")")},
    };
    for (const auto& [what, text] : cases) {
        // The comparisons fail inside read(), at the same few lines for every text; the trace
        // tells which text it was.
        SCOPED_TRACE(what);
        // The result is dropped on purpose: this test does not say whether a text is accepted,
        // only that the readers agree, and read() checks that itself.
        read(text);
    }
}

TEST(ProjectFile, ALoopingChainWithoutAHeadIsRefused) {
    // Two tiles that follow each other round and round: each names the other both ways.
    const std::string loop =
        R"({"format":"plvx-json","tiles":[)"
        R"({"rect_id":1,"coords":[0,0],"command":"move","option":["1"],"tile_next":2,"tile_prev":2,)"
        R"("box_in":null,"box_next":null,"turtle":null,"module_id":null},)"
        R"({"rect_id":2,"coords":[0,0],"command":"move","option":["1"],"tile_next":1,"tile_prev":1,)"
        R"("box_in":null,"box_next":null,"turtle":null,"module_id":null}]})";
    Result<Document> result = read(loop);
    ASSERT_FALSE(result);
    // Link by link nothing is wrong: 1 names 2 as next and 2 names 1 as previous, and the same the
    // other way round. Neither has an empty tile_prev, so a check that starts from the heads of
    // chains would not come across them.
    EXPECT_EQ(result.error().code, ErrorCode::bad_structure);
}

TEST(ProjectFile, NamesAndWritesThatKeepTheOldFile) {
    // The ending is matched whatever its case and exchanged for the new one. A name that already
    // has the new ending stays, and one without an ending gets none added.
    EXPECT_EQ(save_name("/x/drawing.PLVS").toStdString(), "/x/drawing.plvx");
    EXPECT_EQ(save_name("/x/drawing.plvx").toStdString(), "/x/drawing.plvx");
    EXPECT_EQ(save_name("/x/drawing").toStdString(), "/x/drawing");
    EXPECT_TRUE(is_legacy_name("a.PlVs"));
    QTemporaryDir dir;
    const QString path = dir.filePath("p.plvx");
    // The folder exists, so this write has to succeed; the failure further down is then due to the
    // missing folder and not to writing as such.
    ASSERT_TRUE(file_system().write(path, "old"));
    // A folder that is not there cannot be written, and says so.
    Status failed = file_system().write(dir.filePath("missing/p.plvx"), "new");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error().code, ErrorCode::unwritable);
    Result<Document> unreadable = read_project_file(dir.filePath("none.plvx"), catalogue());
    EXPECT_EQ(unreadable.error().code, ErrorCode::unreadable);
    // The path of a folder exists but holds no project text; it gets the same code as a file that
    // is not there.
    EXPECT_EQ(read_project_file(dir.path(), catalogue()).error().code, ErrorCode::unreadable);
}

TEST(ProjectFile, MembersNoDocumentUsesArePassedOver) {
    // Members nobody reads, at every level, holding objects and arrays, and a member given
    // twice (the later wins): the document is the one without them.
    std::string noise;
    // The nested rect_id is there on purpose: it has the name of a member that counts, but one
    // level too deep, and must not be taken for the tile's own. Each piece ends in a comma so that
    // a real member can follow.
    for (int i = 0; i < 1000; ++i)
        noise += "\"x" + std::to_string(i) + R"(":{"a":[1,{"b":2}],"c":"d","rect_id":{"e":[]}},)";
    std::string text = kProject;
    // The opening brace of four objects, namely the document, the turtle, tile 21 and the loop
    // variable, is exchanged for a brace and the thousand members, so the noise comes before the
    // first member that is used.
    for (const std::string& at : {std::string(R"({"format")"), std::string(R"({"id":5)"),
                                  std::string(R"({"rect_id":21)"), std::string(R"({"name":"D")")})
        text.replace(text.find(at), 1, "{" + noise);
    // 15 is the length of "version":"2.0" with its quotes. The earlier 1.0 must lose to the 2.0
    // after it, or the two written texts below would differ.
    text.replace(text.find(R"("version":"2.0")"), 15, R"("version":"1.0","version":"2.0")");
    const Result<Document> plain = read(kProject), noisy = read(text);
    ASSERT_TRUE(noisy) << noisy.error().reason;
    EXPECT_EQ(write_document(noisy.value()), write_document(plain.value()));
}

TEST(ProjectFile, OnlyARegularFileIsRead) {
    // A device never ends and a pipe may never answer: both are refused before reading.
    const Result<Document> device = read_project_file("/dev/zero", catalogue());
    ASSERT_FALSE(device);
    // The wording is checked because a file that cannot be read for other reasons would be refused
    // as well.
    EXPECT_NE(device.error().reason.find("is not a regular file"), std::string::npos);
    QTemporaryDir dir;
    const QByteArray pipe = dir.filePath("pipe.plvx").toLocal8Bit();
    // Must succeed for the test to mean anything: a missing file is unreadable too, so without the
    // pipe the last check would pass for the wrong reason. Nothing writes to the pipe, so an
    // ordinary open for reading would wait forever.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    const Result<Document> fifo = read_project_file(QString::fromLocal8Bit(pipe), catalogue());
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().code, ErrorCode::unreadable);
}

TEST(ProjectFile, AFileLargerThanAnyProjectIsRefusedBeforeItIsRead) {
    // A sparse file takes no room on the disk and any room in memory.
    QTemporaryDir dir;
    // The first size is one byte past the limit and so tests the bound itself; the second, 64 GiB,
    // is a size that reading whole would make felt.
    for (const qint64 size : {kMaxFileBytes + 1, 64LL << 30}) {
        const QString path = dir.filePath(QStringLiteral("sparse-%1.plvx").arg(size));
        {
            // The inner block closes the file before it is read by name.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Growing the file sets its length without writing any content, which is what keeps it
            // sparse.
            ASSERT_TRUE(file.resize(size));
        }
        const Result<Document> read = read_project_file(path, catalogue());
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, ErrorCode::too_large) << size;
    }
}

TEST(ProjectFile, NamesThatAreNotTextOpenAndPrintOnOneLine) {
    QTemporaryDir dir;
    // "café" in Latin-1, as an old system wrote it on a USB stick.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.plvx";
    {
        QFile file;
        // The file is made from the raw bytes by the system call, so that its name on the disk
        // does not depend on the name functions under test.
        const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // AutoCloseHandle passes the descriptor to the QFile, which writes out and closes at the
        // end of the block, before the project is read.
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(kProject);
    }
    const QString name = decode_name(latin1);
    EXPECT_EQ(encode_name(name), latin1) << "the name goes back to its bytes";
    const Result<Document> read = read_project_file(name, catalogue());
    EXPECT_TRUE(read) << read.error().reason;
    // Only the end is compared, since the folder's name differs from run to run. The byte that is
    // not text is shown as a backslash, x and two capital hex digits.
    EXPECT_TRUE(shown_name(name).ends_with("/caf\\xE9.plvx")) << shown_name(name);
    // Control characters never split a line of output.
    struct Case {
        QString name;
        std::string shown;
    };
    // Newline and tab get their letter escapes, the escape character its hex value, and U+202E,
    // which would turn the direction of what follows, its code point. Japanese and the emoji are
    // printable and stay as they are.
    for (const Case& c : {Case{"a\nb: ok.plvx", "a\\nb: ok.plvx"}, Case{"tab\there", "tab\\there"},
                          Case{QString::fromUtf8("\x1b[2Jz"), "\\x1B[2Jz"},
                          Case{QString::fromUtf8("\u202Egnp.plvx"), "\\u202Egnp.plvx"},
                          Case{QString::fromUtf8("スタンプ 🐢.plvx"), "スタンプ 🐢.plvx"}})
        EXPECT_EQ(shown_name(c.name), c.shown);
}

TEST(ProjectFile, PenMarksTakeRoomForWhatWasReadOnly) {
    PenLine line;
    EXPECT_TRUE(line.pieces.empty()) << "a turtle without marks reserves nothing";
    // The first number of each mark is its index, so the order can be checked once the marks are
    // taken out.
    for (int i = 0; i < 5000; ++i)
        line.push({{double(i), 0, 0, 0}, "blue"});
    // Capacity is added up, not size, because what is reserved is what takes memory. The bound
    // allows twice the marks and 16 more, 10016 in all, so pieces may grow by doubling but not be
    // reserved far ahead.
    std::size_t room = 0;
    for (const auto& piece : line.pieces)
        room += piece.capacity();
    EXPECT_LE(room, 2 * 5000u + 16);
    // Gathers the pieces into one list in the order pushed, so mark 4999 is the last one, and
    // leaves the line empty.
    const std::vector<PenMark> marks = line.take();
    ASSERT_EQ(marks.size(), 5000u);
    EXPECT_EQ(marks[4999].numbers[0], 4999);
    EXPECT_TRUE(line.pieces.empty());
}
