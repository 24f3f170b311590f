#pragma once

// The program as data: every tile and turtle as a record, the registries the stage keeps
// (tiles in the order placed, modules by number, loop variables in the order entered,
// turtles in the order made), and the view settings the rules depend on. It holds no
// widgets and no canvas; the stage draws it from its notices.
//
// Records are values in maps keyed by id. A pointer to a record is good until the next
// change that deletes records; across events only ids are kept.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/number.h"
#include "common/ordered_map.h"
#include "program/measure.h"
#include "program/notice.h"
#include "program/tile.h"
#include "program/turtle.h"

namespace plovix::program {

/// A loop variable's entry: its stored value and the repeat tile that owns it.
struct VariableEntry {
    Number value;
    Id tile = 0;
    bool operator==(const VariableEntry&) const = default;
};

/// The views that the rules depend on: hidden tiles take no drop, the trash works only
/// with the script view on, and a dropped turtle snaps to the grid.
struct Flags {
    bool scriptshow = true;  // palette, tiles, start tiles, link lines and badges shown
    bool parashow = false;   // variable badges, pad variable keys and the if template shown
    bool gridshow = false;   // grid shown; dropped turtles snap to it
};

/// Everything a project holds, as a copyable whole (undo and recovery copies take it).
struct Records {
    std::unordered_map<Id, Tile> tile_records;
    std::unordered_map<Id, Turtle> turtle_records;
    std::vector<Id> tiles;                             // every placed tile, in the order placed
    std::map<int, Id> modules;                         // module number to module tile
    OrderedMap<std::string, VariableEntry> variables;  // loop variables, in the order entered
    std::vector<Id> turtles;                           // in the order made; runs visit them so
    std::vector<Id> templates;                         // the palette's templates, never placed
    std::unordered_set<std::string> names;             // the turtles' names, which must differ
    Id last_id = 0;                                    // ids are given in creation order

    // Records by id; none when there is no such record.
    Tile* tile(Id id);
    const Tile* tile(Id id) const;
    Turtle* turtle(Id id);
    const Turtle* turtle(Id id) const;
};

class Program : public Records {
public:
    explicit Program(const Measure& measure);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const Measure& measure() const { return *m_measure; }

    Flags flags;
    double width = 1000, height = 620;  // the stage's size, which bounds drags and drops
    bool updateflg = false;             // the project has unsaved changes
    bool loopstatus = false;            // a run is going on (the stage's timer makes its passes)
    bool paused = false;                // the passes wait for Resume; every turtle keeps its state
    /// Told of every tile a turtle carries out, just before it does (for observers such as
    /// the tests; nothing in the program relies on it).
    std::function<void(const Turtle&, const Tile&)> observer;

    /// The turtle whose start tile heads the chain that holds `tile`, or none.
    Turtle* owner(Id start_tile);

    // Notices.
    /// Adds a listener; the returned number takes it away again (`unlisten`).
    int listen(Listener listener);
    /// While one lives, nothing is announced; when the last goes, `everything` is: for
    /// changes so large that every view is better made again (opening a project).
    class Quiet {
    public:
        explicit Quiet(Program& program) : m_program(program) { ++m_program.m_quiet; }
        ~Quiet() {
            if (--m_program.m_quiet == 0) m_program.announce(Change::everything);
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Program& m_program;
    };
    void unlisten(int handle);
    void announce(const Notice& notice) const;
    void announce(Change change, Id tile = 0, Id turtle = 0) const;
    /// Sets the unsaved flag and says so.
    void modified();
    /// An edit that undo can take back begins: its first change comes next. A gesture opens
    /// one at the press and closes it at the release; an edit already open stays the one.
    void begin_edit();
    /// The edit is complete: `what` names it (a vocabulary key), `command` the tile it
    /// concerns, `fields` the turtle fields it may have changed (history.h).
    void end_edit(const char* what, Command command, int fields);
    bool edit_open() const { return m_edit_open; }
    /// Edits made while a group is held are one with it: the group's end closes them
    /// (EditGroup, history.h).
    void hold_edit() { ++m_held; }
    void release_edit() { --m_held; }

    // Making and deleting.
    Id next_id() { return ++last_id; }
    /// A new tile of `command` with its top-left corner at (x, y), laid out where it stands,
    /// in no registry yet (`place` enters it). A module tile takes `module_number`, or else
    /// the smallest free number; a call tile without an option calls the smallest module.
    Tile& make_tile(Command command, Option option, double x, double y, int module_number = 0);
    /// One of the palette's templates: 170 wide, never placed, a source of new tiles.
    Tile& make_template(Command command, Option option, double x, double y);
    /// Enters a made tile at the end of the tiles.
    void place(Id tile);
    /// Removes a tile and its registrations; links are not changed. Every turtle's next tile
    /// becomes none, which ends every run; a start tile's turtle goes with it.
    void delete_tile(Id tile);
    /// A runnable turtle centred at (x, y) heading up, named "turtle" and its id; not yet
    /// entered in the turtles.
    Turtle& make_turtle(double x, double y, const std::string& color);
    /// Gives the turtle `wanted` as its name, or that name with a suffix when another turtle
    /// has it: its drawings are found by name.
    void set_name(Turtle& turtle, const std::string& wanted);
    /// Removes a turtle with its drawings and its start tile's chain.
    void delete_turtle(Id turtle);
    /// Everything goes: every turtle and tile, every registration (the palette's templates stay).
    void clear();
    /// Takes another program's records, view flags and stage size: a copy to work on apart
    /// (a printout, an animation). Its listeners and its runs' state stay its own.
    void copy_from(const Program& other);

    // Registries.
    /// The module tile with that number, or none.
    Tile* find_module(int number);
    const Tile* find_module(int number) const;
    /// How many argument fields a call tile has: its module's parameters (at most three),
    /// none while no module has its number.
    int argument_count(const Tile& call) const;
    /// Whether any call tile calls the module that `module` numbers.
    bool find_call(const Tile& module) const;
    /// The smallest module number from 1 up that no module tile has.
    int set_module_num() const;
    /// The first loop-variable name that no repeat tile on the stage has.
    std::string get_newvar() const;
    /// The loop-variable name with index n: D..Z without M, then DD, DE, ... ZZ, then longer.
    static std::string conv_alf(int n);
    /// Every turtle's next tile becomes none: every run ends at the next pass.
    void clear_next_tiles();

private:
    Tile& make(Command command, Option option, double x, double y, bool template_tile, int module_number);

    const Measure* m_measure;
    std::map<int, Listener> m_listeners;
    int m_next_listener = 0;
    int m_quiet = 0;
    bool m_edit_open = false;
    int m_held = 0;
};

}  // namespace plovix::program
