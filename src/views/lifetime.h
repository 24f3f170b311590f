#pragma once

// The ownership rule for what the stage draws, in one place.
//
// The program's records are values named by id: nothing keeps a pointer to a tile or a
// turtle across events, and a record deleted by a handler deeper on the stack is simply not
// found again by id. What handlers are bound to are the views: each is owned through
// std::shared_ptr by the program's view (ProgramView), one per record. A handler bound on
// the canvas never holds its view strongly: it holds a weak reference and locks it for
// exactly as long as it runs, and a handler that fires for a view already gone does nothing.
// A view whose record goes removes its canvas items at once; its memory is handed to the
// view host (`ViewHost::retire`) and lives on until the outermost handler returns. A sketch
// item (a tile's cap and strip of variables) is drawn by its view through a plain pointer:
// the view deletes it when it removes its items and, at the latest, when it is destroyed,
// which is always before the canvas goes.
//
// "Until the outermost handler returns" is kept by the canvas's HandlerScope: pointer events
// enter one, and so does every other entry point that may delete (menu entries, toolbar
// buttons, the runs' timer, dropped files) through `as_handler`. The memory of everything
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
