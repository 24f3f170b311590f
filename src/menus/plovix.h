#pragma once

// The whole window as a child sees it: the menu bar, the toolbar and the stage below them,
// built in that order and wired together. The stage asks the menus through its hooks.

#include <QStringList>
#include <memory>

#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "stage/stage.h"

namespace plovix {

class Plovix : private StageHost {
public:
    /// Builds the menus, the toolbar and the stage inside `window`.
    explicit Plovix(MainWindow& window);
    ~Plovix();
    Plovix(const Plovix&) = delete;
    Plovix& operator=(const Plovix&) = delete;

    /// Shows the window and acts on the command line, as Stage::start says.
    void start(const QStringList& args);
    /// Speaks the language of `code` ("ja", "ja-hira", "pseudo") for this start (`--language`),
    /// whatever the user's settings say; an unknown one is ignored with one line.
    bool use_language(const QString& code);

    MainWindow& root;
    std::unique_ptr<MainMenu> mainmenu;
    std::unique_ptr<MenuBar> menubar;
    std::unique_ptr<Stage> stage;

    Workspace& canvas() { return stage->canvas(); }
    program::Program& program() { return stage->program; }

    /// Whether start-up offers the recovery copies that programs left (tests of a program
    /// that leaves one switch it off).
    bool offers_recovery = true;

private:
    // What the stage asks.
    void open_project(const QString& path) override;
    void quit() override;
    void shown() override;
    void runs_changed() override;
    bool restore() override;

    int m_listening = 0;
};

}  // namespace plovix
