#pragma once

// The palette's templates: tiles drawn 170 wide in the palette that are a source of new
// tiles, never part of a program. A press on a template makes a real tile of the right
// class at the pointer, a drag moves it, and the release hands it to the ordinary release
// handling of a stage tile.
//
// `Org<Base>` adds the template behaviour on top of any tile class, which gives the
// resolution the palette needs without a diamond: its own handlers first, then Base's,
// then Tile's. OrgTile is Org<Tile>, OrgTileIf is Org<IfTile> (the condition pad comes
// from IfTile), OrgTileModule and OrgTileCall add their own drawing.

#include <memory>

#include "tiles/box_tiles.h"
#include "tiles/module_tiles.h"
#include "tiles/tile.h"

namespace plovix {

/// Makes the stage tile that a template with this command and option gives, its top-left
/// corner at (x, y); none for a call template while no module exists.
std::shared_ptr<Tile> make_stage_tile(Workspace& canvas, const std::string& command, const Option& option,
                                      double x, double y);

template <class Base>
class Org : public Base {
public:
    template <class... Args>
    explicit Org(Args&&... args) : Base(std::forward<Args>(args)...) {}

    std::shared_ptr<Tile> dum;  // the tile made by the last press, until its release

    /// Draws the template 170 wide; it marks nothing as modified and links to nothing.
    void construct(double x, double y) override {
        this->draw_tile(x, y, kTemplateWidth);
        this->draw_tile_bind();
        this->draw_option(x, y);
        this->refresh_tile_fixedloc();
        this->tile_next = this->tile_prev = this->box_in = this->box_next = nullptr;
        this->movelist = {this};
    }

    void on_click_tile(const platform::CanvasEvent& event) override {
        this->sx = event.x;
        this->sy = event.y;
        dum = make_stage_tile(this->canvas, this->command, this->option, event.x, event.y);
    }

    void on_drag_tile(const platform::CanvasEvent& event) override {
        if (!dum) return;
        this->canvas.configure_item(this->canvas.tilepointer, platform::Opt().set_hidden(true));
        // The shadow shows where the new tile really goes: the step as the bounds leave it.
        const auto [dx, dy] = dum->bounded_step(event.x - this->sx, event.y - this->sy);
        dum->shadow_pos = {static_cast<double>(dum->width), static_cast<double>(dum->height)};
        dum->show_tileshadow(dx, dy);
        Tile::move_alltiles_xy({dum.get()}, dx, dy);
        dum->show_tilepointer();  // where a release would find the tile
        this->sx = event.x;
        this->sy = event.y;
    }

    void on_release_tile(const platform::CanvasEvent& event) override {
        this->canvas.configure_item(this->canvas.tileshadow, platform::Opt().set_hidden(true));
        if (!dum) return;
        std::shared_ptr<Tile> tile = std::move(dum);
        this->canvas.tiles.push_back(tile);
        tile->draw_var();
        tile->refresh_varid();
        tile->on_release_tile(event);
    }

    void rectbgFill() override {}  // a template's inner box keeps the palette's colour

    static constexpr int kTemplateWidth = 170;
};

using OrgTile = Org<Tile>;
using OrgTileIf = Org<IfTile>;

class OrgTileModule : public Org<ModuleTile> {
public:
    OrgTileModule(Workspace& canvas, std::string command, Option option);
    /// The module body and cap with the bare caption: no number and no parameter buttons.
    void draw_tile(double x, double y, int tile_width) override;
    void refresh_tile(double x, double y) override;
    /// The caption without a number.
    std::string caption_text() const override;
};

class OrgTileCall : public Org<Tile> {
public:
    using Org<Tile>::Org;
    /// Both call captions joined ("call module", "モジュールをつかう").
    std::string caption_text() const override;
};

}  // namespace plovix
