#include "menus/main_menu.h"

#include <QMenu>
#include <QMenuBar>
#include <chrono>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <thread>

#include "common/constants.h"
#include "pads/pads.h"
#include "run/scheduler.h"
#include "stage/flap.h"
#include "stage/main_window.h"
#include "stage/workspace.h"
#include "tiles/start_tile.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Opt;

MainMenu::MainMenu(MainWindow& window) : root(window) {
    menutop = new QMenuBar(&root);
    file_menu = menutop->addMenu(QString::fromStdString(vocab::MSG("file")));
    QAction* quit = file_menu->addAction(QString::fromStdString(vocab::MSG("exit")));
    QObject::connect(quit, &QAction::triggered, [this] { exit_plovix(); });
    about_menu = menutop->addMenu(QString::fromStdString(vocab::MSG("help")));
    root.setMenuBar(menutop);
}

void MainMenu::hide_all() {
    if (!canvas) return;
    for (platform::ItemId id : {canvas->msgtx, canvas->msgbox1, canvas->msgbox2})
        canvas->configure_item(id, platform::Opt().set_hidden(true));
    if (canvas->PadNum) canvas->PadNum->hide();
    if (canvas->PadNumIf) canvas->PadNumIf->hide();
    if (canvas->PadColor) canvas->PadColor->hide();
    if (canvas->PadModule) canvas->PadModule->hide();
    canvas->process_events();
}

void MainMenu::exit_plovix() {
    hide_all();
    // A run in progress makes no further pass; the program ends when it returns.
    if (canvas) canvas->loopstatus = false;
    root.close_now();
}

void MainMenu::grid_on() {
    if (!canvas) return;
    grid_off();
    Workspace& c = *canvas;
    const double gx = c.scriptshow ? 250 : 50;
    const Opt style = Opt().set_fill("lightskyblue1").set_width(1).set_dash({2, 2});
    for (double x = gx; x < c.width; x += 50)
        c.gridline.push_back(c.add_line(x, 0, x, c.height, style));
    for (double y = 50; y < c.height; y += 50)
        c.gridline.push_back(c.add_line(gx - 50, y, c.width, y, style));
    grid_lower();
}

void MainMenu::grid_off() {
    if (!canvas) return;
    for (platform::ItemId id : canvas->gridline)
        canvas->delete_items(id);
    canvas->gridline.clear();
}

void MainMenu::para_on() {
    if (!canvas) return;
    for (const auto& tile : std::vector(canvas->tiles))
        tile->refresh_varid();
    if (canvas->flap) canvas->flap->ifshow();
}

void MainMenu::para_off() {
    if (!canvas) return;
    for (const auto& tile : std::vector(canvas->tiles))
        tile->refresh_varid();
    if (canvas->flap) canvas->flap->ifhide();
}

void MainMenu::grid_lower() {
    // One group: after the first pass the grid is at the bottom already and this is free.
    if (canvas) canvas->lower_sequence(canvas->gridline);
}

void MainMenu::main_loop() {
    if (!canvas || canvas->loopstatus) return;
    Workspace& c = *canvas;
    c.loopstatus = true;
#ifdef __linux__
    // The kernel may wake a sleeper up to 50 microseconds late by default; that slack alone
    // would cost a tenth of the passes.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    using Clock = std::chrono::steady_clock;
    auto pass_start = Clock::now();
    while (c.loopstatus) {
        ++passes;
        const bool ran = run_pass(c);
        if (!ran) {
            c.loopstatus = false;
            c.startb_disp = "start";
            // The toolbar's start-all button shows its start picture again here once it exists.
        }
        grid_lower();
        if (c.flap) c.flap->tagraise();
        c.process_events();
        // Events first, then the rest of the millisecond: a pass never begins sooner than
        // 1 ms after the one before, and slow passes are not slowed further.
        const auto next = pass_start + std::chrono::milliseconds(1);
        if (Clock::now() < next) std::this_thread::sleep_until(next);
        pass_start = Clock::now();
    }
}

}  // namespace plovix
