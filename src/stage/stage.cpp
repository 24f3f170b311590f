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
    canvas = std::make_unique<Workspace>(central, program);
    // The stage scrolls where a zoomed stage is larger than the screen lets the window be.
    auto* scroller = new QScrollArea(central);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);  // the stage inside takes the keys
    scroller->setWidget(canvas->widget());
    layout->addWidget(scroller, 1);
    root.setCentralWidget(central);
    canvas->bind_resize([this](const CanvasEvent& event) { on_resize(event); });
    canvas->bind_surface(EventKind::click, [this](const CanvasEvent& event) { on_canvas_clicked(event); });

    // 3. The palette: its items come first, under the stage's own.
    flap = std::make_unique<Flap>(*canvas);

    // 4. The language. 5. The four pads, hidden panels over the window.
    canvas->language = vocab::CFG.str("language");
    padnum = std::make_unique<PadNum>(*canvas, program, root);
    padnumif = std::make_unique<PadNumIf>(*canvas, program, root);
    padcolor = std::make_unique<PadColor>(*canvas, program, root);
    padmodule = std::make_unique<PadModule>(*canvas, program, root);
    canvas->PadNum = padnum.get();
    canvas->PadNumIf = padnumif.get();
    canvas->PadColor = padcolor.get();
    canvas->PadModule = padmodule.get();

    // 6. The surface's size and the stage's own items.
    program.width = canvas->surface_width();
    program.height = canvas->surface_height();
    canvas->create_stage_items();
    program.updateflg = false;
    keyboard = std::make_unique<Keyboard>(*canvas, *flap);
    // A pad that closes gives the keys back to its tile, never to whatever had them before:
    // after a pad opened with the pointer, that was the toolbar's Save.
    for (Pad* pad : canvas->pads())
        pad->closed = [this](program::Id tile) {
            canvas->widget()->setFocus(Qt::PopupFocusReason);
            keyboard->settle_on(tile);
        };
    canvas->surface_name = [] { return QString::fromStdString(vocab::MSG("stageName")); };
    canvas->surface_description = [] { return QString::fromStdString(vocab::MSG("stageHelp")); };

    // The runs: one pass per tick, the grid beneath and the palette above every drawing.
    runner = std::make_unique<Runner>(
        program,
        [this] {
            canvas->grid_lower();
            flap->tagraise();
            keyboard->raise_ring();
            rings->update(runner->watchable());  // each turtle's next tile moved on
        },
        [this] {
            if (run_ended) run_ended();
        });
    canvas->on_start_runs = [this] { runner->start(); };
    rings = std::make_unique<RunRings>(*canvas, program);
    runner->on_state = [this] {
        rings->update(runner->watchable());
        if (runs_changed) runs_changed();
    };
    recovery = std::make_unique<Recovery>(program);
    history = std::make_unique<History>(program);
    history->save_stacking = [this] { return canvas->views->stacking(); };
    history->restore_stacking = [this](const Stacking& order) { canvas->views->restack(order); };
    m_listening = program.listen([this](const program::Notice& notice) {
        switch (notice.change) {
            case program::Change::palette_raise:
                flap->tagraise();
                break;
            case program::Change::run_step:
                rings->update(runner->watchable());
                break;
            case program::Change::edit_done:
                // An edit stops the runs at their next pass: a paused run makes it once the
                // edit's handler has returned.
                if (runner->paused()) QTimer::singleShot(0, runner.get(), [this] { runner->resume(); });
                break;
            default:
                break;
        }
    });

    root.set_close_handler([this] {
        if (quit) quit();
    });
}

Stage::~Stage() {
    // The window may outlive the stage by a moment: it must not call back into it.
    root.set_drop_handler(nullptr);
    root.set_close_handler(nullptr);
    program.unlisten(m_listening);
    keyboard.reset();
    runner.reset();
    history.reset();
    recovery.reset();
}

void Stage::start(const QStringList& args) {
    // 7. Let the window show itself and take its real size before anything is placed.
    root.show();
    canvas->process_events();
    if (shown) shown();
    // Before anything else: the work that a program left unsaved when it ended.
    const bool restored = restore && restore();
    // 8. The command line: a project to open, an empty first argument for an empty stage,
    // or nothing at all for the first red turtle.
    if (args.isEmpty()) {
        if (!restored) program::new_turtle(program, 400, 300, "red");
    } else if (!args.front().isEmpty()) {
        // A refused file leaves the stage empty: no first turtle.
        if (open_project) open_project(args.front());
    }
    // What start-up made counts as saved; restored work stays unsaved.
    if (!restored) program.updateflg = false;
    // 9. The start-up services: the update check (never waited for), the display scale and
    // dropped files.
    if (check_for_updates && !update_check_disabled()) {
        update = std::make_unique<UpdateCheck>(*canvas);
        update->start();
    }
    setdsprate();
    root.set_drop_handler([this](const QStringList& files) {
        platform::Canvas::HandlerScope scope(*canvas);  // a drop may end a run and delete its turtles
        on_drop(files);
    });
}

void Stage::setdsprate() {
    canvas->ratex = canvas->ratey = root.devicePixelRatioF();
}

void Stage::on_drop(const QStringList& files) {
    if (files.isEmpty()) return;
    QString path = files.front().trimmed();
    if (path.startsWith('{') && path.endsWith('}')) path = path.mid(1, path.size() - 2);
    if (!QFileInfo(path).isFile()) return;  // a folder or a missing file: nothing said
    if (open_project) open_project(path);
    flap->tagraise();
}

void Stage::on_canvas_clicked(const CanvasEvent&) {
    Workspace& c = *canvas;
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
    if (zoom <= 0 || (zoom == 1.0 && canvas->zoom() == 1.0)) return;
    // Widgets whose owners gave them new fonts since (a language switch) take it too.
    scale_widgets(root, zoom, canvas->widget());
    if (zoom == canvas->zoom()) return;
    const QSize surface(canvas->surface_width(), canvas->surface_height());
    canvas->close_pads();
    canvas->set_zoom(zoom);
    // The window grows or shrinks by what the stage's area lacks or has too much, once the
    // menus and the toolbar have taken their new size; as far as the screen lets it, and the
    // rest scrolls.
    const QSize stage(static_cast<int>(std::ceil(surface.width() * zoom)),
                      static_cast<int>(std::ceil(surface.height() * zoom)));
    if (root.layout()) root.layout()->activate();
    if (QWidget* central = root.centralWidget(); central && central->layout()) central->layout()->activate();
    QWidget* area = canvas->widget();
    for (QWidget* w = area->parentWidget(); w && w != &root; w = w->parentWidget())
        if (qobject_cast<QScrollArea*>(w)) area = w;
    root.resize(root.size() + (stage - area->size()));
}

void Stage::on_resize(const CanvasEvent& event) {
    Workspace& c = *canvas;
    c.hide_tilepointer();
    program::resize_stage(program, event.width, event.height);
    if (flap) flap->resize();
    c.set_coords(c.version, {static_cast<double>(c.width() - 10), static_cast<double>(c.height() - 10)});
    if (program.flags.gridshow) canvas->grid_on();
}

}  // namespace plovix
