#pragma once

// The system's own boxes in a test: a box opened through `platform::system_dialogs()` runs
// its own event loop, so a timer looks at it while it is up, then closes it.

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

namespace plovix::testing {

/// Runs `open`, which shows modal boxes and waits for them; hands each box to `look` once it
/// is up, then closes it: as OK where `accept` (which may fill it in first) says so, else as
/// Cancel (or as closing the window, for a box without Cancel).
inline void while_up(const std::function<void()>& open, const std::function<void(QWidget& box)>& look,
                     const std::function<bool(QWidget& box)>& accept = nullptr) {
    QTimer poll;
    QWidget* last = nullptr;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == last || !box->isVisible()) return;
        last = box;
        look(*box);
        auto* dialog = qobject_cast<QDialog*>(box);
        if (accept && accept(*box) && dialog)
            dialog->accept();
        else if (auto* progress = qobject_cast<QProgressDialog*>(box))
            progress->cancel();
        else if (dialog)
            dialog->done(QDialog::Rejected);
        else
            box->close();
    });
    poll.start(5);
    open();
}

}  // namespace plovix::testing
