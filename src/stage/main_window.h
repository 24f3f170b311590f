#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>

namespace plovix {

/// The program's one window. A close request (the title bar's button, Alt+F4) goes to the
/// handler, which decides whether the window really closes.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr);

    void set_close_handler(std::function<void()> handler) { m_close_handler = std::move(handler); }
    /// Files dropped on the window go to the handler, as local paths, in the order given.
    void set_drop_handler(std::function<void(const QStringList&)> handler);
    /// Closes the window for good, without asking the handler.
    void close_now();
    /// The title as the window shows it: "*" where "[*]" stands while the work is unsaved.
    QString shown_title() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void()> m_close_handler;
    std::function<void(const QStringList&)> m_drop_handler;
    bool m_closing = false;
    bool m_in_close_event = false;
};

}  // namespace plovix
