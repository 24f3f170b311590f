#include "stage/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace plovix {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {}

void MainWindow::set_drop_handler(std::function<void(const QStringList&)> handler) {
    m_drop_handler = std::move(handler);
    setAcceptDrops(static_cast<bool>(m_drop_handler));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (m_drop_handler && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!m_drop_handler || !event->mimeData()->hasUrls()) return;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    m_drop_handler(files);
}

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

QString MainWindow::shown_title() const {
    QString title = windowTitle();
    return title.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace plovix
