#pragma once

// The runs' pace: a timer of the stage makes passes of the scheduler, every running turtle
// one step per pass, until no turtle runs. Nothing waits inside a handler: a start button
// returns at once, Start All joins the timer that runs, and a new project ends the run after
// the current pass. While a modal question is open, the runs wait for it.
//
// The speed says how the passes are paced: one about every millisecond (Normal, the pace of
// the first version), four or one a second for a child to watch (Slow, Slowest), or as many
// as fit between two repaints of the window (Fastest). A pause keeps every turtle as it is.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "program/program.h"

namespace plovix {

enum class RunSpeed { fastest, normal, slow, slowest };

/// The speed's name in the settings: "fastest", "normal", "slow", "slowest".
const char* speed_name(RunSpeed speed);
std::optional<RunSpeed> parse_speed(const QString& name);

class Runner : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    /// At Fastest, passes go back to back for this long; then the window repaints, so that it
    /// shows the run more than 30 times a second.
    static constexpr std::chrono::milliseconds kFastestSlice{16};

    /// `after_pass` runs after every pass (the stage lowers the grid and raises the palette;
    /// at Fastest once for the passes of one tick); `ended` when a pass found no turtle
    /// running.
    Runner(program::Program& program, std::function<void()> after_pass, std::function<void()> ended);

    /// Begins the passes unless they go on already (or are paused).
    void start();
    /// Ends the passes now: the current pass was the last (a new project, quitting).
    void stop();
    /// Passes go on, or wait for Resume.
    bool running() const { return m_timer.isActive() || m_paused; }
    /// Start All: every turtle that waits starts, and the run (begun now, or going on
    /// already) counts as Start All's until it ends.
    void start_all();
    /// Stop All: every turtle stops; the pass that ends them comes at once, paused or not.
    void stop_all();
    /// Whether a run that Start All began or joined goes on: what the toolbar's Start All
    /// button and the Run menu offer to stop.
    bool all_running() const { return m_all && running(); }

    void set_speed(RunSpeed speed);
    RunSpeed speed() const { return m_speed; }
    /// Milliseconds from one tick to the next.
    int interval() const { return m_timer.interval(); }
    /// Whether a child can follow the turtles tile by tile: Slow, Slowest, or paused.
    bool watchable() const { return m_paused || m_speed == RunSpeed::slow || m_speed == RunSpeed::slowest; }

    /// Holds every running turtle where it is, with all it knows; nothing when no run goes on.
    void pause();
    /// Goes on from there, with a pass at once.
    void resume();
    bool paused() const { return m_paused; }

    /// One tick, as the timer makes it: one pass, or at Fastest the passes of one slice.
    void tick();

    std::uint64_t passes = 0;  // made by every run so far (the benchmarks read it)
    /// Told after the runs began, ended, paused, resumed or changed speed (not after every
    /// tick: the menus need not hear of each pass).
    std::function<void()> on_state;
    /// What tells Fastest the time (tests give their own).
    std::function<Clock::time_point()> clock = Clock::now;

private:
    bool pass();
    void tell() {
        if (on_state) on_state();
    }

    program::Program& m_program;
    std::function<void()> m_after_pass;
    std::function<void()> m_ended;
    QTimer m_timer;
    RunSpeed m_speed = RunSpeed::normal;
    bool m_paused = false;
    bool m_all = false;  // the run is Start All's
};

}  // namespace plovix
