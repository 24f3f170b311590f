#pragma once

// Undo's steps as data: what an edit changed, as the records before and after it. A step
// keeps only the tiles and turtles that changed and the registries, so a long history of
// small edits costs little beside a large project; pen stores are shared, never copied.
//
// Runs are not steps, and what a run draws is not undone: a turtle that an edit did not
// change keeps its place and its drawing when the edit is undone. Which of a turtle's
// fields an edit may change is the edit's to say (`TurtleField`).

#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "program/program.h"

namespace plovix::program {

/// The turtle fields an edit may change; a turtle that it made or took away comes or goes
/// whole whatever the fields.
enum TurtleField : int {
    no_turtle_field = 0,
    turtle_place = 1,    // where it stands (a dragged turtle, a start tile pushing it back)
    turtle_heading = 2,  // where it faces (a clear)
    turtle_pen = 4,      // what it drew (a clear)
};

/// One side of a step: the records that the edit changed, as they were on that side (none:
/// the record did not exist), and the registries.
struct Patch {
    std::vector<std::pair<Id, std::optional<Tile>>> tiles;
    std::vector<std::pair<Id, std::optional<Turtle>>> turtles;
    std::vector<Id> tile_order;
    std::map<int, Id> modules;
    OrderedMap<std::string, VariableEntry> variables;
    std::vector<Id> turtle_order;
    std::unordered_set<std::string> names;
};

struct UndoStep {
    Patch before, after;
    int fields = no_turtle_field;
    std::string what;  // the edit's name, a vocabulary key
    Command command = Command::unknown;
};

/// One step for undo around an edit: opened unless a gesture's press opened it already,
/// closed with its name when the edit is complete.
class EditStep {
public:
    EditStep(Program& program, const char* what, Command command, int fields = no_turtle_field)
        : m_program(program), m_what(what), m_command(command), m_fields(fields) {
        m_program.begin_edit();
    }
    ~EditStep() { m_program.end_edit(m_what, m_command, m_fields); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    Program& m_program;
    const char* m_what;
    Command m_command;
    int m_fields;
};

/// One step of several edits and what follows them: a pad's choice with the layout that
/// closing the pad makes.
class EditGroup {
public:
    EditGroup(Program& program, const char* what, Command command)
        : m_program(program), m_what(what), m_command(command) {
        m_program.begin_edit();
        m_program.hold_edit();
    }
    ~EditGroup() {
        m_program.release_edit();
        m_program.end_edit(m_what, m_command, no_turtle_field);
    }
    EditGroup(const EditGroup&) = delete;
    EditGroup& operator=(const EditGroup&) = delete;

private:
    Program& m_program;
    const char* m_what;
    Command m_command;
};

/// The step from `before` to `after`, or none when the edit changed nothing.
std::optional<UndoStep> make_step(const Records& before, const Records& after, int fields);
/// Puts `side` of the step (its before for an undo, its after for a redo) on the program,
/// tells the views, and ends every run as an edit does.
void apply(Program& program, const UndoStep& step, bool undo);

}  // namespace plovix::program
