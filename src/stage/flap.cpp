#include "stage/flap.h"

#include "common/constants.h"
#include "stage/workspace.h"
#include "tiles/org_tiles.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Opt;

Flap::Flap(Workspace& workspace) : canvas(workspace) {
    draw();
}

void Flap::draw() {
    flame = canvas.add_rectangle(0, 0, 198, 200, Opt().set_fill("LightCyan3").set_outline("LightCyan3"));
    line = canvas.add_rectangle(197, 0, 200, 200, Opt().set_fill("thistle4").set_outline("thistle4"));
    topturtle1 = TurtleBase::create<OrgTurtle>(canvas, 40, 35, "red");
    topturtle2 = TurtleBase::create<OrgTurtle>(canvas, 95, 35, "green");
    topturtle3 = TurtleBase::create<OrgTurtle>(canvas, 150, 35, "blue");
    double y = 60;
    for (Command command : palette_commands()) {
        const CommandRow& row = command_row(command);
        const std::string name(row.name);
        std::shared_ptr<Tile> tile;
        switch (command) {
            case Command::module:
                tile = Tile::create<OrgTileModule>(15, y, canvas, name, row.palette_option);
                break;
            case Command::call:
                tile = Tile::create<OrgTileCall>(15, y, canvas, name, row.palette_option);
                break;
            case Command::if_:
                tile = Tile::create<OrgTileIf>(15, y, canvas, name, row.palette_option);
                break;
            default:
                tile = Tile::create<OrgTile>(15, y, canvas, name, row.palette_option);
                break;
        }
        flap_tile.push_back(tile);
        y += 40 + (row.shape == TileShape::box ? 25 : 0);
    }
    m_stacking = stacking();
    ifhide();
}

Tile* Flap::if_template() const {
    for (const auto& tile : flap_tile)
        if (tile->cmd == Command::if_) return tile.get();
    return nullptr;
}

void Flap::show() {
    for (platform::ItemId id : {flame, line})
        canvas.configure_item(id, Opt().set_hidden(false));
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        turtle->show_turtle();
    for (const auto& tile : flap_tile)
        tile->show_tile();
    tagraise();
}

void Flap::hide() {
    for (platform::ItemId id : {flame, line})
        canvas.configure_item(id, Opt().set_hidden(true));
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        turtle->hide_turtle();
    for (const auto& tile : flap_tile)
        tile->hide_tile();
}

void Flap::ifshow() {
    if (Tile* tile = if_template()) tile->show_tile();
}

void Flap::ifhide() {
    if (Tile* tile = if_template()) tile->hide_tile();
}

std::vector<platform::ItemId> Flap::stacking() const {
    std::vector<platform::ItemId> ids = {flame, line};
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        ids.insert(ids.end(), {turtle->id1, turtle->id2, turtle->id3, turtle->id4, turtle->id5, turtle->id});
    for (const auto& tile : flap_tile) {
        ids.insert(ids.end(), {tile->rect_id, tile->text_id});
        if (!tile->option.empty())
            ids.insert(ids.end(), {tile->optionbox_id, tile->option_id, tile->optionunit_id});
        if (auto* module = dynamic_cast<ModuleTile*>(tile.get()))
            ids.insert(ids.end(), {module->start_oval1, module->start_oval2, module->start_oval3});
        if (tile->is_box()) ids.push_back(tile->rectbg_id);
    }
    return ids;
}

void Flap::tagraise() {
    // One sequence: when the palette is on top already (the run loop asks after every
    // pass) this costs a comparison and no repaint.
    canvas.raise_sequence(m_stacking);
}

void Flap::changeLang() {
    if (!canvas.parashow) ifshow();  // hidden items have no box to measure
    // Templates relabel as stage tiles do; their captions are their own (caption_text).
    for (const auto& tile : flap_tile)
        tile->relabel();
    if (!canvas.parashow) ifhide();
}

void Flap::resize() {
    const double h = canvas.height;
    canvas.set_coords(flame, {0, 0, 197, h});
    canvas.set_coords(line, {198, 0, 200, h});
}

}  // namespace plovix
