/*
 * Builds the Run menu and turns its entries into calls on the runner and the menu bar. Each
 * command first checks that the runner exists, then acts, then calls relabel, which reads the
 * runner again; the menu thus holds no copy of the run state. The speed travels two ways:
 * load_speed takes it from the settings to the runner, choose_speed from an entry to both the
 * runner and the settings.
 */
#include "menus/run_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "common/constants.h"
#include "common/settings.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "program/interpreter.h"
#include "stage/workspace.h"
#include "views/lifetime.h"

namespace plovix {

namespace {

// The order of the entries in the speed menu. kSpeedKeys and speed_actions are read with the same
// index, so a speed added or moved here must be added or moved there too.
constexpr std::array<RunSpeed, 4> kSpeeds = {RunSpeed::fastest, RunSpeed::normal, RunSpeed::slow,
                                             RunSpeed::slowest};
constexpr const char* kSpeedKeys[4] = {"speedFastest", "speedNormal", "speedSlow", "speedSlowest"};

QString text(const char* key, const char* keys = nullptr) {
    // QMenu shows what follows a tab in its shortcut column: text("startAll", "F5") gives the
    // caption on the left and F5 on the right.
    QString t = QString::fromStdString(vocab::MSG(key));
    if (keys) t += '\t' + QString::fromLatin1(keys);
    return t;
}

}  // namespace

RunMenu::RunMenu(MainMenu& menus, QMenuBar& bar, QAction* before) : m_menus(menus) {
    menu = new QMenu(&bar);
    menu->setTearOffEnabled(false);
    bar.insertMenu(before, menu);
    auto add = [this](QMenu* into, const char* keys, std::function<void()> command) {
        QAction* action = into->addAction(QString());
        if (keys) action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        // The canvas is passed as a function that reads m_menus.canvas when called, not as the
        // value it has while the menu is built.
        QObject::connect(action, &QAction::triggered,
                         as_handler([this] { return m_menus.canvas; }, std::move(command)));
        return action;
    };
    start_action = add(menu, "F5", [this] { start_all(); });
    stop_action = add(menu, "Shift+F5", [this] { stop_all(); });
    pause_action = add(menu, "F6", [this] { pause_or_resume(); });
    menu->addSeparator();
    speed_menu = menu->addMenu(QString());
    // A QActionGroup is exclusive by default, so ticking one speed takes the tick from the others.
    auto* group = new QActionGroup(speed_menu);
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        const RunSpeed speed = kSpeeds[i];
        speed_actions[i] = add(speed_menu, nullptr, [this, speed] { choose_speed(speed); });
        speed_actions[i]->setCheckable(true);
        group->addAction(speed_actions[i]);
    }
    // Pause or Resume, as the runs are when the menu opens.
    QObject::connect(menu.data(), &QMenu::aboutToShow, menu.data(), [this] { relabel(); });
}

void RunMenu::load_speed() {
    if (!m_menus.runner) return;
    QStringList names;
    for (RunSpeed speed : kSpeeds)
        names << QString::fromLatin1(speed_name(speed));
    const auto chosen = Settings::choice(QString::fromLatin1(kSpeedKey), names);
    // Dereferencing parse_speed relies on the choice being one of the names just listed, each of
    // them made by speed_name.
    m_menus.runner->set_speed(chosen ? *parse_speed(*chosen) : RunSpeed::normal);
    // A school's policy that fixes the speed leaves nothing to choose.
    const bool fixed = Settings::fixed(QString::fromLatin1(kSpeedKey));
    for (const auto& action : speed_actions)
        action->setEnabled(!fixed);
    relabel();
}

void RunMenu::start_all() {
    if (!m_menus.menubar || !m_menus.runner) return;
    // Every turtle that waits starts, or joins the run that goes on.
    m_menus.runner->start_all();
    m_menus.menubar->set_startall();
    relabel();
}

void RunMenu::stop_all() {
    if (!m_menus.menubar || !m_menus.runner) return;
    if (m_menus.runner->all_running()) m_menus.menubar->all_start();
    relabel();
}

void RunMenu::pause_or_resume() {
    Runner* runner = m_menus.runner;
    if (!runner) return;
    if (runner->paused()) {
        runner->resume();
    } else {
        runner->pause();
    }
    relabel();
}

void RunMenu::choose_speed(RunSpeed speed) {
    // The policy is asked again here, since a call from code does not pass through the disabled
    // entries.
    if (!m_menus.runner || Settings::fixed(QString::fromLatin1(kSpeedKey))) return;
    m_menus.runner->set_speed(speed);
    const auto settings = user_settings();
    settings->setValue(kSpeedKey, QString::fromLatin1(speed_name(speed)));
    settings->sync();
    relabel();
}

void RunMenu::relabel() {
    // Every entry stays enabled, so that its key always works; one that has nothing to do
    // does nothing.
    const Runner* runner = m_menus.runner;
    menu->setTitle(text("run"));
    start_action->setText(text("startAll", "F5"));
    stop_action->setText(text("stopAll", "Shift+F5"));
    pause_action->setText(text(runner && runner->paused() ? "resume" : "pause", "F6"));
    speed_menu->setTitle(text("speed"));
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        speed_actions[i]->setText(text(kSpeedKeys[i]));
        // setChecked does not emit triggered, so setting the tick here does not run choose_speed
        // again.
        speed_actions[i]->setChecked(runner && runner->speed() == kSpeeds[i]);
    }
}

}  // namespace plovix
