#include "menus/view_menu.h"

#include <QMenuBar>
#include <algorithm>
#include <iterator>

#include "common/constants.h"
#include "common/look.h"
#include "common/settings.h"
#include "menus/main_menu.h"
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
    contrast_action = add([this] { set_high_contrast(!look::high_contrast()); });
    contrast_action->setCheckable(true);
    menu->addSeparator();
    zoom_in_action = add([this] { zoom_in(); });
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
    leave_action = new QAction(menu);
    leave_action->setShortcut(QKeySequence(Qt::Key_Escape));
    leave_action->setShortcutContext(Qt::WindowShortcut);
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
    look::set_high_contrast(high == QStringLiteral("true"));
    if (apply_look) apply_look();
    QStringList steps;
    for (int step : kZoomSteps)
        steps << QString::number(step);
    const auto chosen = Settings::choice(zoom, steps);
    m_zoom = 100;
    const int percent = chosen ? chosen->toInt() : 100;
    if (percent != 100) {
        m_zoom = percent;
        if (apply_zoom) apply_zoom(percent);
    }
    contrast_action->setEnabled(!Settings::fixed(contrast));
    for (QAction* action : {zoom_in_action.data(), zoom_out_action.data(), actual_size_action.data()})
        action->setEnabled(!Settings::fixed(zoom));
    relabel();
}

void ViewMenu::set_high_contrast(bool on) {
    if (Settings::fixed(QString::fromLatin1(kContrastKey))) return;
    look::set_high_contrast(on);
    if (apply_look) apply_look();
    remember(kContrastKey, on ? QStringLiteral("true") : QStringLiteral("false"));
    relabel();
}

void ViewMenu::set_zoom(int percent) {
    if (Settings::fixed(QString::fromLatin1(kZoomKey))) return;
    if (std::find(std::begin(kZoomSteps), std::end(kZoomSteps), percent) == std::end(kZoomSteps)) return;
    if (percent == m_zoom) return;
    m_zoom = percent;
    if (apply_zoom) apply_zoom(percent);
    remember(kZoomKey, QString::number(percent));
    relabel();
}

void ViewMenu::reapply() {
    if (apply_zoom) apply_zoom(m_zoom);
}

void ViewMenu::zoom_in() {
    for (int step : kZoomSteps)
        if (step > m_zoom) return set_zoom(step);
}

void ViewMenu::zoom_out() {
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
}

}  // namespace plovix
