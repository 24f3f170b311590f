#pragma once

// The ownership rule for stage objects, in one place.
//
// Tiles and turtles are owned through std::shared_ptr by the workspace's registries
// (canvas.tiles, canvas.turtles). A handler bound on the canvas never holds its target
// strongly: it holds a weak reference and locks it for exactly as long as it runs. The run
// loop processes events inside a click handler, so a handler deeper on the stack may take
// the object out of its registry (delete it from the stage); the object's memory then lives
// on until the last handler that uses it returns, and a handler that fires for an object
// already gone does nothing. Deleting from the stage removes an object's canvas items at
// once; only its memory waits.
//
// "Until the last handler returns" is kept by the canvas's HandlerScope: pointer events
// enter one, and so does every other entry point that may delete (menu entries, toolbar
// buttons, the run loop, dropped files) through `as_handler`. The memory of everything
// taken off the stage is released when the outermost scope ends, never earlier.

#include <functional>
#include <memory>
#include <utility>

#include "platform/canvas.h"

namespace plovix {

/// A handler that calls `method` on `target` while `target` is alive, and keeps it alive
/// for the duration of the call.
template <class T, class Method>
auto guarded(const std::shared_ptr<T>& target, Method method) {
    std::weak_ptr<T> weak = target;
    return [weak, method](auto&&... args) {
        if (std::shared_ptr<T> self = weak.lock())
            std::invoke(method, *self, std::forward<decltype(args)>(args)...);
    };
}

/// Wraps `action` as an entry point of the stage: it runs inside a HandlerScope of the
/// canvas that `canvas_source()` returns when it runs (none yet: it runs bare), so that
/// nothing it or anything nested in it deletes is freed before it returns.
template <class CanvasSource, class Action>
auto as_handler(CanvasSource canvas_source, Action action) {
    return [canvas_source, action](auto&&...) {
        if (platform::Canvas* canvas = canvas_source()) {
            platform::Canvas::HandlerScope scope(*canvas);
            action();
        } else {
            action();
        }
    };
}

}  // namespace plovix
