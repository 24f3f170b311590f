#pragma once

// Modules are a child's procedures: a module tile heads the module's body and carries a
// number and up to three parameters (A, B, C); a call tile runs a module with arguments.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QPixmap>

#include "tiles/tile.h"

namespace plovix {

class ModuleTile : public Tile {
public:
    /// `moduleid` 0 means: take the smallest number not in use when drawn.
    ModuleTile(Workspace& canvas, std::string command, Option option, int moduleid = 0);

    int module_id = 0;
    std::vector<std::string> varname;  // the parameter names, "A", "B", "C" in that order
    QPixmap ICON_PLUS, ICON_MINUS;
    platform::ItemId start_oval1 = 0, start_oval2 = 0, start_oval3 = 0;  // the cap
    platform::ItemId varb1 = 0;                                          // the plus button
    platform::ItemId varb2 = 0;                                          // the minus button
    std::array<platform::ItemId, 3> vartx_id{};                          // parameter labels
    std::array<platform::ItemId, 3> vartxbox_id{};                       // and their boxes

    int module_number() const override { return module_id; }
    const std::vector<std::string>* parameters() const override { return &varname; }
    /// The caption followed directly by the module's number ("module2", "モジュール2").
    std::string caption_text() const override;
    void draw_tile(double x, double y, int tile_width) override;
    void draw_tile_bind() override;
    void refresh_tile(double x, double y) override;
    void delete_tile() override;
    void show_tile() override;
    void hide_tile() override;
    /// The caption, body and cap of a module tile (shared with the palette's template).
    void draw_tile_sub(double x, double y, int tile_width, const std::string& caption);
    /// Placed from the palette: takes the smallest free number, registers, draws the labels.
    void draw_var() override;
    /// The three parameter labels, 9, 34 and 59 pixels right of the body.
    void draw_var_pos();
    /// One label: the letter in white on a "#9437FF" box; returns (text, box).
    std::pair<platform::ItemId, platform::ItemId> draw_var_sub(const std::string& letter, double x, double y);
    /// Shows the labels and the plus and minus buttons while the parameter view is on.
    void refresh_varid() override;
    void varb_plus(const platform::CanvasEvent& event = {});
    void varb_minus(const platform::CanvasEvent& event = {});
    /// Every call tile of this module shows as many argument fields as it has parameters.
    void var_call_refresh();
    /// Whether canvas.modules holds this tile under its number (from its landing on the
    /// stage until its deletion).
    bool registered() const;

protected:
    void move_own_items(double dx, double dy) override;
};

class CallTile : public Tile {
public:
    /// An empty option becomes the smallest module number on the stage with three
    /// arguments "0".
    CallTile(Workspace& canvas, std::string command, Option option);

    /// The arguments for the parameters A, B and C, each one operand or three texts.
    std::array<Option, 3> args{Option{"0"}, Option{"0"}, Option{"0"}};
    Tile* callmodule = nullptr;

    int module_number() const override;
    void construct(double x, double y) override;
    /// Finds the called module and draws the three argument fields, hidden.
    void draw_var() override;
    void refresh_varid() override;
    void refresh_varid_sub(int i, double x, double y);
    void refresh_varid_hide(int i);
    void delete_tile() override;
    void set_option(const platform::CanvasEvent& event) override;
    void set_option_call_0(const platform::CanvasEvent&) { set_option_call(0); }
    void set_option_call_1(const platform::CanvasEvent&) { set_option_call(1); }
    void set_option_call_2(const platform::CanvasEvent&) { set_option_call(2); }
    /// Opens the number pad at argument field p (0 to 2).
    void set_option_call(int p);
    const Option& operand_option(int p) const override { return p >= 1 && p <= 3 ? args[p - 1] : option; }
    platform::ItemId argument_box(int p) const override {
        return p >= 1 && p <= 3 ? varbox_id[p - 1] : optionbox_id;
    }

    std::array<platform::ItemId, 3> var_id{};       // argument value texts
    std::array<platform::ItemId, 3> varbox_id{};    // the white boxes behind them
    std::array<platform::ItemId, 3> vartx_id{};     // the letters A, B, C
    std::array<platform::ItemId, 3> vartxbox_id{};  // the frames
};

}  // namespace plovix
