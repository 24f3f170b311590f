/*
 * Turns a palette template's command into a real stage tile and draws the templates whose look
 * differs from their stage tiles. Org calls make_stage_tile on a press and keeps the result until
 * the release.
 */
#include "tiles/org_tiles.h"

#include "common/constants.h"
#include "stage/workspace.h"

namespace plovix {

std::shared_ptr<Tile> make_stage_tile(Workspace& canvas, const std::string& command, const Option& option,
                                      double x, double y) {
    switch (command_named(command).value_or(Command::unknown)) {
        case Command::module:
            return Tile::create<ModuleTile>(x, y, canvas, command, option);
        case Command::call:
            // The null result leaves Org without a tile, so the drag and release that follow do
            // nothing to the program.
            if (canvas.modules.empty()) return nullptr;
            return Tile::create<CallTile>(x, y, canvas, command, option);
        case Command::repeat:
            return Tile::create<RepTile>(x, y, canvas, command, option);
        case Command::if_:
            return Tile::create<IfTile>(x, y, canvas, command, option);
        // Commands that command_named does not recognise also end here, as plain tiles.
        default:
            return Tile::create<Tile>(x, y, canvas, command, option);
    }
}

OrgTileModule::OrgTileModule(Workspace& workspace, std::string name, Option opt)
    : Org<ModuleTile>(workspace, std::move(name), std::move(opt), 0) {}

// Leaves out the base version's numbering and buttons, so a template keeps module_id 0.
void OrgTileModule::draw_tile(double x, double y, int tile_width) {
    tiletype = 1;
    height = 30;
    width = tile_width;
    draw_tile_sub(x, y, width, caption_text());
}

std::string OrgTileModule::caption_text() const {
    return vocab::NAME(command).first;
}

void OrgTileModule::refresh_tile(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
}

std::string OrgTileCall::caption_text() const {
    const auto& caption = vocab::NAME(command);
    return caption.first + caption.second;
}

}  // namespace plovix
