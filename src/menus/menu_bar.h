#pragma once

// The toolbar: the strip of picture buttons between the menu bar and the stage. It saves,
// takes a screenshot, switches the script, parameter and grid views, clears and starts or
// stops every turtle, opens the help page and switches the interface's language.

#include <QPixmap>
#include <QPointer>
#include <string>

class QFrame;

namespace plovix {

class Flap;
class MainMenu;
class MainWindow;
class Runner;
class ToolbarButton;
class Workspace;

class MenuBar {
public:
    MenuBar(MainWindow& root, MainMenu& mainmenu);

    MainWindow& root;
    MainMenu& mainmenu;
    Workspace* canvas = nullptr;  // set once the stage exists: its canvas, palette and runs
    Flap* flap = nullptr;
    Runner* runner = nullptr;
    QPointer<QFrame> menuroot;  // the white outer frame, as wide as the window
    QPointer<QFrame> menu1;     // the "LightCyan2" strip that holds the buttons

    QPixmap ICON_MENU_SAVE, ICON_MENU_SAVEIMG, ICON_LIST_ON, ICON_LIST_OFF, ICON_PARA_ON, ICON_PARA_OFF,
        ICON_GRID_ON, ICON_GRID_OFF, ICON_CLEAR, ICON_PLAY, ICON_STOP, ICON_HELP, ICON_LANG;

    // From the left: save, screenshot, scripts, parameters, grid, clear all, run all; from
    // the right: help, then the language.
    ToolbarButton* menu_save = nullptr;
    ToolbarButton* menu_b5 = nullptr;
    ToolbarButton* menu_b4 = nullptr;
    ToolbarButton* menu_b7 = nullptr;
    ToolbarButton* menu_b6 = nullptr;
    ToolbarButton* menu_b3 = nullptr;
    ToolbarButton* menu_b1 = nullptr;
    ToolbarButton* menu_help = nullptr;
    ToolbarButton* menu_b8 = nullptr;

    /// The scripts toggle: palette, tiles, link lines and badges hidden or shown.
    void showbutton();
    /// The parameters toggle; does nothing while the script view is off.
    void parabutton();
    /// The grid toggle.
    void gridbutton();
    /// Starts every turtle that is not running, and the runs unless they go on; or stops
    /// every turtle. Returns at once: the runs go on between the window's events.
    void all_start();
    /// Every turtle's drawings go, it faces up where it stands and stops.
    void all_clear();
    /// The language button: switches the interface between English and `partner`
    /// (Japanese, or the language last chosen from the language menu) and relabels everything.
    void changeLang();
    /// The language menu's choice: switches to `language`, makes it the button's partner
    /// and keeps it in the user's settings for the next start.
    void choose_language(const std::string& language);
    /// Switches to `language` for this start only (the settings' language, `--language`) and
    /// makes it the button's partner unless it is English; nothing else when it is current.
    void switch_to(const std::string& language);
    std::string partner = "jp";
    /// The language the button switches to.
    std::string toggle_target() const;
    /// Takes a screenshot of the stage.
    void screenshot();
    /// The run-all button offers to start again (the stage calls it when a run ends).
    void set_startall();
    /// Shrinks the captions until every button fits the strip's width (ToolbarButton::set_fit).
    void fit_captions();
    /// The parameters toggle shows the state of canvas.parashow (opening a project sets it).
    void set_parabutton();

private:
    void hide_tilepointer();
    void relabel();
    /// Names, descriptions and tooltips of every button in the current language, and the
    /// toggles' states, for assistive technology.
    void describe_buttons();
};

}  // namespace plovix
