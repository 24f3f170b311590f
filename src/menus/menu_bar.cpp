#include "menus/menu_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/constants.h"
#include "platform/x11_colors.h"
#include "stage/main_window.h"

namespace plovix {

namespace {

void paint_background(QFrame& frame, const char* color) {
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, platform::parse_color(color));
    frame.setPalette(palette);
    frame.setAutoFillBackground(true);
    frame.setFrameShape(QFrame::NoFrame);
}

}  // namespace

MenuBar::MenuBar(MainWindow& window, MainMenu& menu) : root(window), mainmenu(menu) {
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
    buttons->addStretch(1);
    outer->addWidget(menu1);
}

}  // namespace plovix
