#pragma once

// The workspace context: the stage's canvas together with every piece of state that the
// stage's parts share. Tiles, turtles, the palette, the pads, the menus and the toolbar all
// receive it, and they find each other through it.

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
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

    // Each group below says which subsystem writes it; everything on the stage reads it.

    // View flags. Written by the toolbar (menus); the stage starts them.
    bool scriptshow = true;  // palette, tiles, start tiles, link lines and badges shown
    bool gridshow = false;   // grid shown; dropped turtles snap to it
    bool parashow = false;   // variable badges, pad variable keys and the if template shown

    // The stage's parts, wired once by the stage when it is built; never replaced.
    Flap* flap = nullptr;
    Stage* stage = nullptr;
    MainMenu* mainmenu = nullptr;
    plovix::PadNum* PadNum = nullptr;  // the four pads (the fields carry their classes' names)
    plovix::PadNumIf* PadNumIf = nullptr;
    plovix::PadColor* PadColor = nullptr;
    plovix::PadModule* PadModule = nullptr;

    // Registries: the only owners of the stage's tiles and turtles. Written by the tiles
    // (placing, deleting, numbering modules, naming loop variables), the turtles (the
    // palette's sample turtles and the trash) and, later, by opening a project.
    std::vector<std::shared_ptr<Tile>> tiles;          // in the order placed
    std::map<int, std::shared_ptr<Tile>> modules;      // module number to module tile
    std::vector<std::shared_ptr<MainTurtle>> turtles;  // in the order made
    OrderedMap<std::string, VariableEntry> variables;  // loop variables, in the order entered
    std::unordered_set<std::string> turtle_names;      // the names of the runnable turtles made

    // Run state. Written by the run loop and the start controls (run); the toolbar's
    // start-all button reads and writes them too.
    bool loopstatus = false;            // the run loop is active
    std::string startb_disp = "start";  // what the start-all button offers: "start" or "stop"
    bool msgdisp = false;               // the message tile survives the next click on the surface

    // Written by the menus: the grid's lines and the interface language.
    std::vector<platform::ItemId> gridline;
    std::string language = "en";

    // Written by the stage: the surface's size (renewed on every resize) and its own items.
    int width = 0;
    int height = 0;
    platform::ItemId tilepointer = 0;  // the insertion pointer; tiles and the step mark place it
    platform::ItemId tileshadow = 0;   // the drag shadow; tiles place it
    platform::ItemId msgtx = 0;        // the message tile: its text and two boxes
    platform::ItemId msgbox1 = 0;
    platform::ItemId msgbox2 = 0;
    platform::ItemId version = 0;  // the corner label

    // Set by every edit (tiles, turtles, pads); cleared by the stage at start-up and, later,
    // by saving, opening and New Project.
    bool updateflg = false;  // the project has unsaved changes

    // Written once by the stage at start-up: the screen's pixels for each of the window's.
    double ratex = 1.0;
    double ratey = 1.0;

protected:
    void on_quiescent() override { m_graveyard.clear(); }

private:
    std::vector<std::shared_ptr<void>> m_graveyard;
};

}  // namespace plovix
