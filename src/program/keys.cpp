#include "program/keys.h"

#include <algorithm>

namespace plovix::program {

namespace {

bool overlaps(const Box& a, const Box& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Where the new tile's top-left corner must stand for a release to link it at the place.
Point drop_point(const Program& program, const Tile& made, KeyPlace place) {
    const Tile* target = program.tile(place.tile);
    if (!target || made.is_head_kind()) return free_place(program, made.width, made.height + 40);
    // The corner over the target's body links after it; over a box's top strip, into the box;
    // over its bottom strip (below its inner chain and left of it), after the box.
    if (place.inside && target->is_box()) return {target->x + 10, target->y + 10};
    if (target->is_box()) return {target->x + 10, target->y + target->height - 3};
    return {target->x + 10, target->y + 10};
}

}  // namespace

Point free_place(const Program& program, double width, double height) {
    std::vector<Box> taken;
    for (Id id : program.tiles) {
        const Tile& t = *program.tile(id);
        taken.push_back({t.x - 10, t.y - 10, std::max(t.right, t.x + t.width) + 10, t.y + t.height + 10});
    }
    for (Id id : program.turtles)
        taken.push_back(figure_box(*program.turtle(id)));
    const double right = std::max(260.0, program.width - 40), bottom = std::max(80.0, program.height - 20);
    for (double y = 40; y + height <= bottom; y += 40) {
        for (double x = 240; x + width <= right; x += 60) {
            const Box box{x, y, x + width, y + height};
            if (std::none_of(taken.begin(), taken.end(), [&](const Box& b) { return overlaps(box, b); }))
                return {x, y};
        }
    }
    return {240, 40};
}

Id key_drop_template(Program& program, Drag& drag, Id template_tile, KeyPlace place) {
    const Tile* source = program.tile(template_tile);
    if (!source || !source->is_template) return 0;
    const Point press{source->x + 5, source->y + 5};
    template_press(program, drag, template_tile, press.x, press.y);
    const Id made = drag.tile;
    const Tile* tile = program.tile(made);
    if (!tile) {
        template_release(program, drag, false);  // closes the edit the press opened
        return 0;
    }
    const Point to = drop_point(program, *tile, place);
    template_drag(program, drag, press.x + (to.x - tile->x), press.y + (to.y - tile->y));
    template_release(program, drag, false);
    return program.tile(made) ? made : 0;
}

Id key_drop_turtle(Program& program, const std::string& color) {
    // The figure's centre; its start tile comes 20 pixels right of and below it.
    const Point corner = free_place(program, 240, 90);
    const Point at{corner.x + 30, corner.y + 25};
    const std::size_t before = program.turtles.size();
    drop_turtle(program, color, at, at.x, at.y, false);
    // A new turtle joins the turtles at their end.
    return program.turtles.size() > before ? program.turtles.back() : 0;
}

void key_trash_tile(Program& program, Drag& drag, Id tile) {
    const Tile* t = program.tile(tile);
    if (!t || !t->placed) return;
    const double x = t->x + 5, y = t->y + 5;
    on_click_tile(program, drag, tile, x, y);
    on_release_tile(program, drag, true);
    drag = Drag{};
}

void key_trash_turtle(Program& program, Drag& drag, Id turtle) {
    const Turtle* t = program.turtle(turtle);
    if (!t) return;
    const double x = t->x, y = t->y;
    on_click_turtle(program, drag, turtle, x, y);
    on_release_turtle(program, drag, turtle, x, y, true);
    drag = Drag{};
}

}  // namespace plovix::program
