/*
 * Builds the View menu and carries contrast, zoom, the lesson's palette and the language between
 * the user's settings, the window and the entries. The window's part comes in through the
 * callbacks apply_look, apply_zoom, present and choose_language; each is tested before its call,
 * so apply_look and apply_zoom must be set before load for the stored values to reach the window.
 * Contrast and zoom change along one path: ask whether a policy fixes the setting, change the
 * state, run the callback, store the value, relabel. The zoom lives in m_zoom and the contrast in
 * look, and relabel reads both from there.
 */
#include "menus/view_menu.h"

#include <QActionGroup>
#include <QMenuBar>
#include <algorithm>
#include <iostream>
#include <iterator>

#include "common/constants.h"
#include "common/look.h"
#include "common/settings.h"
#include "common/translation_files.h"
#include "menus/main_menu.h"
#include "platform/dialogs.h"
#include "program/layout.h"
#include "program/spoken.h"
#include "stage/flap.h"
#include "stage/lesson.h"
#include "stage/main_window.h"
#include "stage/workspace.h"
#include "stage/zoom.h"
#include "views/lifetime.h"

namespace plovix {

namespace {

QString text(const char* key, const char* keys = nullptr) {
    QString t = QString::fromStdString(vocab::MSG(key));
    if (keys) t += '\t' + QString::fromLatin1(keys);
    return t;
}

void remember(const char* key, const QVariant& value) {
    const auto settings = user_settings();
    settings->setValue(QString::fromLatin1(key), value);
    // sync writes the value out at once, so another process that reads the settings can already
    // find it.
    settings->sync();
}

}  // namespace

ViewMenu::ViewMenu(MainMenu& menus, QMenuBar& bar, QAction* before) : m_menus(menus) {
    menu = new QMenu(&bar);
    menu->setTearOffEnabled(false);
    bar.insertMenu(before, menu);
    auto add = [this](std::function<void()> command) {
        QAction* action = menu->addAction(QString());
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered,
                         as_handler([this] { return m_menus.canvas; }, std::move(command)));
        return action;
    };
    // The new state comes from look, not from the tick, which Qt has already flipped by the time
    // the handler runs.
    contrast_action = add([this] { set_high_contrast(!look::high_contrast()); });
    contrast_action->setCheckable(true);
    menu->addSeparator();
    zoom_in_action = add([this] { zoom_in(); });
    // On many keyboards the plus sign is Shift with the equals key; the second shortcut spares the
    // Shift.
    zoom_in_action->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoom_out_action = add([this] { zoom_out(); });
    zoom_out_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    actual_size_action = add([this] { set_zoom(100); });
    actual_size_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    menu->addSeparator();
    // Present: the stage alone on the whole screen. Esc leaves it only while presenting: in the
    // window it closes pads and ends drags.
    present_action = add([this] {
        if (present) present();
    });
    present_action->setShortcut(QKeySequence(Qt::Key_F11));
    lesson_action = add([this] { choose_lesson(); });
    menu->addSeparator();
    language_menu = menu->addMenu(QString());
    language_group = new QActionGroup(language_menu);
    // The menu is only the owner: the action is not added as an entry, and its key works only in a
    // window where some widget has been given the action.
    leave_action = new QAction(menu);
    leave_action->setShortcut(QKeySequence(Qt::Key_Escape));
    leave_action->setShortcutContext(Qt::WindowShortcut);
    // F11 and Esc run the same present function, which enters or leaves. Were Esc enabled in the
    // ordinary window, it would enter presenting instead of leaving it.
    leave_action->setEnabled(false);
    QObject::connect(leave_action.data(), &QAction::triggered,
                     as_handler([this] { return m_menus.canvas; },
                                [this] {
                                    if (present) present();
                                }));
}

void ViewMenu::load() {
    const QString contrast = QString::fromLatin1(kContrastKey), zoom = QString::fromLatin1(kZoomKey);
    const auto high = Settings::choice(contrast, {QStringLiteral("true"), QStringLiteral("false")});
    // An empty optional equals no value, so without a usable setting the contrast is normal.
    look::set_high_contrast(high == QStringLiteral("true"));
    if (apply_look) apply_look();
    QStringList steps;
    for (int step : kZoomSteps)
        steps << QString::number(step);
    const auto chosen = Settings::choice(zoom, steps);
    m_zoom = 100;
    const int percent = chosen ? chosen->toInt() : 100;
    if (percent != 100) {
        // Set directly and not through set_zoom, which would refuse a zoom fixed by a policy and
        // would store the value again. At 100 no callback runs, so load counts on a window that is
        // still at its actual size.
        m_zoom = percent;
        if (apply_zoom) apply_zoom(percent);
    }
    contrast_action->setEnabled(!Settings::fixed(contrast));
    for (QAction* action : {zoom_in_action.data(), zoom_out_action.data(), actual_size_action.data()})
        action->setEnabled(!Settings::fixed(zoom));
    load_lesson();
    relabel();
}

void ViewMenu::load_lesson() {
    const QString key = QString::fromLatin1(kLessonKey);
    // Done before the test for the flap, so that the entry follows the policy even when there is
    // no palette to fill.
    lesson_action->setEnabled(!Settings::fixed(key));
    if (!m_menus.flap) return;
    // A list in the file ("a, b") comes as a list; written by the entry, as one text.
    const QVariant stored = Settings::value(key);
    // The command line goes before the settings. A stored list of "a" and "b" is joined to "a,b",
    // so parse_lesson meets one text in either case.
    const QString value = lesson_override ? *lesson_override
                          : stored.typeId() == QMetaType::QStringList
                              ? stored.toStringList().join(QLatin1Char(','))
                              : stored.toString();
    m_menus.flap->offer(parse_lesson(value, std::cerr));
}

void ViewMenu::choose_lesson() {
    Flap* flap = m_menus.flap;
    if (!flap || !m_menus.canvas) return;
    // labels and ticked run side by side, first the turtles' colours, then the commands, and the
    // answer is read back by position. With 2 colours and 3 commands, answers 0 and 1 are turtles
    // and 2 to 4 are commands, so the loops below must walk the same lists in the same order.
    std::vector<std::string> labels;
    std::vector<bool> ticked;
    for (const std::string& colour : sample_colours()) {
        labels.push_back(program::spoken_sample(colour));
        ticked.push_back(flap->offered(colour));
    }
    for (const Command command : palette_commands()) {
        const program::Tile* t = m_menus.canvas->program.tile(flap->template_of(command));
        // A command whose template tile is not found goes by the name in its command row, so that
        // its place in the list is kept.
        labels.push_back(t ? program::caption_text(*t) : std::string(command_row(command).name));
        ticked.push_back(flap->offered(command));
    }
    const auto answer = m_menus.dialogs->ask_ticks(&m_menus.root, vocab::MSG("lessonTitle"), labels, ticked);
    // Without an answer the setting, the override and the palette stay as they were.
    if (!answer) return;
    Lesson lesson;
    std::size_t i = 0;
    for (const std::string& colour : sample_colours())
        if ((*answer)[i++]) lesson.turtles.insert(colour);
    for (const Command command : palette_commands())
        if ((*answer)[i++]) lesson.commands.insert(command);
    const bool everything = std::all_of(answer->begin(), answer->end(), [](bool b) { return b; });
    // Everything ticked is no lesson at all: the setting goes.
    if (everything) {
        user_settings()->remove(QString::fromLatin1(kLessonKey));
    } else {
        user_settings()->setValue(QString::fromLatin1(kLessonKey), lesson_text(lesson));
    }
    // The choice made here replaces the palette from the command line; kept, the override would
    // win again at the next load_lesson.
    lesson_override.reset();
    flap->offer(everything ? std::nullopt : std::optional<Lesson>(lesson));
}

void ViewMenu::set_high_contrast(bool on) {
    if (Settings::fixed(QString::fromLatin1(kContrastKey))) return;
    // look changes before the callback, so that apply_look already finds the new state.
    look::set_high_contrast(on);
    if (apply_look) apply_look();
    remember(kContrastKey, on ? QStringLiteral("true") : QStringLiteral("false"));
    relabel();
}

void ViewMenu::set_zoom(int percent) {
    if (Settings::fixed(QString::fromLatin1(kZoomKey))) return;
    // Only the listed steps are taken: 110 changes nothing and is not stored.
    if (std::find(std::begin(kZoomSteps), std::end(kZoomSteps), percent) == std::end(kZoomSteps)) return;
    if (percent == m_zoom) return;
    // Set before the callback, so that zoom() gives the new value while the window applies it.
    m_zoom = percent;
    if (apply_zoom) apply_zoom(percent);
    remember(kZoomKey, QString::number(percent));
    relabel();
}

void ViewMenu::reapply() {
    // set_zoom would return at once here, because the percentage has not changed.
    if (apply_zoom) apply_zoom(m_zoom);
}

void ViewMenu::zoom_in() {
    // Relies on kZoomSteps ascending: the first step above m_zoom is the next one, 150 from 125.
    // At 200 the loop finds none and the zoom stays.
    for (int step : kZoomSteps)
        if (step > m_zoom) return set_zoom(step);
}

void ViewMenu::zoom_out() {
    // Walked from the largest step down, so the first smaller one is the nearest: 125 from 150,
    // and none from 100.
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < m_zoom) return set_zoom(*it);
}

void ViewMenu::relabel() {
    menu->setTitle(text("view"));
    contrast_action->setText(text("highContrast"));
    contrast_action->setChecked(look::high_contrast());
    zoom_in_action->setText(text("zoomIn", "Ctrl++"));
    zoom_out_action->setText(text("zoomOut", "Ctrl+-"));
    // The zoom now, beside the entry that undoes it.
    actual_size_action->setText(text("zoomActual") + QStringLiteral(" (%1 %)\tCtrl+0").arg(m_zoom));
    present_action->setText(text("present", "F11"));
    lesson_action->setText(text("lessonPalette"));
    language_menu->setTitle(text("languageMenu"));
    fill_languages();
}

void ViewMenu::fill_languages() {
    const std::vector<std::string> offered = vocab::offered_languages();
    // Entries are kept and relabelled, never remade: one may be the entry being chosen.
    for (QAction* action : language_menu->actions()) {
        const std::string language = action->data().toString().toStdString();
        if (std::find(offered.begin(), offered.end(), language) == offered.end()) {
            language_menu->removeAction(action);
            // The entry leaves the menu at once but is deleted only when control is back in the
            // event loop, as its own triggered signal may still be running.
            action->deleteLater();
        }
    }
    const bool fixed = Settings::fixed(QStringLiteral("language"));
    for (const std::string& language : offered) {
        QAction* entry = language_action(language);
        // Only a new entry is connected. Connecting on every relabel would make one choice run
        // choose_language several times.
        if (!entry) {
            entry = language_menu->addAction(QString());
            entry->setData(QString::fromStdString(language));
            entry->setCheckable(true);
            language_group->addAction(entry);
            QObject::connect(entry, &QAction::triggered,
                             as_handler([this] { return m_menus.canvas; },
                                        [this, language] {
                                            if (choose_language) choose_language(language);
                                        }));
        }
        // Each language in its own name, so a child finds theirs whatever the window speaks.
        entry->setText(QString::fromStdString(vocab::messages_of(language).at("languageName")));
        entry->setChecked(language == vocab::current_language());
        entry->setEnabled(!fixed);
    }
}

QAction* ViewMenu::language_action(const std::string& language) const {
    // An entry is recognised by the language kept in its data, not by its text, which is set for
    // display only.
    for (QAction* action : language_menu->actions())
        if (action->data().toString().toStdString() == language) return action;
    return nullptr;
}

}  // namespace plovix
