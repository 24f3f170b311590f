#include "menus/menu_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "common/constants.h"
#include "common/resources.h"
#include "menus/main_menu.h"
#include "menus/toolbar_button.h"
#include "pads/pads.h"
#include "platform/qt_translations.h"
#include "platform/x11_colors.h"
#include "stage/flap.h"
#include "stage/lifetime.h"
#include "stage/main_window.h"
#include "stage/workspace.h"
#include "tiles/start_tile.h"
#include "tiles/tile_utils.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Opt;

namespace {

void paint_background(QFrame& frame, const char* color) {
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, platform::parse_color(color));
    frame.setPalette(palette);
    frame.setAutoFillBackground(true);
    frame.setFrameShape(QFrame::NoFrame);
}

const std::string& msg(const char* key) {
    return vocab::MSG(key);
}

Font menufont() {
    return vocab::CFG.font("menufont");
}

}  // namespace

MenuBar::MenuBar(MainWindow& window, MainMenu& menu)
    : root(window),
      mainmenu(menu),
      ICON_MENU_SAVE(resources::pixmap(resources::IMG_file_save)),
      ICON_MENU_SAVEIMG(resources::pixmap(resources::IMG_file_saveimg)),
      ICON_LIST_ON(resources::pixmap(resources::IMG_menu_list_on)),
      ICON_LIST_OFF(resources::pixmap(resources::IMG_menu_list_off)),
      ICON_PARA_ON(resources::pixmap(resources::IMG_menu_para_on)),
      ICON_PARA_OFF(resources::pixmap(resources::IMG_menu_para_off)),
      ICON_GRID_ON(resources::pixmap(resources::IMG_menu_grid_on)),
      ICON_GRID_OFF(resources::pixmap(resources::IMG_menu_grid_off)),
      ICON_CLEAR(resources::pixmap(resources::IMG_menu_clear)),
      ICON_PLAY(resources::pixmap(resources::IMG_menu_play)),
      ICON_STOP(resources::pixmap(resources::IMG_menu_stop)),
      ICON_HELP(resources::pixmap(resources::IMG_menu_help)),
      ICON_LANG(resources::pixmap(resources::IMG_menu_lang)) {
    menuroot = new QFrame(&root);
    paint_background(*menuroot, "White");
    auto* outer = new QVBoxLayout(menuroot);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menu1 = new QFrame(menuroot);
    paint_background(*menu1, "LightCyan2");
    menu1->setFixedHeight(vocab::CFG.num("menu-height"));
    auto* buttons = new QHBoxLayout(menu1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    outer->addWidget(menu1);

    // Every button is an entry point of the stage: what it deletes lives until it returns.
    auto set_b = [&](const QPixmap& image, const std::string& caption, std::function<void()> command) {
        return new ToolbarButton(menu1, image, caption, menufont(),
                                 as_handler([this] { return canvas; }, command));
    };
    menu_save = set_b(ICON_MENU_SAVE, msg("save"), [this] { mainmenu.save(); });
    menu_b5 = set_b(ICON_MENU_SAVEIMG, msg("screenshot"), [this] { screenshot(); });
    menu_b4 = set_b(ICON_LIST_OFF, msg("scriptOff"), [this] { showbutton(); });
    menu_b7 = set_b(ICON_PARA_ON, msg("paraOn"), [this] { parabutton(); });
    menu_b6 = set_b(ICON_GRID_ON, msg("gridOn"), [this] { gridbutton(); });
    menu_b3 = set_b(ICON_CLEAR, msg("clearAll"), [this] { all_clear(); });
    menu_b1 = set_b(ICON_PLAY, msg("startAll"), [this] { all_start(); });
    menu_help = set_b(ICON_HELP, "  ", [this] { mainmenu.open_help(); });
    const std::string other = vocab::CFG.str("language") == "en" ? "japanese" : "english";
    menu_b8 = set_b(ICON_LANG, msg(other.c_str()), [this] { changeLang(); });
    for (ToolbarButton* button : {menu_save, menu_b5, menu_b4, menu_b7, menu_b6, menu_b3, menu_b1})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(menu_b8);
    buttons->addWidget(menu_help);
}

void MenuBar::hide_tilepointer() {
    if (canvas) canvas->configure_item(canvas->tilepointer, Opt().set_hidden(true));
}

void MenuBar::showbutton() {
    if (!canvas) return;
    Workspace& c = *canvas;
    hide_tilepointer();
    if (c.scriptshow) {
        c.scriptshow = false;
        menu_b4->set_image(ICON_LIST_ON);
        menu_b4->set_caption(msg("scriptOn"), menufont());
        if (c.flap) c.flap->hide();
        mainmenu.para_off();
        for (PadNum* pad : {c.PadNum, static_cast<PadNum*>(c.PadNumIf)})
            if (pad) pad->hide();
        if (c.PadColor) c.PadColor->hide();
        if (c.PadModule) c.PadModule->hide();
        if (c.gridshow) mainmenu.grid_on();
        for (const auto& turtle : std::vector(c.turtles)) {
            hide_tiles(turtle->sttile);
            turtle->hide_halo();
        }
        for (const auto& tile : std::vector(c.tiles))
            tile->hide_tile();
    } else {
        c.scriptshow = true;
        menu_b4->set_image(ICON_LIST_OFF);
        menu_b4->set_caption(msg("scriptOff"), menufont());
        if (c.flap) c.flap->show();
        if (c.gridshow) mainmenu.grid_on();
        for (const auto& turtle : std::vector(c.turtles)) {
            show_tiles(turtle->sttile);
            turtle->show_halo();
        }
        for (const auto& tile : std::vector(c.tiles))
            tile->show_tile();
        if (c.parashow) {
            mainmenu.para_on();
        } else {
            mainmenu.para_off();
        }
    }
}

void MenuBar::parabutton() {
    if (!canvas) return;
    hide_tilepointer();
    if (!canvas->scriptshow) return;
    canvas->parashow = !canvas->parashow;
    set_parabutton();
    if (canvas->parashow) {
        mainmenu.para_on();
    } else {
        mainmenu.para_off();
    }
}

void MenuBar::set_parabutton() {
    const bool on = canvas && canvas->parashow;
    menu_b7->set_image(on ? ICON_PARA_OFF : ICON_PARA_ON);
    menu_b7->set_caption(msg(on ? "paraOff" : "paraOn"), menufont());
}

void MenuBar::gridbutton() {
    if (!canvas) return;
    hide_tilepointer();
    if (canvas->gridshow) {
        canvas->gridshow = false;
        menu_b6->set_image(ICON_GRID_ON);
        menu_b6->set_caption(msg("gridOn"), menufont());
        mainmenu.grid_off();
    } else {
        canvas->gridshow = true;
        menu_b6->set_image(ICON_GRID_OFF);
        menu_b6->set_caption(msg("gridOff"), menufont());
        mainmenu.grid_on();
    }
}

void MenuBar::all_start() {
    if (!canvas) return;
    Workspace& c = *canvas;
    hide_tilepointer();
    if (c.startb_disp == "start") {
        c.startb_disp = "stop";
        menu_b1->set_image(ICON_STOP);
        menu_b1->set_caption(msg("stopAll"), menufont());
        for (const auto& turtle : std::vector(c.turtles)) {
            StartTile* start = turtle->sttile;
            if (!start || start->runflg == "running") continue;
            turtle->stepflg = false;
            start->runflg = "running";
            turtle->init_para();
            turtle->nxtile = start;
        }
        // A loop that already runs takes the turtles up at its next pass.
        if (!c.loopstatus) {
            mainmenu.main_loop();
            set_startall();
        }
    } else {
        for (const auto& turtle : std::vector(c.turtles))
            if (turtle->sttile) turtle->sttile->runflg = "waiting";
    }
}

void MenuBar::set_startall() {
    menu_b1->set_image(ICON_PLAY);
    menu_b1->set_caption(msg("startAll"), menufont());
}

void MenuBar::all_clear() {
    if (!canvas) return;
    hide_tilepointer();
    for (const auto& tile : std::vector(canvas->tiles))
        tile->reset_varid();
    for (const auto& turtle : std::vector(canvas->turtles)) {
        turtle->clear_pen();
        turtle->direction = -90;
        turtle->move_eyes();
        turtle->nxtile = nullptr;
    }
}

void MenuBar::screenshot() {
    mainmenu.screenshot();
}

void MenuBar::changeLang() {
    if (!canvas) return;
    Workspace& c = *canvas;
    // The language button takes the menu font of the language being left.
    const std::string next = c.language == "jp" ? "en" : "jp";
    c.language = next;
    menu_b8->set_caption(vocab::MSGNAME().at(next).at(next == "en" ? "japanese" : "english"), menufont());
    vocab::switch_language(next);
    platform::use_qt_translations(next);  // the question boxes' own buttons too
    // Relabelling measures texts, and hidden items have no box to measure.
    if (!c.scriptshow) showbutton();
    if (c.flap) c.flap->changeLang();
    mainmenu.changeLang();
    relabel();
    for (const auto& tile : std::vector(c.tiles))
        tile->relabel();
}

void MenuBar::relabel() {
    const Font font = menufont();
    menu_save->set_caption(msg("save"), font);
    if (menu_b5) menu_b5->set_caption(msg("screenshot"), font);
    menu_b3->set_caption(msg("clearAll"), font);
    const bool stop = canvas && canvas->startb_disp == "stop";
    menu_b1->set_caption(msg(stop ? "stopAll" : "startAll"), font);
    menu_b4->set_caption(msg(canvas && canvas->scriptshow ? "scriptOff" : "scriptOn"), font);
    menu_b6->set_caption(msg(canvas && canvas->gridshow ? "gridOff" : "gridOn"), font);
    menu_b7->set_caption(msg(canvas && canvas->parashow ? "paraOff" : "paraOn"), font);
}

}  // namespace plovix
