#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "stage/lifetime.h"

using namespace plovix;
using platform::CanvasEvent;
using platform::EventKind;

namespace {

// A stand-in for a stage object whose click handler runs nested events that delete it.
struct Piece {
    std::vector<std::shared_ptr<Piece>>* registry = nullptr;
    std::function<void()> nested;
    int value = 7;
    int seen = 0;

    void on_click(const CanvasEvent&) {
        nested();      // the run loop: other handlers run here, and one removes this piece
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

    platform::ItemId item = canvas.add_rectangle(0, 0, 10, 10, platform::Opt().set_fill("red").set_tag("p"));
    canvas.bind_items("p", EventKind::click, guarded(registry.front(), &Piece::on_click));
    (void)item;
    canvas.press(5, 5, {});
    EXPECT_TRUE(watch.expired());  // freed once the handler returned

    // A handler that fires for a piece already gone does nothing.
    canvas.press(5, 5, {});
}
