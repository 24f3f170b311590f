/*
 * Takes the window to a full-screen view of the stage and back. Entering first records the
 * window's state in m_before, whose presence is also the test for presenting, and then hides the
 * menus, scales the canvas and moves the shortcuts to the window. Leaving takes that record out
 * and undoes the changes from it. In between, an event filter on the canvas widget handles the
 * mouse, and a single-shot timer hides the pointer until the next motion or press.
 */
#include "menus/presenter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "forms/export.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "menus/run_menu.h"
#include "program/interpreter.h"
#include "stage/main_window.h"
#include "stage/runner.h"
#include "stage/workspace.h"

namespace plovix {

namespace {

// Climbs from the widget's parent to the nearest scroll area; null when there is none or `surface`
// is null.
QScrollArea* scroller_of(QWidget* surface) {
    for (QWidget* w = surface ? surface->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
    return nullptr;
}

}  // namespace

Presenter::Presenter(MainMenu& menus) : m_menus(menus) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(kPointerIdleMs);
    // The blank cursor is set only while presenting and only once, and m_pointer_hidden records it
    // so that show_pointer knows there is something to undo.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!presenting() || m_pointer_hidden) return;
        m_menus.root.setCursor(Qt::BlankCursor);
        m_pointer_hidden = true;
    });
}

Presenter::~Presenter() = default;

void Presenter::toggle() {
    if (presenting()) {
        leave();
    } else {
        enter();
    }
}

// Both enter and leave walk this list, so the actions added to the window are the ones taken off
// again. Null entries are skipped.
std::vector<QAction*> Presenter::keys() const {
    std::vector<QAction*> actions;
    for (QAction* a : {action.data(), leave_action.data(), m_menus.run->start_action.data(),
                       m_menus.run->stop_action.data(), m_menus.run->pause_action.data()})
        if (a) actions.push_back(a);
    return actions;
}

// The smaller of the two ratios, so that neither side overflows: a 1200 x 900 surface on a 1920 x
// 1080 screen gives min(1.6, 1.2) = 1.2, which fills the height and leaves a border left and
// right. Without a canvas or a screen the zoom is 1.
double Presenter::fit() const {
    const Workspace* canvas = m_menus.canvas;
    const QScreen* screen = m_menus.root.screen();
    if (!canvas || !screen) return 1;
    const QSize area = screen->geometry().size();
    return std::min(area.width() / static_cast<double>(canvas->surface_width()),
                    area.height() / static_cast<double>(canvas->surface_height()));
}

// Does nothing when already presenting, which would overwrite the record with the full-screen
// state, or when the canvas sits in no scroll area. Everything in Before must be read ahead of the
// first change to it.
void Presenter::enter() {
    Workspace* canvas = m_menus.canvas;
    QScrollArea* scroller = canvas ? scroller_of(canvas->widget()) : nullptr;
    if (presenting() || !scroller) return;
    MainWindow& root = m_menus.root;
    canvas->close_pads();
    Before before;
    before.frame = root.geometry();
    before.state = root.windowState();
    before.menu_bar = root.menuBar() && root.menuBar()->isVisible();
    before.toolbar = m_menus.menubar && m_menus.menubar->menuroot && m_menus.menubar->menuroot->isVisible();
    before.scripts = canvas->program.flags.scriptshow;
    before.zoom = canvas->zoom();
    before.border = scroller->viewport()->palette();
    before.border_filled = scroller->viewport()->autoFillBackground();
    // The stage keeps its size in its own coordinates; only the zoom grows.
    const QSize surface(canvas->surface_width(), canvas->surface_height());
    const double zoom = fit();
    // From here presenting() is true.
    m_before = before;
    // showbutton is a toggle: called with the scripts already hidden, it would bring them up.
    if (before.scripts && m_menus.menubar) m_menus.menubar->showbutton();
    if (root.menuBar()) root.menuBar()->hide();
    if (before.toolbar) m_menus.menubar->menuroot->hide();
    // The keys of the hidden menus work from the window itself.
    for (QAction* a : keys())
        root.addAction(a);
    if (leave_action) leave_action->setEnabled(true);
    QPalette dark = before.border;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    scroller->viewport()->setPalette(dark);
    scroller->viewport()->setAutoFillBackground(true);
    // The scroll area must not size the surface itself: it keeps the fixed size set below and is
    // centred on the border.
    scroller->setWidgetResizable(false);
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->set_zoom(zoom);
    // Rounded up, as the zoom rounds: the surface keeps every one of its pixels.
    canvas->widget()->setFixedSize(static_cast<int>(std::ceil(surface.width() * zoom)),
                                   static_cast<int>(std::ceil(surface.height() * zoom)));
    root.showFullScreen();
    // Where no window manager takes the window to full screen (a kiosk, a bare X server), it
    // covers the screen by itself.
    if (const QScreen* screen = root.screen()) root.setGeometry(screen->geometry());
    canvas->widget()->installEventFilter(this);
    // With tracking on, motion arrives without a pressed button too, which is what brings the
    // pointer back.
    canvas->widget()->setMouseTracking(true);
    // The keys move no ring over the stage: nothing on it is edited while presenting.
    before_focus = canvas->widget()->focusPolicy();
    canvas->widget()->setFocusPolicy(Qt::NoFocus);
    canvas->widget()->clearFocus();
    root.setFocus();
    // Started here as well, so the pointer also hides when the mouse is never moved.
    m_idle.start();
}

void Presenter::leave() {
    if (!presenting()) return;
    // Copied before the reset destroys it. The rest runs with presenting() false, so the filter
    // lets events through and a second call returns at once.
    const Before before = *m_before;
    m_before.reset();
    MainWindow& root = m_menus.root;
    Workspace* canvas = m_menus.canvas;
    m_idle.stop();
    show_pointer();
    for (QAction* a : keys())
        root.removeAction(a);
    if (leave_action) leave_action->setEnabled(false);
    if (canvas) {
        canvas->widget()->removeEventFilter(this);
        canvas->widget()->setFocusPolicy(before_focus);
        QScrollArea* scroller = scroller_of(canvas->widget());
        // setFixedSize had set both the minimum and the maximum; both are lifted so that the
        // scroll area can size the widget again.
        canvas->widget()->setMinimumSize(0, 0);
        canvas->widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        canvas->set_zoom(before.zoom);
        if (scroller) {
            scroller->viewport()->setPalette(before.border);
            scroller->viewport()->setAutoFillBackground(before.border_filled);
            scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            scroller->setWidgetResizable(true);
        }
    }
    if (before.menu_bar && root.menuBar()) root.menuBar()->show();
    if (before.toolbar) m_menus.menubar->menuroot->show();
    root.setWindowState(before.state);
    // The system gives the window back the size it remembers from before full screen, which
    // may be older than the frame it had: let it, then put the frame back as it was.
    QCoreApplication::processEvents();
    root.setGeometry(before.frame);
    // The flag is looked at again because the toggle would hide scripts that are already showing.
    if (before.scripts && m_menus.menubar && canvas && !canvas->program.flags.scriptshow)
        m_menus.menubar->showbutton();
}

// Puts the canvas at the recorded zoom and size, calls `take`, then returns both to their
// presenting values. When not presenting, `take` runs on the canvas as it is.
QImage Presenter::at_window_zoom(const std::function<QImage()>& take) {
    Workspace* canvas = m_menus.canvas;
    if (!presenting() || !canvas) return take();
    QWidget* surface = canvas->widget();
    const QSize shown = surface->size();
    const QSize stage(canvas->surface_width(), canvas->surface_height());
    const double zoom = canvas->zoom();
    // Painted at once, between two of the window's paints: nothing of it shows.
    canvas->set_zoom(m_before->zoom);
    // Rounded up as in enter: a width of 1001 at zoom 1.25 is 1251.25 and becomes 1252.
    surface->setFixedSize(static_cast<int>(std::ceil(stage.width() * m_before->zoom)),
                          static_cast<int>(std::ceil(stage.height() * m_before->zoom)));
    const QImage picture = take();
    canvas->set_zoom(zoom);
    surface->setFixedSize(shown);
    return picture;
}

void Presenter::show_pointer() {
    if (!m_pointer_hidden) return;
    m_menus.root.unsetCursor();
    m_pointer_hidden = false;
}

// True when a figure was hit, even if its turtle could not be started; false when the point meets
// none.
bool Presenter::start_turtle_at(QPointF widget_point) {
    Workspace* canvas = m_menus.canvas;
    if (!canvas) return false;
    const QPointF at = canvas->on_surface(widget_point);
    program::Program& program = canvas->program;
    // The topmost figure: the last made stands above the others.
    for (auto it = program.turtles.rbegin(); it != program.turtles.rend(); ++it) {
        const program::Turtle* turtle = program.turtle(*it);
        if (!turtle || !figure_bounds(*turtle).contains(at)) continue;
        const program::Tile* start = program.tile(turtle->sttile);
        // Only a waiting start tile is started, and the runner follows only if b_start succeeds.
        // Otherwise the click still ends at this figure and does not reach one beneath it.
        if (start && start->runflg == program::RunFlag::waiting &&
            program::b_start(program, turtle->sttile) && m_menus.runner)
            m_menus.runner->start();
        return true;
    }
    return false;
}

// Returning true keeps an event from the canvas widget; what is not handled here goes on as usual.
bool Presenter::eventFilter(QObject* watched, QEvent* event) {
    if (!presenting()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            show_pointer();
            // Starting a running timer begins its interval anew: motion after 2 s puts the hiding
            // off to 5 s.
            m_idle.start();
            return true;  // nothing on the stage is dragged while presenting
        case QEvent::MouseButtonPress: {
            show_pointer();
            m_idle.start();
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) start_turtle_at(press->position());
            return true;
        }
        // The second press of a double click arrives as MouseButtonDblClick, so it starts nothing.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::ContextMenu:
            // The Run menu, with its speeds, where the menu bar is not.
            m_menus.run->menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace plovix
