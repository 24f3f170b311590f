#include "stage/runner.h"

#include <QApplication>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "program/interpreter.h"

namespace plovix {

Runner::Runner(program::Program& program, std::function<void()> after_pass, std::function<void()> ended)
    : m_program(program), m_after_pass(std::move(after_pass)), m_ended(std::move(ended)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void Runner::start() {
#ifdef __linux__
    // The kernel may wake a sleeper up to 50 microseconds late by default; that slack alone
    // would cost a tenth of the passes.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    m_program.loopstatus = true;
    if (!m_timer.isActive()) m_timer.start();
}

void Runner::stop() {
    m_program.loopstatus = false;
    m_timer.stop();
}

void Runner::tick() {
    // A question the child must answer first holds the runs, as it holds everything else.
    if (QApplication::activeModalWidget()) return;
    ++passes;
    if (!program::run_pass(m_program)) {
        stop();
        if (m_ended) m_ended();
    }
    if (m_after_pass) m_after_pass();
}

}  // namespace plovix
