/*
 * Passes close requests and dropped files to handlers set from outside, and describes the window
 * to assistive technology. A close request runs the close handler, which has to call close_now
 * before it returns if the window is to go. m_closing carries that answer back to closeEvent and
 * stays set, so later requests are accepted without asking.
 */
#include "stage/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace plovix {

namespace {

// The window as a screen reader should know it: only the parts that are there. A closed pad
// is a hidden child of the window, and a reader that lists it offers a dialog nobody sees.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(MainWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}
    int childCount() const override { return static_cast<int>(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = parts();
        // The list is built anew on each call, so an index from an earlier count may be out of
        // range by now.
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> parts() const {
        QList<QWidget*> shown;
        // isHidden looks at the part's own state, so parts still count while the window itself is
        // not shown.
        for (QObject* object : widget()->children())
            if (auto* part = qobject_cast<QWidget*>(object); part && !part->isWindow() && !part->isHidden())
                shown << part;
        return shown;
    }
};

QAccessibleInterface* window_accessible(const QString&, QObject* object) {
    // Qt asks the factory about other objects too; null leaves those to its other factories.
    if (auto* window = dynamic_cast<MainWindow*>(object)) return new WindowAccessible(window);
    return nullptr;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // The static runs the installation once per process, however many windows are made.
    static const bool installed = [] {
        QAccessible::installFactory(window_accessible);
        return true;
    }();
    (void)installed;
}

void MainWindow::set_drop_handler(std::function<void(const QStringList&)> handler) {
    m_drop_handler = std::move(handler);
    // An empty handler turns drops off again.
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
    // Still false when the handler returned without close_now: the window stays open, and a later
    // close_now can close it.
    event->setAccepted(m_closing);
}

QString MainWindow::shown_title() const {
    QString title = windowTitle();
    // "[*]house" becomes "*house" while modified, otherwise "house".
    return title.replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

}  // namespace plovix
