#pragma once

// The workspace context: the stage's canvas together with every piece of state that the
// stage's parts share. Tiles, turtles, the palette, the pads, the menus and the toolbar all
// receive it, and they find each other through it.

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/number.h"
#include "common/ordered_map.h"
#include "platform/canvas.h"

namespace plovix {

class Flap;
class Stage;
class MainMenu;
class Tile;
class MainTurtle;
class PadNum;
class PadNumIf;
class PadColor;
class PadModule;

/// A loop variable's entry: its stored value and the repeat tile that owns it.
struct VariableEntry {
    Number value;
    std::shared_ptr<Tile> tile;
};

class Workspace : public platform::Canvas {
public:
    explicit Workspace(QWidget* parent = nullptr);
    ~Workspace() override;

    /// Takes a tile off the registry of stage tiles. Its memory waits in the graveyard
    /// until the outermost event handler has returned (see lifetime.h).
    void remove_tile(Tile* tile);
    /// Keeps an object that left the stage alive until the outermost handler returns.
    void retire(std::shared_ptr<void> object);
    /// Every turtle's next tile to run becomes none, which ends every run in progress.
    void clear_next_tiles();
    /// Shows the stage's message tile (Stage::msgtile): the one way every part talks to the
    /// child. A workspace without a stage, as in tests of tiles alone, shows nothing.
    void msgtile(double x, double y, const std::string& text);

    // View flags.
    bool scriptshow = true;  // palette, tiles, start tiles, link lines and badges shown
    bool gridshow = false;   // grid shown; dropped turtles snap to it
    bool parashow = false;   // variable badges, pad variable keys and the if template shown

    Flap* flap = nullptr;
    Stage* stage = nullptr;
    MainMenu* mainmenu = nullptr;

    // Registries: the only owners of the stage's tiles and turtles.
    std::vector<std::shared_ptr<Tile>> tiles;          // in the order placed
    std::map<int, std::shared_ptr<Tile>> modules;      // module number to module tile
    std::vector<std::shared_ptr<MainTurtle>> turtles;  // in the order made
    OrderedMap<std::string, VariableEntry> variables;  // loop variables, in the order entered

    std::vector<platform::ItemId> gridline;
    bool msgdisp = false;               // the message tile survives the next click on the surface
    bool loopstatus = false;            // the run loop is active
    std::string startb_disp = "start";  // what the start-all button offers: "start" or "stop"
    std::string language = "en";

    // The four pads (the fields carry their classes' names).
    plovix::PadNum* PadNum = nullptr;
    plovix::PadNumIf* PadNumIf = nullptr;
    plovix::PadColor* PadColor = nullptr;
    plovix::PadModule* PadModule = nullptr;

    int width = 0;  // the surface's size, renewed on every resize
    int height = 0;

    // The stage's own items.
    platform::ItemId tilepointer = 0;
    platform::ItemId tileshadow = 0;
    platform::ItemId msgtx = 0;
    platform::ItemId msgbox1 = 0;
    platform::ItemId msgbox2 = 0;
    platform::ItemId version = 0;

    bool updateflg = false;  // the project has unsaved changes
    double ratex = 1.0;      // display scale
    double ratey = 1.0;

protected:
    void on_quiescent() override { m_graveyard.clear(); }

private:
    std::vector<std::shared_ptr<void>> m_graveyard;
};

}  // namespace plovix
