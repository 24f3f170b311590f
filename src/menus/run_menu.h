#pragma once

// The Run menu, between Edit and Help: Start All (F5) and Stop All (Shift+F5), the toolbar's
// start-all button in its two states; Pause / Resume (F6) for every running turtle; and the
// speed of the runs, kept in the user's settings (`run/speed`) for the next start.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <array>

#include "stage/runner.h"

class QMenuBar;

namespace plovix {

class MainMenu;

class RunMenu {
public:
    /// The settings key of the speed.
    static constexpr const char* kSpeedKey = "run/speed";

    /// Puts the menu into `bar` before `before` (the Help menu).
    RunMenu(MainMenu& menus, QMenuBar& bar, QAction* before);

    QPointer<QMenu> menu;
    QPointer<QMenu> speed_menu;
    QPointer<QAction> start_action, stop_action, pause_action;
    /// Fastest, Normal, Slow, Slowest.
    std::array<QPointer<QAction>, 4> speed_actions;

    /// Takes the speed from the settings (Normal when none or unknown) to the runs.
    void load_speed();
    void start_all();
    void stop_all();
    void pause_or_resume();
    void choose_speed(RunSpeed speed);
    /// Captions in the current language, Pause or Resume as the runs are, and what can be
    /// done now.
    void relabel();

private:
    MainMenu& m_menus;
};

}  // namespace plovix
