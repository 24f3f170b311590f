#include "menus/plovix.h"

#include <QFrame>
#include <QMenu>
#include <iostream>

#include "common/constants.h"
#include "common/settings.h"
#include "common/translation_files.h"
#include "menus/toolbar_button.h"
#include "stage/flap.h"
#include "stage/history.h"
#include "stage/keyboard.h"
#include "stage/main_window.h"
#include "stage/recovery.h"
#include "stage/runner.h"
#include "stage/workspace.h"
#include "views/lifetime.h"

namespace plovix {

namespace {

// The languages of the translation files compiled into the program, once a process. A file
// that misses texts is left out with one line, so its translator learns why.
void load_languages() {
    static const bool loaded = [] {
        for (const auto& [language, missing] : vocab::load_translations(QStringLiteral(":/i18n")).incomplete)
            std::cerr << "plovix: the translation " << language << " misses " << missing
                      << " texts and is not offered\n";
        return true;
    }();
    (void)loaded;
}

}  // namespace

Plovix::Plovix(MainWindow& window) : root(window) {
    load_languages();
    // 1. The menu and the toolbar, then the stage with its canvas below them.
    mainmenu = std::make_unique<MainMenu>(root);
    menubar = std::make_unique<MenuBar>(root, *mainmenu);
    mainmenu->menubar = menubar.get();
    stage = std::make_unique<Stage>(root, menubar->menuroot.data());
    for (auto* canvas_user : {&mainmenu->canvas, &menubar->canvas})
        *canvas_user = &stage->canvas();
    mainmenu->flap = menubar->flap = &stage->flap();
    mainmenu->runner = menubar->runner = &stage->runner();
    stage->host = this;
    mainmenu->run->load_speed();
    mainmenu->view->apply_zoom = [this](int percent) {
        ToolbarButton::set_zoom(percent / 100.0);
        stage->set_zoom(percent / 100.0);
        menubar->fit_captions();
    };
    mainmenu->view->apply_look = [this] {
        stage->canvas().views->restyle();
        stage->keyboard().refresh();
    };
    mainmenu->recovery = &stage->recovery();
    mainmenu->history = &stage->history();
    // The Edit menu names the step that undo or redo would take, as soon as it changes.
    QObject::connect(&stage->history().stack, &QUndoStack::indexChanged, mainmenu->edit_menu.data(),
                     [this] { mainmenu->label_edit_menu(); });
    QObject::connect(&stage->history().stack, &QUndoStack::cleanChanged, mainmenu->edit_menu.data(), [this] {
        mainmenu->label_edit_menu();
        mainmenu->show_unsaved();  // undone back to the saved project, it is saved again
    });
    m_listening = program().listen([this](const program::Notice& notice) {
        if (notice.change == program::Change::modified) mainmenu->show_unsaved();
    });
    mainmenu->label_edit_menu();
    stage->recovery().project_file = [this] {
        return mainmenu->filename ? mainmenu->filename : mainmenu->proposal();
    };
    stage->recovery().unwritable = [this](const std::string& reason) {
        as_handler([this] { return &stage->canvas(); },
                   [this, reason] { mainmenu->warn_no_recovery(reason); })();
    };
    // The start-up language of the settings; a school's policy that fixes it leaves no switch.
    // Settings are matched in lower case; a code is its language's whatever its case ("pt-BR").
    QStringList offered;
    for (const std::string& language : vocab::offered_languages())
        offered << vocab::language_code(language).toLower();
    const QString key = QStringLiteral("language");
    if (const auto chosen = Settings::choice(key, offered)) {
        menubar->switch_to(*vocab::language_named(*chosen));
    }
    mainmenu->view->choose_language = [this](const std::string& language) {
        menubar->choose_language(language);
    };
    menubar->menu_b8->setEnabled(!Settings::fixed(key));
}

bool Plovix::use_language(const QString& code) {
    if (code.trimmed().toLower() == QLatin1String(vocab::PSEUDO)) vocab::add_pseudo_language();
    const auto named = vocab::language_named(code);
    if (!named) {
        std::cerr << "plovix: ignoring the unknown language " << code.toStdString() << "\n";
        return false;
    }
    // A school's policy wins over the command line, as it does over the user's settings.
    if (Settings::fixed(QStringLiteral("language"))) return false;
    menubar->switch_to(*named);
    return true;
}

void Plovix::open_project(const QString& path) {
    mainmenu->open_file_sub(path);
}

void Plovix::quit() {
    mainmenu->exit_plovix();
}

void Plovix::shown() {
    mainmenu->view->load();
}

void Plovix::runs_changed() {
    menubar->set_startall();
    mainmenu->run->relabel();
}

bool Plovix::restore() {
    return offers_recovery && mainmenu->restore_copies();
}

Plovix::~Plovix() {
    program().unlisten(m_listening);
    // The stage goes first: its hooks name the menus.
    stage.reset();
}

void Plovix::start(const QStringList& args) {
    stage->start(args);
    mainmenu->show_unsaved();
}

}  // namespace plovix
