/*
 * Builds the toolbar strip above the stage and carries out its buttons' commands. The strip keeps
 * no copy of what is shown or running: the program's flags and the runner hold that, and pictures
 * and captions are derived from them. A command changes the flag or the runner first, applies the
 * change to the stage, then updates its button. `describe_buttons` brings names and tips in line
 * and ends by fitting the captions to the strip's width. A language change goes through
 * `switch_to`, which relabels the palette, the menus, this strip and the tiles. The canvas,
 * palette and runner may be null, so they are checked before use.
 */
#include "menus/menu_bar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "common/constants.h"
#include "common/settings.h"
#include "common/translation_files.h"
#include "menus/main_menu.h"
#include "menus/toolbar_button.h"
#include "pads/pads.h"
#include "platform/qt_translations.h"
#include "platform/resources.h"
#include "platform/x11_colors.h"
#include "program/interpreter.h"
#include "program/layout.h"
#include "stage/flap.h"
#include "stage/main_window.h"
#include "stage/runner.h"
#include "stage/workspace.h"
#include "views/lifetime.h"

namespace plovix {

using platform::Opt;

namespace {

// A child widget does not paint its own Window colour unless `autoFillBackground` is on, so the
// palette alone would leave the frame showing its parent's background.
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

// English and Japanese keep their button texts; another language shows its own name.
std::string language_button_name(const std::string& language) {
    // The names of English and Japanese both come from the English messages. Any other language's
    // name comes from its own messages, followed by two spaces.
    if (language == "en") return vocab::messages_of("en").at("english");
    if (language == "jp") return vocab::messages_of("en").at("japanese");
    return vocab::messages_of(language).at("languageName") + "  ";
}

// Calls back whenever the watched widget changes its size.
class ResizeWatch : public QObject {
public:
    // The watched widget is the parent and deletes this object with itself, so the creator need
    // not keep the pointer.
    ResizeWatch(QWidget* watched, std::function<void()> resized)
        : QObject(watched), m_resized(std::move(resized)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt sends the resize event after the geometry has changed, so the callback already reads
        // the new width. Returning false lets the widget handle the event as usual.
        if (event->type() == QEvent::Resize) m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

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
        // The canvas is handed over as a function rather than a pointer, so it is read when that
        // function runs and not here, while the strip is still being built.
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
    // The help that comes with the program, as F1 opens it: no browser and no network needed.
    menu_help = set_b(ICON_HELP, "  ", [this] { mainmenu.show_help(); });
    menu_b8 = set_b(ICON_LANG, language_button_name(toggle_target()), [this] { changeLang(); });
    for (ToolbarButton* button : {menu_save, menu_b5, menu_b4, menu_b7, menu_b6, menu_b3, menu_b1})
        buttons->addWidget(button);
    // The stretch takes the spare width, which pushes the language and help buttons to the right
    // edge.
    buttons->addStretch(1);
    buttons->addWidget(menu_b8);
    buttons->addWidget(menu_help);
    ToolbarButton::install_accessibility();
    describe_buttons();
    new ResizeWatch(menu1, [this] { fit_captions(); });
}

void MenuBar::describe_buttons() {
    // Without a canvas, default flags stand in, so this can run from the constructor.
    const program::Flags flags = canvas ? canvas->program.flags : program::Flags{};
    const bool stop = runner && runner->all_running();
    menu_save->describe(msg("save"), msg("tipSave"));
    if (menu_b5) menu_b5->describe(msg("screenshot"), msg("tipScreenshot"));
    // The caption names what a press will do, not the present state: "scriptOff" while the scripts
    // show. The last argument is true while the scripts are hidden, the reverse of the parameter
    // and grid buttons below, where it is true while the thing is shown.
    menu_b4->describe(msg(flags.scriptshow ? "scriptOff" : "scriptOn"), msg("tipScript"), !flags.scriptshow);
    menu_b7->describe(msg(flags.parashow ? "paraOff" : "paraOn"), msg("tipPara"), flags.parashow);
    menu_b6->describe(msg(flags.gridshow ? "gridOff" : "gridOn"), msg("tipGrid"), flags.gridshow);
    menu_b3->describe(msg("clearAll"), msg("tipClearAll"));
    menu_b1->describe(msg(stop ? "stopAll" : "startAll"), msg("tipStartAll"));
    // The language button's name depends on the language it leads to, so its present caption is
    // reused instead of a message of the current language.
    menu_b8->describe(menu_b8->caption(), msg("tipLanguage"));
    // The help button's caption is blank: its name is said in words.
    menu_help->describe(msg("helpButton"), msg("tipHelp"));
    // A caption may have changed its length.
    fit_captions();
}

void MenuBar::hide_tilepointer() {
    if (canvas) canvas->hide_tilepointer();
}

void MenuBar::showbutton() {
    if (!canvas) return;
    Workspace& c = *canvas;
    program::Program& p = c.program;
    hide_tilepointer();
    if (p.flags.scriptshow) {
        p.flags.scriptshow = false;
        menu_b4->set_image(ICON_LIST_ON);
        menu_b4->set_caption(msg("scriptOn"), menufont());
        if (flap) flap->hide();
        // The parameter views go, but `parashow` is left as it was. Showing the scripts again
        // reads it to choose between `para_on` and `para_off`, so the user's choice outlasts the
        // hiding.
        mainmenu.para_off();
        c.close_pads();
        if (p.flags.gridshow) c.grid_on();
        for (program::Id turtle : std::vector(p.turtles))
            program::hide_halo(p, turtle);
        c.views->show_tiles(false);
    } else {
        p.flags.scriptshow = true;
        menu_b4->set_image(ICON_LIST_OFF);
        menu_b4->set_caption(msg("scriptOff"), menufont());
        if (flap) flap->show();
        if (p.flags.gridshow) c.grid_on();
        // The loop runs over a copy of the list, so it stays valid even if a call changes the
        // program's own list.
        for (program::Id turtle : std::vector(p.turtles))
            program::show_halo(p, turtle);
        c.views->show_tiles(true);
        if (p.flags.parashow) {
            mainmenu.para_on();
        } else {
            mainmenu.para_off();
        }
    }
    describe_buttons();
}

void MenuBar::parabutton() {
    if (!canvas) return;
    hide_tilepointer();
    program::Flags& flags = canvas->program.flags;
    // Parameters are shown on tiles, so while the scripts are hidden a press leaves the flag
    // alone.
    if (!flags.scriptshow) return;
    // The flag must change before `para_on` or `para_off` runs, because those bring the tiles in
    // line with it.
    flags.parashow = !flags.parashow;
    set_parabutton();
    if (flags.parashow) {
        mainmenu.para_on();
    } else {
        mainmenu.para_off();
    }
    describe_buttons();
}

// Sets picture and caption from the flag but not the tip or the fit; a caller follows it with
// `describe_buttons`, as `parabutton` does.
void MenuBar::set_parabutton() {
    const bool on = canvas && canvas->program.flags.parashow;
    menu_b7->set_image(on ? ICON_PARA_OFF : ICON_PARA_ON);
    menu_b7->set_caption(msg(on ? "paraOff" : "paraOn"), menufont());
}

// Unlike the parameter button, this one also works while the scripts are hidden.
void MenuBar::gridbutton() {
    if (!canvas) return;
    hide_tilepointer();
    program::Flags& flags = canvas->program.flags;
    if (flags.gridshow) {
        flags.gridshow = false;
        menu_b6->set_image(ICON_GRID_ON);
        menu_b6->set_caption(msg("gridOn"), menufont());
        canvas->grid_off();
    } else {
        flags.gridshow = true;
        menu_b6->set_image(ICON_GRID_OFF);
        menu_b6->set_caption(msg("gridOff"), menufont());
        canvas->grid_on();
    }
    describe_buttons();
}

void MenuBar::all_start() {
    if (!canvas || !runner) return;
    hide_tilepointer();
    if (runner->all_running()) {
        runner->stop_all();
    } else {
        runner->start_all();  // runs that go on take the turtles up at their next pass
    }
    // The button is set from what the runner now reports, not from the branch taken: if a start
    // leaves nothing running, it still offers to start.
    set_startall();
}

void MenuBar::set_startall() {
    const bool stop = runner && runner->all_running();
    menu_b1->set_image(stop ? ICON_STOP : ICON_PLAY);
    menu_b1->set_caption(msg(stop ? "stopAll" : "startAll"), menufont());
    describe_buttons();
}

void MenuBar::all_clear() {
    if (!canvas) return;
    hide_tilepointer();
    program::clear_all(canvas->program);
}

void MenuBar::screenshot() {
    mainmenu.screenshot();
}

void MenuBar::fit_captions() {
    // Until the strip is shown it has no width of its own; its first resize fits it.
    if (!menu1 || !menu1->isVisible()) return;
    const std::vector<ToolbarButton*> all = {menu_save, menu_b5, menu_b4, menu_b7,  menu_b6,
                                             menu_b3,   menu_b1, menu_b8, menu_help};
    // Margins and spacing are zero and the stretch can shrink to nothing, so the sum of the size
    // hints is the width the strip needs. It is measured again after each `set_fit`, since the
    // scale changes the hints.
    auto needed = [&] {
        int width = 0;
        for (const ToolbarButton* button : all)
            if (button && !button->isHidden()) width += button->sizeHint().width();
        return width;
    };
    // Captions a language makes long shrink a step at a time; past the last step the
    // pictures stand alone rather than show a caption cut short.
    for (const double scale : {1.0, 0.9, 0.8, 0.7}) {
        ToolbarButton::set_fit(scale);
        if (needed() <= menu1->width()) return;
    }
    ToolbarButton::set_fit(0);
}

// With `partner` "jp", the target is "jp" while English is current and "en" while Japanese is, so
// repeated presses go back and forth between the two.
std::string MenuBar::toggle_target() const {
    return vocab::current_language() == "en" ? partner : "en";
}

// Switches for this session without storing the choice, unlike `choose_language`.
void MenuBar::changeLang() {
    switch_to(toggle_target());
}

void MenuBar::choose_language(const std::string& language) {
    switch_to(language);
    // The choice holds for the next start, unless a school's policy fixes the language.
    const QString key = QStringLiteral("language");
    if (!Settings::fixed(key)) user_settings()->setValue(key, vocab::language_code(language));
}

void MenuBar::switch_to(const std::string& language) {
    if (!canvas) return;
    Workspace& c = *canvas;
    // This comes before `toggle_target` is asked below, so that a later switch back to English
    // offers this language again.
    if (language != "en") partner = language;
    // The button already names English or the partner, whichever is not current.
    if (language == vocab::current_language()) return;
    // The switch precedes everything below, because `toggle_target`, `msg` and `menufont` all
    // answer for the current language.
    vocab::switch_language(language);
    // The button names the language it goes to, in that language's own words and fonts.
    const std::string target = toggle_target();
    menu_b8->set_caption(language_button_name(target), vocab::font_of(target, "menufont"));
    platform::use_qt_translations(language);  // the question boxes' own buttons too
    // `showbutton` is a toggle, so it is called only when the scripts are hidden; after a language
    // change they are shown.
    if (!c.program.flags.scriptshow) showbutton();
    if (flap) flap->changeLang();
    mainmenu.changeLang();
    relabel();
    for (program::Id tile : std::vector(c.program.tiles))
        program::relabel(c.program, tile);
}

// Changes captions only, as the pictures depend on state and not on language. The language button
// is left out because `switch_to` has already set it in its target's own font.
void MenuBar::relabel() {
    const Font font = menufont();
    menu_save->set_caption(msg("save"), font);
    if (menu_b5) menu_b5->set_caption(msg("screenshot"), font);
    menu_b3->set_caption(msg("clearAll"), font);
    const bool stop = runner && runner->all_running();
    const program::Flags flags = canvas ? canvas->program.flags : program::Flags{};
    menu_b1->set_caption(msg(stop ? "stopAll" : "startAll"), font);
    menu_b4->set_caption(msg(flags.scriptshow ? "scriptOff" : "scriptOn"), font);
    menu_b6->set_caption(msg(flags.gridshow ? "gridOff" : "gridOn"), font);
    menu_b7->set_caption(msg(flags.parashow ? "paraOff" : "paraOn"), font);
    describe_buttons();
}

}  // namespace plovix
