#include "stage/runner.h"

#include <QApplication>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "program/interpreter.h"

namespace plovix {

namespace {

struct SpeedRow {
    RunSpeed speed;
    const char* name;
    int interval_ms;  // from one tick to the next
};

constexpr SpeedRow kSpeeds[] = {
    {RunSpeed::fastest, "fastest", 0},
    {RunSpeed::normal, "normal", 1},
    {RunSpeed::slow, "slow", 250},
    {RunSpeed::slowest, "slowest", 1000},
};

const SpeedRow& row(RunSpeed speed) {
    for (const SpeedRow& r : kSpeeds)
        if (r.speed == speed) return r;
    return kSpeeds[1];
}

}  // namespace

const char* speed_name(RunSpeed speed) {
    return row(speed).name;
}

std::optional<RunSpeed> parse_speed(const QString& name) {
    for (const SpeedRow& r : kSpeeds)
        if (name == QLatin1String(r.name)) return r.speed;
    return std::nullopt;
}

Runner::Runner(program::Program& program, std::function<void()> after_pass, std::function<void()> ended)
    : m_program(program), m_after_pass(std::move(after_pass)), m_ended(std::move(ended)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    set_speed(RunSpeed::normal);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void Runner::set_speed(RunSpeed speed) {
    m_speed = speed;
    m_timer.setInterval(row(speed).interval_ms);
    tell();
}

void Runner::start() {
#ifdef __linux__
    // The kernel may wake a sleeper up to 50 microseconds late by default; that slack alone
    // would cost a tenth of the passes.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    m_program.loopstatus = true;
    if (!m_timer.isActive() && !m_paused) m_timer.start();
    tell();
}

void Runner::start_all() {
    program::start_all(m_program);
    m_all = true;
    start();
}

void Runner::stop_all() {
    program::stop_all(m_program);
    if (m_paused) resume();
}

void Runner::stop() {
    m_all = false;
    m_program.loopstatus = false;
    m_paused = m_program.paused = false;
    m_timer.stop();
    tell();
}

void Runner::pause() {
    if (!m_timer.isActive()) return;
    m_timer.stop();
    m_paused = m_program.paused = true;
    tell();
}

void Runner::resume() {
    if (!m_paused) return;
    m_paused = m_program.paused = false;
    m_timer.start();
    tick();
}

bool Runner::pass() {
    ++passes;
    if (program::run_pass(m_program)) return true;
    stop();
    if (m_ended) m_ended();
    return false;
}

void Runner::tick() {
    // A question the child must answer first holds the runs, as it holds everything else.
    if (QApplication::activeModalWidget() || m_paused) return;
    if (m_speed == RunSpeed::fastest) {
        // Back to back for one slice; the window repaints between two ticks.
        const Clock::time_point until = clock() + kFastestSlice;
        while (pass() && clock() < until) {
        }
    } else {
        pass();
    }
    if (m_after_pass) m_after_pass();
}

}  // namespace plovix
