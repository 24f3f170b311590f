// The project library on its own: no QApplication, no widgets, no display.

#include <gtest/gtest.h>

#include <string>

#include "project/document.h"
#include "project/result.h"

using namespace plovix::project;

TEST(ProjectResult, CarriesAValueOrWhichCheckRefusedAndWhy) {
    Result<Document> read = Document{"2.0", {}, {}, {}, {}};
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().version, "2.0");

    Result<Document> refused = fail(ErrorCode::bad_structure, "tile 7 is its own next tile");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::bad_structure);
    EXPECT_EQ(refused.error().reason, "tile 7 is its own next tile");
    EXPECT_EQ(refused.error().offset, -1);
    EXPECT_STREQ(code_name(refused.error().code), "bad_structure");

    Status stopped = fail(ErrorCode::legacy_format, "opcode 0x63 names a global", 14);
    EXPECT_EQ(stopped.error().offset, 14);
}

TEST(ProjectDocument, RecordsKeepWholeNumbersAndFractionsApart) {
    TurtleRecord turtle;
    EXPECT_EQ(std::get<std::int64_t>(turtle.direction), -90);
    turtle.direction = 22.5;
    EXPECT_TRUE(std::holds_alternative<double>(turtle.direction));
    TileRecord call{
        .rect_id = 3, .command = "call", .call = CallOption{2, {Option{"A"}, Option{"1", "+", "2"}, {}}}};
    EXPECT_EQ(call.call->module, 2);
    EXPECT_FALSE(call.tile_next.has_value());
}
