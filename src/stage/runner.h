#pragma once

// The runs' pace: a timer of the stage makes one pass of the scheduler per tick, every
// running turtle one step, until no turtle runs. Nothing waits inside a handler: a start
// button returns at once, Start All joins the timer that runs, and a new project ends the run
// after the current pass. While a modal question is open, the runs wait for it.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "program/program.h"

namespace plovix {

class Runner : public QObject {
public:
    /// `after_pass` runs after every pass (the stage lowers the grid and raises the palette);
    /// `ended` when a pass found no turtle running.
    Runner(program::Program& program, std::function<void()> after_pass, std::function<void()> ended);

    /// Begins the passes unless they go on already.
    void start();
    /// Ends the passes now: the current pass was the last (a new project, quitting).
    void stop();
    bool running() const { return m_timer.isActive(); }
    /// Milliseconds from one pass to the next: 1, as the first version paced its loop.
    void set_interval(int milliseconds) { m_timer.setInterval(milliseconds); }
    /// One pass, as the timer makes it.
    void tick();

    std::uint64_t passes = 0;  // made by every run so far (the benchmarks read it)

private:
    program::Program& m_program;
    std::function<void()> m_after_pass;
    std::function<void()> m_ended;
    QTimer m_timer;
};

}  // namespace plovix
