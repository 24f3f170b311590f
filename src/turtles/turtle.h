#pragma once

// Turtles. TurtleBase is the figure on the stage: an image with a head and four legs that
// show its heading, a dashed link line to its start tile, and the handling that drags it or
// drops it on the trash. MainTurtle is the turtle that runs programs: it adds the pen, the
// motions, the mark and the interpreter's run state.

#include <QPixmap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/number.h"
#include "platform/canvas.h"
#include "turtles/pen_store.h"

namespace plovix {

class Tile;
class StartTile;
class Workspace;

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

class TurtleBase : public std::enable_shared_from_this<TurtleBase> {
public:
    TurtleBase(Workspace& canvas, std::string color);
    virtual ~TurtleBase() = default;
    TurtleBase(const TurtleBase&) = delete;
    TurtleBase& operator=(const TurtleBase&) = delete;

    /// Makes a turtle of class T centred at (x, y), heading up: constructs it and draws it.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Workspace& canvas, double x, double y, Args&&... args) {
        auto turtle = std::make_shared<T>(canvas, std::forward<Args>(args)...);
        turtle->construct(x, y);
        return turtle;
    }

    Workspace& canvas;
    double direction = -90;  // degrees: -90 up, 0 right, 90 down
    std::string color;       // "red", "green" or "blue"; anything else shows the red body
    QPixmap ICON_TURTLE_B, ICON_TURTLE_G, ICON_TURTLE_R;
    platform::ItemId id = 0;  // the figure's image: the turtle's identity
    std::string tag_turtle;   // "tt" + id
    platform::ItemId id1 = 0, id2 = 0, id3 = 0, id4 = 0, id5 = 0;  // head and legs
    platform::ItemId line = 0;                                     // the link line to the start tile
    StartTile* sttile = nullptr;
    Tile* nxtile = nullptr;  // the next tile to run
    double sx = 0, sy = 0;   // the pointer at the last press on the figure
    bool deleted = false;

    /// Steps after the fields: draw the figure (and, for kinds, more).
    virtual void construct(double x, double y);
    void draw_turtle(double ax, double ay);
    /// The body's picture for the turtle's colour (red for any other).
    const QPixmap& body_image() const;
    void move_eyes();
    /// The offset of a step of `step` pixels in `direction` degrees.
    static Point forward(double step, double direction);
    /// One correction into -180..180: 549 gives 189.
    static double caldir(double direction);
    /// Puts the figure at (x, y), on top, with its link line following (`goto` is a keyword).
    void go_to(double x, double y);
    /// The image's position.
    Point position() const;
    void create_starttile(double ax, double ay);
    void draw_line(double ax, double ay);
    virtual void on_click_turtle(const platform::CanvasEvent& event);
    virtual void on_drag_turtle(const platform::CanvasEvent& event);
    virtual void on_release_turtle(const platform::CanvasEvent& event);
    bool trash_turtle() const;
    /// Moves the figure just far enough to lie wholly on the stage (a release beyond its edge).
    void keep_on_stage();
    virtual void delete_turtle();

    // Only the runnable turtle has a pen and a link line to keep up.
    virtual void move_line() {}
    virtual void show_halo() {}
    virtual void hide_halo() {}

protected:
    /// Deletes the figure: image, head and legs.
    void delete_figure();
};

/// A loop frame: the current pass, the number of passes and the loop variable (none for
/// the box of an if tile).
struct LoopFrame {
    std::int64_t current = 1;
    std::int64_t total = 1;
    std::optional<std::string> name;
};

/// A call frame: the module number, where the caller goes on, and the caller's variables.
struct CallFrame {
    int module = 0;
    Tile* back = nullptr;
    std::map<std::string, Number> saved;
};

/// The deepest a turtle's calls may nest: a module that calls itself before its end stops
/// here with a run error, so that a run's memory stays bounded whatever the program.
inline constexpr std::size_t kMaxCallDepth = 100000;

class MainTurtle : public TurtleBase {
public:
    MainTurtle(Workspace& canvas, std::string color);

    std::string name;  // "turtle" + id; everything it draws carries the tag "pen" + name
    std::string pencolor = "blue";
    bool pendown = false;
    PenStore penline;
    bool stepflg = false;
    std::map<std::string, Number> var;
    std::vector<LoopFrame> loopcount;
    std::vector<CallFrame> callback;
    std::optional<Point> mark_xy, start_xy;
    std::optional<double> mark_dir, start_dir;
    bool errorflg = false;
    /// Told of every tile the turtle carries out, just before it does (for observers such as
    /// the tests; nothing in the program relies on it).
    std::function<void(const MainTurtle&, const Tile&)> observer;

    void construct(double x, double y) override;
    std::string pen_tag() const { return "pen" + name; }
    /// Gives the turtle `wanted` as its name, or that name with a suffix when another turtle
    /// on the stage already has it: pen marks are found by name, so names must differ.
    void set_name(const std::string& wanted);

    void init_para();
    /// Moves by `steps` in the heading, drawing with the pen down. A move that would leave
    /// project::kTurtleReach on either axis does nothing and returns false.
    bool move(double steps);
    void turn(double degrees);
    void stamp();
    void mark();
    void mark_return(const std::optional<Point>& p, const std::optional<double>& heading, bool draw);
    void move_line() override;
    void show_halo() override;
    void hide_halo() override;
    void delete_turtle() override;
    /// Deletes every pen mark and empties the pen store.
    void clear_pen();

    // The interpreter.
    /// One step: carries out the next tile (the start tile shares its step with the first
    /// command) and chooses the tile after it.
    void execute();
    /// After a tile was carried out: the next tile, leaving finished boxes and calls.
    void setnxtile(Tile* done);
    /// While there is no next tile and a call is in progress, returns from it.
    void setnxtile_callback();
    void set_variables(const std::string& variable, Number value) { var[variable] = value; }

private:
    void draw_segment(Point from, Point to);
    void carry_out(Tile* tile);
    void run_call(Tile* call);
    void run_repeat(Tile* repeat);
    void run_if(Tile* box);
    /// A structural error: the message at `point`, the run stops.
    void structural_error(const std::string& message, Point point);
    void update_loop_label();
};

/// A sample turtle of the palette: dragging it onto the stage makes a runnable turtle of
/// its colour with a start tile, at most five on the stage.
class OrgTurtle : public TurtleBase {
public:
    using TurtleBase::TurtleBase;

    std::shared_ptr<TurtleBase> dummy;  // the figure that follows the pointer during a drag

    /// Draws the figure without marking the project as modified.
    void construct(double x, double y) override { draw_turtle(x, y); }
    void on_click_turtle(const platform::CanvasEvent& event) override;
    void on_drag_turtle(const platform::CanvasEvent& event) override;
    void on_release_turtle(const platform::CanvasEvent& event) override;
    void show_turtle();
    void hide_turtle();
};

/// The tile after `tile` for `turtle`: its next tile, or, at the end of a box's chain, the
/// box's first tile for another pass or the tile after the box once the passes are done.
Tile* findnxtile(MainTurtle& turtle, Tile* tile);

/// A runnable turtle centred at (x, y) with its start tile 20 pixels right of and below it
/// and its link line; the caller enters it in canvas.turtles.
std::shared_ptr<MainTurtle> new_turtle(Workspace& canvas, double x, double y, const std::string& color);

}  // namespace plovix
