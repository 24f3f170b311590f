#pragma once

// The project-level controller: the window's menu bar and the commands that act on the
// whole project (New Project, Open, Save, Save as, Quit, the about window, the web links),
// the grid and parameter views, and the run loop.

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/presenter.h"
#include "menus/recent_projects.h"
#include "menus/run_menu.h"
#include "menus/view_menu.h"
#include "project/result.h"
#include "stage/recovery.h"

class QAction;
class QDialog;
class QMenu;
class QMenuBar;

namespace plovix {

namespace platform {
class Browser;
class Dialogs;
}  // namespace platform
namespace project {
class FileSink;
struct Document;
}  // namespace project

class Flap;
class HelpWindow;
class History;
class MainWindow;
class MenuBar;
class Recovery;
class Runner;
class Workspace;

class MainMenu {
public:
    /// The about window's room for what the update check sends.
    static constexpr int kAboutNetworkHeight = 90;
    explicit MainMenu(MainWindow& root);

    MainWindow& root;
    Workspace* canvas = nullptr;   // set by the stage once the canvas exists
    MenuBar* menubar = nullptr;    // set by the stage once the toolbar exists
    Flap* flap = nullptr;          // set by the stage once the palette exists
    Runner* runner = nullptr;      // set by the stage: the runs' timer
    Recovery* recovery = nullptr;  // set by the stage: the recovery copies
    History* history = nullptr;    // set by the stage: undo and redo
    QPointer<QMenuBar> menutop;
    QPointer<QMenu> file_menu;
    QPointer<QMenu> about_menu;
    QPointer<QMenu> edit_menu;  // between File and Help: Undo and Redo
    QPointer<QAction> undo_action, redo_action;
    QPointer<QMenu> recent_menu;           // File > Open Recent
    std::unique_ptr<RunMenu> run;          // between Edit and Help
    std::unique_ptr<ViewMenu> view;        // between Run and Help
    std::unique_ptr<Presenter> presenter;  // View > Present
    QPointer<QMenu> examples_menu;         // File > Examples
    QPointer<QAction> help_action;         // Help > Plovix Help (F1)
    QPointer<HelpWindow> help_window;
    RecentProjects recent;
    QPixmap ICON_MENU_NEW, ICON_MENU_OPEN, ICON_MENU_SAVE, ICON_MENU_SAVEAS;
    /// The current project file, or none when the project was never saved or opened.
    std::optional<std::string> filename;
    /// Where questions and file dialogs go, and where web addresses open (tests answer).
    platform::Dialogs* dialogs;
    platform::Browser* browser;
    /// Where project files are written (tests make writes fail).
    project::FileSink* files;
    /// The local date and time (tests fix it).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    /// New Project: offers to save (Cancel, or a save that did not happen, stops it), then
    /// clears the stage, the views and the file name.
    void new_file();
    /// Offers the newest recovery copies that programs left when they ended without saving,
    /// newest first: Yes restores one as the unsaved current project (Save as proposes the
    /// name it had), No puts it in the declined folder for a week. True when one was restored.
    bool restore_copies();
    /// The title's "*" follows whether the work is unsaved.
    void show_unsaved();
    /// The warning, once, that no recovery copy can be written, with the system's reason.
    void warn_no_recovery(const std::string& reason);
    /// The name Save as proposes for a project that has no file (a restored copy's), if any.
    const std::optional<std::string>& proposal() const { return m_proposal; }
    /// Rebuilds File > Open Recent from the list.
    void fill_recent_menu();
    /// Edit > Undo and Edit > Redo.
    void undo();
    void redo();
    /// The Edit menu's entries name the step they would take, or are disabled.
    void label_edit_menu();
    /// Quit: closes the window, offering to save unsaved changes; stays open on Cancel or a
    /// save that did not happen.
    void exit_plovix();
    /// Saves to the current file, or asks for one; true when the file was written.
    bool save();
    /// Asks for a file, proposing `proposal` (a generated name when empty), and saves to it;
    /// true when the file was written.
    bool save_as(const std::string& proposal = {});
    /// Writes the project to `filename`; on failure warns and returns false.
    bool writetofile();
    /// The end of the save flash: the stage's background is white again.
    void save_bb();
    /// Asks for a project file and opens it.
    void open_file();
    /// Opens the project file at `path`: reads and checks all of it, and only then replaces
    /// the stage. A refused file is reported and changes nothing.
    void open_file_sub(const QString& path);
    /// The message key that tells a child why a file did not open: it could not be read, it
    /// is far too large, it is another program's (or an older one's) file, or it is damaged.
    static const char* refusal_message(bool legacy, project::ErrorCode code);
    /// The screenshot: the stage as the user sees it (without the palette while it shows,
    /// with open pads and the message tile), at the screen's pixel ratio, saved where the user
    /// says. A cancelled dialog or a path that cannot be written writes nothing and says nothing.
    void screenshot();
    /// The picture the screenshot takes, before any dialog opens.
    QImage stage_picture();
    /// That picture at the zoom the stage shows now; with `surface_only`, of the stage's own
    /// widget even where the window does not show all of it (presenting).
    QImage stage_picture_now(bool surface_only);
    /// Where Open, Save as, the screenshot and Export look first: the projects folder of the
    /// settings, else the folder last opened from or saved to, else the folder Plovix
    /// started in.
    QString proposed_folder() const;
    /// Keeps the folder of a file chosen in Open or Save as for the next time.
    static void remember_folder(const QString& file);
    /// The path proposed for a picture with extension `suffix`: "img_" and the project's
    /// name, or the computer's name and the time, in the project's folder or the working
    /// folder, made unique, with the extension.
    std::string proposed_picture(const std::string& suffix = "png") const;
    /// Writes the turtles' drawing alone, as SVG or PNG, where the user says.
    void export_file();
    /// The drawing and the program on paper: printed, previewed, or written as a PDF where the
    /// user says, each after the choice of what goes on paper.
    void print_file();
    void print_preview();
    void export_pdf_file();
    /// File > Export Animation...: the run as an animated GIF, made on a copy of the project
    /// on a thread of its own while a progress box offers Cancel.
    void export_animation_file();
    /// File > Hand In...: the project and its drawing's picture into the hand-in folder,
    /// under the child's name (asked the first time); shown only when a folder is set.
    void hand_in();
    /// File > Change My Name...: the name that hand-ins carry.
    bool ask_hand_in_name();
    /// The name proposed by Save as: "turtle_", the computer's name ("pc" when unknown),
    /// "_" and the date and time as yyMMdd_hhmmss.
    std::string proposed_name() const;
    /// Hides the message tile and the four pads, then lets the window redraw.
    void hide_all();
    /// The about window, modal; returns when it is closed.
    void about();
    /// The about window while it is open (tests close it).
    QPointer<QDialog> about_window;
    void open_feedback();
    void open_url();
    /// The bundled help, at `page` of the interface's language.
    void show_help(const QString& page = QStringLiteral("index.html"));
    /// F1: the page of the tile or template under the pointer, or the contents.
    void help_at_pointer();
    /// The page for the stage point (x, y): the tile's there, or the contents.
    QString help_page_at(double x, double y) const;
    /// The example projects, by file name without ".plvx", in the File menu's order.
    static const std::vector<std::pair<const char*, const char*>>& examples();
    /// Opens an example as a new project that was never saved: no file name, unsaved.
    void open_example(const QString& name);
    /// Relabels the menus in the current language and menu font.
    void changeLang();

    /// Brings every tile's variable displays and the palette's if template in line with the
    /// parameter view (canvas.parashow, as the caller set it).
    void para_on();
    void para_off();

    /// The text of menu entry `index` (File: 0 to 4, Help: 5 to 7, Export: 8, Print: 9, Print
    /// Preview: 10, Export as PDF: 11, Export Animation: 12, Hand In: 13, Change My Name: 14)
    /// as the menu shows it.
    std::string entry_text(int index) const;
    /// Its action.
    QAction* entry(int index) const { return m_entries[index].action; }

private:
    void label_menus();
    /// The warning, titled by message `title`, when a picture was not written.
    void warn_picture(const char* title, const project::Status& written);
    /// The computer's name ("pc" when unknown), "_" and the date and time as yyMMdd_hhmmss.
    QString machine_stamp() const;
    /// The path chosen in the save dialog for a picture, proposed as `proposed_picture` says.
    std::optional<QString> ask_picture_path(const char* suffix,
                                            std::vector<std::pair<std::string, std::string>> types);
    /// The window's title: the current file's name, " - " and the program's title, with "*"
    /// before it while the work is unsaved.
    void set_title();
    /// The save question before the stage is replaced (New Project, Open, a restored copy):
    /// true to go on. Yes saves and goes on only when the file was written; No discards the
    /// work on purpose, recovery copy and all; Cancel stops.
    bool settle_unsaved();
    /// The stage emptied for another project: no turtle, no tile, no file name, all saved.
    void clear_project();
    /// Puts a checked document on the emptied stage as the project saved as `name` (or
    /// unsaved, without a name), with the parameter view it needs.
    /// Takes the document: its records go once the program holds them.
    void show_project(project::Document document, const std::optional<std::string>& name);
    struct Entry {
        QAction* action;
        const char* key;
        const char* accelerator;
    };
    Entry m_entries[15]{};
    /// The project came from a legacy file whose ".plvx" name is another project's: its
    /// first Save goes through the dialog, which asks before it replaces that file.
    bool m_confirm_name = false;
    /// The name a restored copy had: what Save as proposes, never written without asking.
    std::optional<std::string> m_proposal;
    /// The question "Restore it?" about one copy.
    bool ask_restore(const Recovery::Left& copy);
};

}  // namespace plovix
