#pragma once

// The system's own boxes in a test: a box opened through `platform::system_dialogs()` runs
// its own event loop, so a timer looks at it while it is up, then closes it.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace plovix::testing {

/// Runs `open`, which shows a modal box and waits for it; hands the box to `look` once it is
/// up, then closes it as Cancel (or as closing the window, for a box without Cancel).
inline void while_up(const std::function<void()>& open, const std::function<void(QWidget& box)>& look) {
    QTimer poll;
    bool seen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || seen) return;
        seen = true;
        look(*box);
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->done(QDialog::Rejected);
        else
            box->close();
    });
    poll.start(5);
    open();
}

}  // namespace plovix::testing
