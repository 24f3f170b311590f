// The legacy reader on the fixtures that tests/data/make_legacy_fixtures.py writes: each
// fixture is explained there.

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <set>
#include <string>

#include "pickle_stream.h"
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

namespace {

using plovix::testing::Pickle;

// The three-element layout around a version of any shape: [version, turtles, tiles].
std::string around_version(void (*version)(Pickle&), int protocol = 4) {
    Pickle p(protocol);
    p.op(']');
    p.op('(');
    version(p);
    p.op(']');
    p.op(']');
    p.op('e');
    p.stop();
    return p.bytes;
}

Json converted_bytes(const std::string& bytes) {
    Result<std::string> text = convert_legacy(bytes);
    EXPECT_TRUE(text) << (text ? "" : text.error().reason);
    return text ? Json::parse(text.value()) : Json();
}

}  // namespace

TEST(LegacyReader, AMapHoldsEachKeyOnceAsTheStreamsLanguageComparesThem) {
    // {1: a, 1.0: b, True: c, -0.0: x, 0.0: y, (1, 2.0): t, (1.0, 2): u, k: 1, k: 2} is
    // {1: c, -0.0: y, (1, 2.0): u, k: 2}: each key keeps its first place, the last value wins.
    const Json doc = converted_bytes(around_version([](Pickle& p) {
        p.op('}');
        p.op('(');
        p.integer(1), p.raw_text("a");
        p.real(1.0), p.raw_text("b");
        p.op(0x88), p.raw_text("c");
        p.real(-0.0), p.raw_text("x");
        p.real(0.0), p.raw_text("y");
        p.integer(1), p.real(2.0), p.op(0x86), p.raw_text("t");
        p.real(1.0), p.integer(2), p.op(0x86), p.raw_text("u");
        p.raw_text("k"), p.integer(1);
        p.raw_text("k"), p.integer(2);
        p.op('u');
    }));
    EXPECT_EQ(doc["version"].dump(), R"([[1,"c"],[-0.0,"y"],[[1,2.0],"u"],["k",2]])");

    // A pen map that draws one segment twice, as whole numbers and as fractions: one mark.
    Pickle p;
    p.op(']'), p.op('('), p.raw_text("2.0");
    p.op(']'), p.op(']'), p.op('('), p.integer(3), p.real(400), p.real(300), p.op(0x86), p.integer(-90);
    p.integer(10), p.op('}'), p.op('(');
    for (bool fraction : {false, true}) {
        p.op('(');
        for (int n : {400, 300, 400, 250})
            fraction ? p.real(n) : p.integer(n);
        p.op('t'), p.raw_text(fraction ? "red" : "blue");
    }
    p.op('u'), p.raw_text("red"), p.op('e'), p.op('a'), p.op(']'), p.op('e'), p.stop();
    EXPECT_EQ(converted_bytes(p.bytes)["turtles"][0]["penline"].dump(), R"([[[400,300,400,250],"red"]])");
}

TEST(LegacyReader, ALargeMapHoldsEachKeyOnceToo) {
    // 5,000 keys, then every seventh again as a fraction and every eleventh as a tuple's twin:
    // a map large enough to be settled in buckets keeps each key's first place and last value.
    const Json doc = converted_bytes(around_version([](Pickle& p) {
        p.op('}');
        p.op('(');
        for (int i = 0; i < 5000; ++i)
            p.integer(i), p.integer(i);
        for (int i = 0; i < 5000; i += 7)
            p.real(i), p.integer(-i);
        for (int i = 0; i < 5000; i += 11)
            p.integer(i), p.integer(i), p.op(0x86), p.integer(1);
        for (int i = 0; i < 5000; i += 11)
            p.real(i), p.integer(i), p.op(0x86), p.integer(2);
        p.op('u');
    }));
    const Json& map = doc["version"];
    ASSERT_EQ(map.size(), 5000u + 455u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(map[i][0], i);
        ASSERT_EQ(map[i][1], i % 7 ? i : -i) << i;
    }
    for (std::size_t k = 0; k < 455; ++k)
        ASSERT_EQ(map[5000 + k].dump(),
                  "[[" + std::to_string(k * 11) + "," + std::to_string(k * 11) + "],2]");
}

TEST(LegacyReader, IntegersBeyond64BitsAreReadUpToPythonsDigitLimit) {
    const std::string two_to_70 = std::string(8, '\0') + '\x40';  // 2^70, little-endian
    const std::string minus_two_to_70 = std::string(8, '\0') + '\xc0';
    // The older layout writes a move by 2^70 as its decimal text; the version stays a number.
    Pickle p(2);
    p.op(']'), p.op('('), p.long1(two_to_70), p.op(']'), p.op(']');
    for (const std::string* value : {&two_to_70, &minus_two_to_70}) {
        p.op('('), p.integer(11), p.real(420), p.real(350), p.op(0x86), p.raw_text("move");
        p.op(']'), p.long1(*value), p.op('a');
        for (int i = 0; i < 6; ++i)
            p.op('N');
        p.op('l'), p.op('a');
    }
    p.op('e'), p.stop();
    const Result<std::string> text = convert_legacy(p.bytes);
    ASSERT_TRUE(text) << text.error().reason;
    EXPECT_NE(text.value().find(R"("version":1180591620717411303424,)"), std::string::npos) << text.value();
    const Json doc = Json::parse(text.value());
    EXPECT_EQ(doc["tiles"][0]["option"].dump(), R"(["1180591620717411303424"])");
    EXPECT_EQ(doc["tiles"][1]["option"].dump(), R"(["-1180591620717411303424"])");

    // 4300 decimal digits are read; one more is refused, and so is a LONG4 of 2000 bytes.
    auto long_text = [](std::size_t digits) {
        return std::string("\x80\x02](L") + std::string(digits, '9') + "L\n]]e.";
    };
    const Result<std::string> longest = convert_legacy(long_text(4300));
    ASSERT_TRUE(longest) << longest.error().reason;
    EXPECT_NE(longest.value().find(std::string(4300, '9')), std::string::npos);
    EXPECT_NE(convert_legacy(long_text(4301)).error().reason.find("more than 4300 digits"),
              std::string::npos);
    Pickle huge(2);
    huge.op(0x8b), huge.u32(2000), huge.bytes += std::string(2000, '\x01'), huge.stop();
    EXPECT_NE(convert_legacy(huge.bytes).error().reason.find("2000 bytes"), std::string::npos);

    // Where a number must fit, the checks refuse it: a turtle 2^70 pixels out.
    Pickle far(2);
    far.op(']'), far.op('('), far.raw_text("2.0"), far.op(']'), far.op(']'), far.op('('), far.integer(3);
    far.long1(two_to_70), far.real(300), far.op(0x86), far.integer(-90), far.integer(10), far.op('}');
    far.raw_text("red"), far.op('e'), far.op('a'), far.op(']'), far.op('e'), far.stop();
    const Result<Document> refused = read_legacy_document(far.bytes, catalogue());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::bad_value) << refused.error().reason;
}

TEST(LegacyReader, MemoizeStoresAtTheMemosSizeAmongPuts) {
    // ["red" BINPUT 1, "blue" MEMOIZE, BINGET 1]: the memo holds one slot, so MEMOIZE
    // fills slot 1 again and the last element is "blue".
    const Json doc = converted_bytes(around_version([](Pickle& p) {
        p.op(']'), p.op('(');
        p.raw_text("red"), p.op('q'), p.op(1);
        p.raw_text("blue"), p.op(0x94);
        p.op('h'), p.op(1);
        p.op('e');
    }));
    EXPECT_EQ(doc["version"].dump(), R"(["red","blue","blue"])");
}

TEST(LegacyReader, ATextSharedManyTimesCountsByItsLength) {
    // A 3 MB text referenced 128 times would write 384 MB: refused before anything is written.
    Pickle p(4);
    p.op(']'), p.op('('), p.op(']'), p.op('(');
    p.text(std::string(3'000'000, 'x'));
    for (int i = 0; i < 127; ++i)
        p.get(0);
    p.op('e'), p.op(']'), p.op(']'), p.op('e'), p.stop();
    const Result<std::string> result = convert_legacy(p.bytes);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().reason.find("expand far beyond"), std::string::npos) << result.error().reason;
}

namespace {

// The multiplicative inverse of an odd number modulo 2^64.
std::uint64_t inverse(std::uint64_t odd) {
    std::uint64_t x = odd;
    for (int i = 0; i < 6; ++i)
        x *= 2 - odd * x;
    return x;
}

// The whole number that the reader's first, unkeyed hash sent to `hash`: every step of it
// could be undone, so anyone could pick where each key of a map would land.
std::uint64_t unkeyed_preimage(std::uint64_t hash) {
    std::uint64_t h = hash ^ (hash >> 29) ^ (hash >> 58);
    h *= inverse(0xc4ceb9fe1a85ec53ULL);
    h ^= h >> 33;
    h *= inverse(0xff51afd7ed558ccdULL);
    return (h ^ 4) - (0x9e3779b97f4a7c15ULL + (4 << 6) + (4 >> 2));
}

}  // namespace

TEST(LegacyReader, MapKeysCraftedToCollideCostAProbeOrTwoEach) {
    // A map of 3,000 whole numbers that all had the same place in the first reader's table.
    plovix::testing::Pickle stream;
    stream.op('}');
    stream.op('(');
    const std::uint64_t keys = 3000;
    for (std::uint64_t i = 1; i <= keys; ++i) {
        const std::uint64_t v = unkeyed_preimage(i << 32);
        std::string little_endian;
        for (int b = 0; b < 8; ++b)
            little_endian += static_cast<char>((v >> (8 * b)) & 0xff);
        stream.long1(little_endian);
        stream.integer(0);
    }
    stream.op('u');
    stream.stop();
    LegacyCost cost;
    const Result<std::string> converted = convert_legacy(stream.bytes, &cost);
    EXPECT_FALSE(converted) << "a map is no project";
    EXPECT_LT(cost.probes, 10 * keys) << "a walk of the whole table for each key costs " << keys * keys / 2;
}
