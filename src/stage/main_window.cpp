#include "stage/main_window.h"

#include <QCloseEvent>

namespace plovix {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {}

void MainWindow::close_now() {
    m_closing = true;
    // Inside a close request the request itself is accepted; elsewhere close anew.
    if (!m_in_close_event) close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing || !m_close_handler) {
        event->accept();
        return;
    }
    m_in_close_event = true;
    m_close_handler();
    m_in_close_event = false;
    event->setAccepted(m_closing);
}

}  // namespace plovix
