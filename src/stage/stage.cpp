#include "stage/stage.h"

#include <QTimer>
#include <cmath>

#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/constants.h"
#include "common/utils.h"
#include "pads/pads.h"
#include "program/chains.h"
#include "program/editing.h"
#include "stage/flap.h"
#include "stage/history.h"
#include "stage/keyboard.h"
#include "stage/main_window.h"
#include "stage/recovery.h"
#include "stage/run_rings.h"
#include "stage/runner.h"
#include "stage/update_check.h"
#include "stage/workspace.h"
#include "stage/zoom.h"

namespace plovix {

using platform::CanvasEvent;
using platform::EventKind;
using platform::Opt;

Stage::Stage(MainWindow& window, QWidget* toolbar) : root(window) {
    root.setWindowTitle("[*]" + QString::fromStdString(vocab::CFG.str("title")));
    root.move(0, 0);
    const QString icon = QString::fromStdString(resource_path("plvs.ico", ResourceFallback::program_dir));
    if (QFileInfo::exists(icon)) root.setWindowIcon(QIcon(icon));
    // The stage is 1000 x 650 below the menu bar, which Qt puts inside the window: the
    // canvas starts 1000 x 620 under the 30-pixel toolbar.
    root.resize(1000, 650 + (root.menuBar() ? root.menuBar()->sizeHint().height() : 0));

    // 2. The canvas with the program's views, below the toolbar, taking the rest of the window.
    auto* central = new QWidget(&root);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (toolbar) layout->addWidget(toolbar);
    m_canvas = std::make_unique<Workspace>(central, program);
    // The stage scrolls where a zoomed stage is larger than the screen lets the window be.
    auto* scroller = new QScrollArea(central);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);  // the stage inside takes the keys
    scroller->setWidget(m_canvas->widget());
    layout->addWidget(scroller, 1);
    root.setCentralWidget(central);
    m_canvas->bind_resize([this](const CanvasEvent& event) { on_resize(event); });
    m_canvas->bind_surface(EventKind::click, [this](const CanvasEvent& event) { on_canvas_clicked(event); });

    // 3. The palette: its items come first, under the stage's own.
    m_flap = std::make_unique<Flap>(*m_canvas);

    // 4. The language. 5. The four pads, hidden panels over the window.
    m_padnum = std::make_unique<PadNum>(*m_canvas, program, root);
    m_padnumif = std::make_unique<PadNumIf>(*m_canvas, program, root);
    m_padcolor = std::make_unique<PadColor>(*m_canvas, program, root);
    m_padmodule = std::make_unique<PadModule>(*m_canvas, program, root);
    m_canvas->PadNum = m_padnum.get();
    m_canvas->PadNumIf = m_padnumif.get();
    m_canvas->PadColor = m_padcolor.get();
    m_canvas->PadModule = m_padmodule.get();

    // 6. The surface's size and the stage's own items.
    program.width = m_canvas->surface_width();
    program.height = m_canvas->surface_height();
    m_canvas->create_stage_items();
    program.updateflg = false;
    m_keyboard = std::make_unique<Keyboard>(*m_canvas, *m_flap);
    // A pad that closes gives the keys back to its tile, never to whatever had them before:
    // after a pad opened with the pointer, that was the toolbar's Save.
    for (Pad* pad : m_canvas->pads())
        pad->closed = [this](program::Id tile) {
            m_canvas->widget()->setFocus(Qt::PopupFocusReason);
            m_keyboard->settle_on(tile);
        };
    m_canvas->surface_name = [] { return QString::fromStdString(vocab::MSG("stageName")); };
    m_canvas->surface_description = [] { return QString::fromStdString(vocab::MSG("stageHelp")); };

    // The runs: one pass per tick, the grid beneath and the palette above every drawing.
    m_runner = std::make_unique<Runner>(
        program,
        [this] {
            m_canvas->grid_lower();
            m_flap->tagraise();
            m_keyboard->raise_ring();
            m_rings->update(m_runner->watchable());  // each turtle's next tile moved on
        },
        [this] {
            if (host) host->runs_changed();
        });
    m_canvas->on_start_runs = [this] { m_runner->start(); };
    m_rings = std::make_unique<RunRings>(*m_canvas, program);
    m_runner->on_state = [this] {
        m_rings->update(m_runner->watchable());
        if (host) host->runs_changed();
    };
    m_recovery = std::make_unique<Recovery>(program);
    m_history = std::make_unique<History>(program);
    m_history->save_stacking = [this] { return m_canvas->views->stacking(); };
    m_history->restore_stacking = [this](const Stacking& order) { m_canvas->views->restack(order); };
    m_listening = program.listen([this](const program::Notice& notice) {
        switch (notice.change) {
            case program::Change::palette_raise:
                m_flap->tagraise();
                break;
            case program::Change::run_step:
                m_rings->update(m_runner->watchable());
                break;
            case program::Change::edit_done:
                // An edit stops the runs at their next pass: a paused run makes it once the
                // edit's handler has returned.
                if (m_runner->paused()) QTimer::singleShot(0, m_runner.get(), [this] { m_runner->resume(); });
                break;
            default:
                break;
        }
    });

    root.set_close_handler([this] {
        if (host) host->quit();
    });
}

Stage::~Stage() {
    // The window may outlive the stage by a moment: it must not call back into it.
    root.set_drop_handler(nullptr);
    root.set_close_handler(nullptr);
    program.unlisten(m_listening);
    m_keyboard.reset();
    m_runner.reset();
    m_history.reset();
    m_recovery.reset();
}

void Stage::start(const QStringList& args) {
    // 7. Let the window show itself and take its real size before anything is placed.
    root.show();
    m_canvas->process_events();
    if (host) host->shown();
    // Before anything else: the work that a program left unsaved when it ended.
    const bool restored = host && host->restore();
    // 8. The command line: a project to open, an empty first argument for an empty stage,
    // or nothing at all for the first red turtle.
    if (args.isEmpty()) {
        if (!restored) program::new_turtle(program, 400, 300, "red");
    } else if (!args.front().isEmpty()) {
        // A refused file leaves the stage empty: no first turtle.
        if (host) host->open_project(args.front());
    }
    // What start-up made counts as saved; restored work stays unsaved.
    if (!restored) program.updateflg = false;
    // 9. The start-up services: the update check (never waited for) and dropped files. The
    // display's scale needs no reading: pictures of the stage take the window's pixel ratio.
    if (check_for_updates && !update_check_disabled()) {
        m_update = std::make_unique<UpdateCheck>(*m_canvas);
        m_update->start();
    }
    root.set_drop_handler([this](const QStringList& files) {
        platform::Canvas::HandlerScope scope(*m_canvas);  // a drop may end a run and delete its turtles
        on_drop(files);
    });
}

void Stage::on_drop(const QStringList& files) {
    if (files.isEmpty()) return;
    QString path = files.front().trimmed();
    if (path.startsWith('{') && path.endsWith('}')) path = path.mid(1, path.size() - 2);
    if (!QFileInfo(path).isFile()) return;  // a folder or a missing file: nothing said
    if (host) host->open_project(path);
    m_flap->tagraise();
}

void Stage::on_canvas_clicked(const CanvasEvent&) {
    Workspace& c = *m_canvas;
    if (c.msgdisp) {
        c.msgdisp = false;
    } else {
        c.hide_message();
    }
    // A pad opened by this very press stays; any other click closes it.
    c.close_pads(true);
}

void Stage::set_zoom(double zoom) {
    // At 100 % everything is as its owners made it.
    if (zoom <= 0 || (zoom == 1.0 && m_canvas->zoom() == 1.0)) return;
    // Widgets whose owners gave them new fonts since (a language switch) take it too.
    scale_widgets(root, zoom, m_canvas->widget());
    if (zoom == m_canvas->zoom()) return;
    const QSize surface(m_canvas->surface_width(), m_canvas->surface_height());
    m_canvas->close_pads();
    m_canvas->set_zoom(zoom);
    // The window grows or shrinks by what the stage's area lacks or has too much, once the
    // menus and the toolbar have taken their new size; as far as the screen lets it, and the
    // rest scrolls.
    const QSize stage(static_cast<int>(std::ceil(surface.width() * zoom)),
                      static_cast<int>(std::ceil(surface.height() * zoom)));
    if (root.layout()) root.layout()->activate();
    if (QWidget* central = root.centralWidget(); central && central->layout()) central->layout()->activate();
    QWidget* area = m_canvas->widget();
    for (QWidget* w = area->parentWidget(); w && w != &root; w = w->parentWidget())
        if (qobject_cast<QScrollArea*>(w)) area = w;
    root.resize(root.size() + (stage - area->size()));
}

void Stage::on_resize(const CanvasEvent& event) {
    Workspace& c = *m_canvas;
    c.hide_tilepointer();
    program::resize_stage(program, event.width, event.height);
    if (m_flap) m_flap->resize();
    c.set_coords(c.version, {static_cast<double>(c.width() - 10), static_cast<double>(c.height() - 10)});
    if (program.flags.gridshow) m_canvas->grid_on();
}

}  // namespace plovix
