// The legacy reader on the fixtures that tests/data/make_legacy_fixtures.py writes: each
// fixture is explained there.

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <set>
#include <string>

#include "project/legacy_reader.h"
#include "project/project_file.h"
#include "project_catalogue.h"

using namespace plovix::project;

namespace {

QString fixture(const std::string& name) {
    return QString::fromStdString(std::string(PLOVIX_TEST_DATA) + "/legacy/" + name);
}

Catalogue catalogue() {
    return plain_catalogue();
}

Json converted(const std::string& name) {
    Result<std::string> text = read_legacy_file(fixture(name));
    EXPECT_TRUE(text) << name << ": " << (text ? "" : text.error().reason);
    return text ? Json::parse(text.value()) : Json();
}

}  // namespace

TEST(LegacyReader, EveryProtocolGivesTheSameDocument) {
    const Json expected = converted("layout5.p0.plvs");
    for (const char* name : {"layout5.p2.plvs", "layout5.p4.plvs", "layout5.p5.plvs", "after_stop.plvs",
                             "hostile_sparse_memo.plvs"})
        EXPECT_EQ(converted(name), expected) << name;
    EXPECT_EQ(expected["format"], "plvx-json");
    EXPECT_EQ(expected["version"], "2.0");
    // Pen marks keep their order and their kinds; a whole float stays a fraction.
    EXPECT_EQ(expected["turtles"][0]["penline"].dump(),
              R"([[[400.0,300.0,400.0,250.0],"blue"],[[395.0,245.0,405.0,255.0],"*green"]])");
    EXPECT_TRUE(expected["turtles"][0]["direction"].is_number_integer());
    EXPECT_EQ(expected["tiles"][4]["option"].dump(), R"([1,["D"],["0"],["0"]])");
    EXPECT_EQ(expected["tiles"][3]["option"][1], "×");
    EXPECT_EQ(expected["rep_variables"].dump(), R"([{"name":"D","value":0,"rect_id":12}])");
    // The five-element project opens as any project file does.
    EXPECT_TRUE(read_project(fixture("layout5.p4.plvs"), catalogue()));
}

TEST(LegacyReader, TheOlderLayoutsOptionsAreRewritten) {
    const Json doc = converted("layout3.plvs");
    EXPECT_EQ(doc["version"], 1) << "the version is copied whatever its kind";
    EXPECT_EQ(doc["tiles"][1]["option"].dump(), R"(["50"])");
    EXPECT_EQ(doc["tiles"][2]["option"].dump(), R"(["2.5"])");
    EXPECT_EQ(doc["tiles"][3]["option"].dump(), R"(["A"])");
    EXPECT_TRUE(doc["rep_variables"].empty() && doc["mod_variables"].empty());
    EXPECT_EQ(converted("layout3_call.plvs")["tiles"][4]["option"].dump(), R"([2,["0"],["0"],["0"]])");
    EXPECT_TRUE(read_project(fixture("layout3.plvs"), catalogue()));
    // No loop variables in the older layout: a repeat tile cannot open; nor a call of no module.
    EXPECT_EQ(read_project(fixture("layout3_repeat.plvs"), catalogue()).error().code,
              ErrorCode::bad_reference);
    EXPECT_EQ(read_project(fixture("layout3_call.plvs"), catalogue()).error().code, ErrorCode::bad_reference);
}

TEST(LegacyReader, EveryRefusalHasItsReason) {
    struct Case {
        const char* file;
        const char* reason;  // a part of the one-line reason
    };
    for (const Case& c : {
             Case{"op_global.plvs", "GLOBAL (0x63) names a class or function"},
             Case{"op_stack_global.plvs", "STACK_GLOBAL (0x93) names a class or function"},
             Case{"op_reduce.plvs", "REDUCE (0x52) calls or builds"},
             Case{"op_build.plvs", "BUILD (0x62) calls or builds"},
             Case{"op_newobj.plvs", "NEWOBJ (0x81) calls or builds"},
             Case{"op_ext1.plvs", "EXT1 (0x82) refers outside"},
             Case{"op_persid.plvs", "PERSID (0x50) refers outside"},
             Case{"op_binbytes.plvs", "SHORT_BINBYTES (0x43) holds bytes"},
             Case{"op_bytearray8.plvs", "BYTEARRAY8 (0x96) holds bytes"},
             Case{"op_set.plvs", "EMPTY_SET (0x8f) makes a set"},
             Case{"op_unknown.plvs", "0xff is no opcode"},
             Case{"fault_truncated.plvs", "ends before STOP"},
             Case{"fault_length.plvs", "runs past the end"},
             Case{"fault_underflow.plvs", "too few values"},
             Case{"fault_no_mark.plvs", "no mark"},
             Case{"fault_memo.plvs", "never filled"},
             Case{"fault_8bit.plvs", "above 127"},
             Case{"fault_list_key.plvs", "list or map is used as a map key"},
             Case{"fault_dict_key.plvs", "list or map is used as a map key"},
             Case{"fault_proto.plvs", "protocol 6"},
             Case{"layout_tuple.plvs", "not a list"},
             Case{"layout_four.plvs", "4 elements"},
             Case{"hostile_deep.plvs", "nests deeper"},
             Case{"hostile_self.plvs", "holds itself"},
             Case{"hostile_shared.plvs", "expand far beyond"},
             Case{"hostile_long.plvs", "1000000 bytes"},
         }) {
        const auto start = std::chrono::steady_clock::now();
        Result<std::string> result = read_legacy_file(fixture(c.file));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_FALSE(result) << c.file;
        EXPECT_EQ(result.error().code, ErrorCode::legacy_format) << c.file;
        EXPECT_NE(result.error().reason.find(c.reason), std::string::npos)
            << c.file << ": " << result.error().reason;
        EXPECT_EQ(result.error().reason.find('\n'), std::string::npos);
        EXPECT_LT(seconds, 5.0) << c.file << " must be refused in bounded time";
    }
    EXPECT_EQ(read_legacy_file(fixture("op_global.plvs")).error().offset, 0);
}
