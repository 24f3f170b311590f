#include "stage/stage.h"

#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QMenuBar>
#include <QVBoxLayout>

#include "common/constants.h"
#include "common/utils.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "pads/pads.h"
#include "stage/flap.h"
#include "stage/main_window.h"
#include "stage/update_check.h"
#include "stage/workspace.h"
#include "tiles/tile.h"
#include "tiles/tile_utils.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Anchor;
using platform::CanvasEvent;
using platform::EventKind;
using platform::Opt;

Stage::Stage(MainWindow& window) : root(window) {
    root.setWindowTitle(QString::fromStdString(vocab::CFG.str("title")));
    root.move(0, 0);
    const QString icon = QString::fromStdString(resource_path("plvs.ico", ResourceFallback::program_dir));
    if (QFileInfo::exists(icon)) root.setWindowIcon(QIcon(icon));

    // 1. The menu and the toolbar.
    mainmenu = std::make_unique<MainMenu>(root);
    menubar = std::make_unique<MenuBar>(root, *mainmenu);
    mainmenu->menubar = menubar.get();
    // The stage is 1000 x 650 below the menu bar, which Qt puts inside the window: the
    // canvas starts 1000 x 620 under the 30-pixel toolbar.
    root.resize(1000, 650 + root.menuBar()->sizeHint().height());

    // 2. The canvas, below the toolbar, taking the rest of the window.
    auto* central = new QWidget(&root);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(menubar->menuroot.data());
    canvas = std::make_unique<Workspace>(central);
    layout->addWidget(canvas->widget(), 1);
    root.setCentralWidget(central);
    canvas->bind_resize([this](const CanvasEvent& event) { on_resize(event); });
    canvas->bind_surface(EventKind::click, [this](const CanvasEvent& event) { on_canvas_clicked(event); });

    // 3. View flags, the palette (its items come first, under the stage's own), the links back.
    flap = std::make_unique<Flap>(*canvas);
    canvas->flap = flap.get();
    canvas->stage = this;
    canvas->mainmenu = mainmenu.get();
    mainmenu->canvas = canvas.get();
    menubar->canvas = canvas.get();

    // 4. The registries start empty. 5. The four pads, hidden panels over the window.
    canvas->language = vocab::CFG.str("language");
    padnum = std::make_unique<PadNum>(*canvas, root);
    padnumif = std::make_unique<PadNumIf>(*canvas, root);
    padcolor = std::make_unique<PadColor>(*canvas, root);
    padmodule = std::make_unique<PadModule>(*canvas, root);
    canvas->PadNum = padnum.get();
    canvas->PadNumIf = padnumif.get();
    canvas->PadColor = padcolor.get();
    canvas->PadModule = padmodule.get();

    // 6. The surface's size and the stage's own items.
    canvas->width = canvas->surface_width();
    canvas->height = canvas->surface_height();
    create_stage_items();
    canvas->updateflg = false;

    root.set_close_handler([this] { mainmenu->exit_plovix(); });
}

Stage::~Stage() {
    // The window may outlive the stage by a moment: it must not call back into it.
    root.set_drop_handler(nullptr);
    root.set_close_handler(nullptr);
}

void Stage::create_stage_items() {
    Workspace& c = *canvas;
    c.tilepointer = c.add_rectangle(0, 0, 0, 0, Opt().set_fill("yellow").set_outline("").set_hidden(true));
    c.tileshadow = c.add_rectangle(0, 0, 0, 0, Opt().set_fill("gray50").set_outline("").set_hidden(true));
    c.msgtx = c.add_text(300, 300,
                         Opt()
                             .set_text("xxxxxx")
                             .set_font(vocab::CFG.font("tilefont"))
                             .set_anchor(Anchor::w)
                             .set_fill("black")
                             .set_hidden(true));
    c.msgbox1 = c.add_rectangle(40, 400, 450, 450, Opt().set_fill("yellow").set_outline("").set_hidden(true));
    c.msgbox2 = c.add_rectangle(40, 400, 450, 450, Opt().set_fill("gray50").set_outline("").set_hidden(true));
    c.version = c.add_text(300, 300,
                           Opt()
                               .set_anchor(Anchor::e)
                               .set_text(vocab::CFG.str("pjname"))
                               .set_fill("gray60")
                               .set_font(vocab::CFG.font("tileNumfont")));
}

void Stage::start(const QStringList& args) {
    // 7. Let the window show itself and take its real size before anything is placed.
    root.show();
    canvas->process_events();
    // 8. The command line: a project to open, an empty first argument for an empty stage,
    // or nothing at all for the first red turtle.
    if (args.isEmpty()) {
        canvas->turtles.push_back(new_turtle(*canvas, 400, 300, "red"));
    } else if (!args.front().isEmpty()) {
        // A refused file leaves the stage empty: no first turtle.
        mainmenu->open_file_sub(args.front());
    }
    canvas->updateflg = false;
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
    mainmenu->open_file_sub(path);
    if (canvas->flap) canvas->flap->tagraise();
}

void Stage::msgtile(double x, double y, const std::string& text) {
    Workspace& c = *canvas;
    c.set_coords(c.msgtx, {x, y + 20});
    c.configure_item(
        c.msgtx,
        Opt().set_text("\n " + text + " \n").set_font(vocab::CFG.font("tilefont")).set_hidden(false));
    if (auto box = c.bounding_box(c.msgtx)) {
        c.set_coords(c.msgbox1, {box->x1, box->y1, box->x2, box->y2});
        c.set_coords(c.msgbox2, {box->x1 + 5, box->y1 + 5, box->x2 + 5, box->y2 + 5});
    }
    c.configure_item(c.msgbox1, Opt().set_hidden(false));
    c.configure_item(c.msgbox2, Opt().set_hidden(false));
    c.raise_items(c.msgbox2);
    c.raise_items(c.msgbox1);
    c.raise_items(c.msgtx);
}

void Stage::on_canvas_clicked(const CanvasEvent&) {
    Workspace& c = *canvas;
    if (c.msgdisp) {
        c.msgdisp = false;
    } else {
        for (platform::ItemId id : {c.msgtx, c.msgbox1, c.msgbox2})
            c.configure_item(id, Opt().set_hidden(true));
    }
    // A pad opened by this very press stays; any other click closes it.
    auto latch = [](bool& pad_open, auto close) {
        if (pad_open) {
            pad_open = false;
        } else {
            close();
        }
    };
    latch(c.PadNum->pad_open, [&] { c.PadNum->hide(); });
    latch(c.PadNumIf->pad_open, [&] { c.PadNumIf->hide(); });
    latch(c.PadColor->pad_open, [&] { c.PadColor->hide(); });
    latch(c.PadModule->pad_open, [&] { c.PadModule->hide(); });
}

void Stage::on_resize(const CanvasEvent& event) {
    Workspace& c = *canvas;
    c.configure_item(c.tilepointer, Opt().set_hidden(true));
    c.width = event.width;
    c.height = event.height;
    if (c.flap) c.flap->resize();
    c.set_coords(c.version, {static_cast<double>(c.width - 10), static_cast<double>(c.height - 10)});
    // Chains whose head slipped out of the stage come back; only the head is tested.
    const auto tiles = c.tiles;  // the moves below must not see the registry change under them
    for (const auto& tile : tiles) {
        if (tile->tile_prev || tile->box_in) continue;
        const auto b = tile->body();
        const double dx = b[0] + 100 > c.width ? c.width - b[0] - 100 : 0;
        const double dy = b[3] > c.height ? c.height - b[3] : 0;
        if (dx != 0 || dy != 0) Tile::move_alltiles_xy(make_movelist(tile.get()), dx, dy);
    }
    if (c.gridshow) mainmenu->grid_on();
}

}  // namespace plovix
