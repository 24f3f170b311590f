#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "stage_fixture.h"
#include "views/lifetime.h"

using namespace plovix;
using platform::CanvasEvent;
using platform::EventKind;
using plovix::testing::StageFixture;

namespace {

// A stand-in for a view whose click handler runs nested events that delete it.
struct Piece {
    std::function<void()> nested;
    int value = 7;
    int seen = 0;

    void on_click(const CanvasEvent&) {
        nested();      // other handlers run here, and one removes this piece
        seen = value;  // still valid memory: under AddressSanitizer a freed piece would fail here
    }
};

}  // namespace

TEST(Lifetime, AHandlerKeepsItsTargetAliveWhileANestedHandlerDeletesIt) {
    platform::Canvas canvas;
    std::vector<std::shared_ptr<Piece>> registry;
    auto piece = std::make_shared<Piece>();
    std::weak_ptr<Piece> watch = piece;
    registry.push_back(piece);
    piece->nested = [&] { registry.clear(); };
    piece.reset();

    canvas.add_rectangle(0, 0, 10, 10, platform::Opt().set_fill("red").set_tag("p"));
    canvas.bind_items("p", EventKind::click, guarded(registry.front(), &Piece::on_click));
    canvas.press(5, 5, {});
    EXPECT_TRUE(watch.expired());  // freed once the handler returned

    // A handler that fires for a piece already gone does nothing.
    canvas.press(5, 5, {});
}

using ViewLifetime = StageFixture;

TEST_F(ViewLifetime, AViewThatItsOwnReleaseDeletesLivesUntilTheOutermostHandlerReturns) {
    const Id t = turtle(600, 300);
    const Id start_tile = start_of(t);
    std::weak_ptr<TileView> start = view(start_tile).shared_from_this();
    std::weak_ptr<TurtleView> figure = turtle_view(t).shared_from_this();
    const program::Point corner{tile(start_tile).x, tile(start_tile).y};
    // Thrown away by its own gesture: the release handler deletes the view it runs on.
    gesture(corner.x + 10, corner.y + 10, 60, corner.y + 10);
    EXPECT_TRUE(program().turtles.empty());
    EXPECT_EQ(canvas().views->tile(start_tile), nullptr);
    EXPECT_TRUE(start.expired()) << "the release was the outermost handler";
    EXPECT_TRUE(figure.expired());

    // Inside an outer handler, memory waits for it.
    const Id other = turtle(600, 300);
    std::weak_ptr<TurtleView> waiting = turtle_view(other).shared_from_this();
    {
        platform::Canvas::HandlerScope scope(canvas());
        program().delete_turtle(other);
        EXPECT_FALSE(waiting.expired());
    }
    EXPECT_TRUE(waiting.expired());
}
