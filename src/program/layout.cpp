#include "program/layout.h"

#include <algorithm>

#include "common/constants.h"
#include "program/chains.h"

namespace plovix::program {

namespace {

const vocab::Caption& caption_of(const Tile& tile) {
    return vocab::NAME(std::string(tile.name()));
}

}  // namespace

std::string caption_text(const Tile& tile) {
    const vocab::Caption& caption = caption_of(tile);
    if (tile.command == Command::module && !tile.is_template)
        return caption.first + std::to_string(tile.module_id);
    // The palette's call template joins both captions: "call module", "モジュールをつかう".
    if (tile.command == Command::call && tile.is_template) return caption.first + caption.second;
    return caption.first;
}

std::string option_text(const Tile& tile) {
    if (tile.option.empty()) return {};
    if (tile.row().option == OptionForm::colour)
        return vocab::CFG.str(tile.command == Command::pendown ? "space_pen" : "space_stamp");
    // A call tile shows only its module number.
    if (tile.command == Command::call) return tile.option.front();
    return joined(tile.option);
}

std::string unit_text(const Tile& tile) {
    return caption_of(tile).second;
}

Font default_font() {
    return Font{"TkDefaultFont", 10};
}

Font option_font(const Tile& tile) {
    return tile.row().option == OptionForm::colour ? default_font() : vocab::CFG.font("tileNumfont");
}

Box text_box(const Measure& measure, Point at, const std::string& text, const Font& font) {
    const Size size = measure.text(text, font);
    return {at.x, at.y - size.height / 2, at.x + size.width, at.y + size.height / 2};
}

namespace {

// Where a start tile's buttons stand, from its left edge: their picture (three 25-pixel
// buttons 30 apart, 85 wide) is centred there, so it begins 92 pixels in.
constexpr double kStartButtonsX = 135;
constexpr double kStartButtonsLeft = 92;

}  // namespace

TileGeometry place_items(const Program& program, const Tile& tile, double x, double y) {
    TileGeometry g;
    g.body = {x, y, x + tile.width, y + tile.height - 1};
    g.caption = {x + 5, y + 12};
    if (tile.is_box()) g.inner = {x + 19, y + 24, x + tile.width - 1, y + tile.height - 11};
    // A module's head is drawn by its cap, which measures itself.
    if (tile.is_head_kind() && tile.command != Command::start) return g;
    const Measure& m = program.measure();
    const Font tilefont = vocab::CFG.font("tilefont");
    const Box c = text_box(m, g.caption, caption_text(tile), tilefont);
    if (tile.command == Command::start) {
        // A caption longer than the buttons' place pushes them, and the body, to the right.
        const double push = std::max(0.0, c.x2 + 5 - (x + kStartButtonsLeft));
        g.buttons = true;
        g.buttons_at = {x + kStartButtonsX + push, y + 14};
        g.body.x2 += push;
        return g;
    }
    if (tile.option.empty()) {
        // A caption alone stretches the body as a unit does, so a longer language keeps it on.
        g.body.x2 = std::max(g.body.x2, c.x2 + 5);
        return g;
    }
    g.option = true;
    g.option_text = {c.x2 + 10, y + 12};
    const Box o = text_box(m, g.option_text, option_text(tile), option_font(tile));
    if (tile.command == Command::pendown) {
        g.option_box = {o.x1 - 5, o.y1 - 2, o.x2 + 5, o.y2};
    } else if (tile.command == Command::stamp) {
        g.option_box = {o.x1 - 5, o.y1 - 2, o.x1 + 14, o.y1 + 17};
    } else {
        g.option_box = {o.x1 - 5, o.y1 + 1, o.x2 + 5, o.y2 - 3};
    }
    g.unit = {o.x2 + 10, y + 12};
    const double unit_end = text_box(m, g.unit, unit_text(tile), tilefont).x2;
    if (unit_end > x + tile.width) g.body.x2 = unit_end;
    return g;
}

TileGeometry geometry(const Program& program, const Tile& tile) {
    TileGeometry g = place_items(program, tile, tile.x, tile.y);
    g.body.x2 = tile.right;
    return g;
}

void refresh_tile(Program& program, Id id, double x, double y) {
    Tile* tile = program.tile(id);
    if (!tile) return;
    tile->x = x;
    tile->y = y;
    tile->right = place_items(program, *tile, x, y).body.x2;
    program.announce(Change::tile_laid_out, id);
}

void refresh_tile_fixedloc(Program& program, Id id) {
    if (const Tile* tile = program.tile(id)) refresh_tile(program, id, tile->x, tile->y);
}

void refresh_varid(Program& program, Id id) {
    program.announce(Change::variables, id);
}

void relabel(Program& program, Id id) {
    Tile* tile = program.tile(id);
    if (!tile) return;
    tile->right = place_items(program, *tile, tile->x, tile->y).body.x2;
    program.announce(Change::tile_relabelled, id);
}

void refresh_all(Program& program, Id id) {
    const Tile* head = program.tile(find_head(program, id));
    if (!head) return;
    double x = head->x, y = head->y;
    if (x <= 0) x = 1;
    if (y <= 0) y = 1;
    refresh_box(program, head->id, x, y);
}

double refresh_box(Program& program, Id first, double x, double y) {
    constexpr int kEmptyBox = 55;  // tile-height-2
    // One frame per open box: where its chain goes on, and the running total of its height.
    // An explicit stack: a child can nest boxes far deeper than any recursion should go.
    struct Frame {
        Id box;  // the box whose inner chain is being laid out; none for the outermost chain
        Id next;
        double x, y, total;
    };
    std::vector<Frame> stack{{0, first, x, y, 0}};
    while (true) {
        Frame& frame = stack.back();
        Tile* t = program.tile(frame.next);
        if (!t) {
            const double result = frame.total + 35;
            const Id box_id = frame.box;
            stack.pop_back();
            if (!box_id) return result;
            // The box is complete: its height follows from its contents. A body its caption
            // row stretched keeps the stretch, so a long unit ("times" in a longer language)
            // stays on the box.
            Frame& outer = stack.back();
            Tile& box = *program.tile(box_id);
            box.height = box.box_next ? static_cast<int>(result) : kEmptyBox;
            box.x = outer.x;
            box.y = outer.y;
            box.right = std::max(box.right, outer.x + box.width);
            program.announce(Change::box_sized, box_id);
            refresh_varid(program, box_id);
            outer.y += box.height;
            outer.total += box.height;
            outer.next = box.tile_next;
            continue;
        }
        refresh_tile(program, t->id, frame.x, frame.y);
        if (t->is_box()) {
            // The box is laid out and raised before its contents, so they stand above it.
            stack.push_back({t->id, t->box_next, frame.x + 20, frame.y + 25, 0});
            continue;
        }
        refresh_varid(program, t->id);
        frame.y += t->height;
        frame.total += t->height;
        frame.next = t->tile_next;
    }
}

}  // namespace plovix::program
