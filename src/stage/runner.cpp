#include "stage/runner.h"

#include <QApplication>

#include "program/interpreter.h"

namespace plovix {

Runner::Runner(program::Program& program, std::function<void()> after_pass, std::function<void()> ended)
    : m_program(program), m_after_pass(std::move(after_pass)), m_ended(std::move(ended)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void Runner::start() {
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
