#pragma once

// The stage from the keyboard, and the stage as assistive technology reads it. The focus
// moves over spots: the palette's sample turtles and templates, then each turtle with its
// program, then the modules and the free chains. Tab goes from group to group (and out to
// the toolbar), the arrows along a program: up and down in chain order, right into a box
// or a call's arguments and left out again. Enter on a template drops a new tile where the
// last stage spot said, as a drop there would; Delete throws a tile away with everything
// below it, as a drag to the trash would; Enter or Space opens an option's pad or starts a
// turtle. Keys do nothing while the pointer holds something.
//
// Spots name tiles and turtles by id: a key may take any of them off the stage, and a spot
// that no longer exists is replaced by the nearest one that does.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "program/keys.h"
#include "program/program.h"

namespace plovix {

class Workspace;
class Flap;

class Keyboard {
public:
    enum class Kind { none, sample, template_tile, turtle, tile, inside, argument };
    /// A place the focus can be: a tile, the top of a box's inside, a call's argument field
    /// (part 1 to 3), a turtle or one of the palette's samples (by colour).
    struct Spot {
        Kind kind = Kind::none;
        program::Id id = 0;
        int part = 0;
        std::string color;
        bool operator==(const Spot&) const = default;
    };

    Keyboard(Workspace& canvas, Flap& flap);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// What the keys reach (the surface's hooks call these).
    bool on_key(int key, Qt::KeyboardModifiers modifiers);
    bool on_tab(bool forward);
    void on_focus(bool in, Qt::FocusReason reason);
    std::vector<platform::SurfaceObject> objects() const;

    /// Where the focus is, and where Enter on a template puts a new tile.
    const Spot& focus() const { return m_focus; }
    const program::KeyPlace& target() const { return m_target; }
    /// The keys are on `tile` again (a pad for it closed); the ring shows as it did.
    void settle_on(program::Id tile);
    /// Whether the ring shows where the keys are: only then do keys act.
    bool ring_shown() const;
    /// Moves the focus (tests and the menus may set it; an unknown spot is ignored).
    void set_focus(const Spot& spot);
    /// Draws the ring again where the focus is (after the stage changed).
    void refresh();
    /// Puts the ring back on top (the palette rises after every pass of a run).
    void raise_ring();

private:
    using Group = std::vector<Spot>;
    std::vector<Group> groups() const;
    Group palette() const;
    Group program_of(program::Id head, program::Id turtle) const;
    bool exists(const Spot& spot) const;
    /// Where the keys start: the palette's first spot.
    Spot first_spot() const;
    /// The spot of what the pointer pressed at (x, y): a tile, or none on the empty stage.
    Spot pressed_spot(double x, double y) const;
    /// The group and place of a spot; {-1, -1} when it is in none.
    std::pair<int, int> locate(const Spot& spot) const;
    void move_along(int step);
    void move_in();
    void move_out();
    void enter();
    void remove();
    void after_made(program::Id tile);
    std::optional<platform::Box> box_of(const Spot& spot) const;
    platform::SurfaceObject object_of(const Spot& spot) const;
    void draw_ring();
    void set_target_from(const Spot& spot);

    Workspace& m_canvas;
    Flap& m_flap;
    program::Program& m_program;
    Spot m_focus;
    program::KeyPlace m_target;
    platform::ItemId m_ring_outer = 0, m_ring_inner = 0, m_target_ring = 0;
    int m_listening = 0;
    bool m_shown = false;  // the ring shows once the keys are used
};

}  // namespace plovix
