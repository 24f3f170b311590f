#include "menus/main_menu.h"

#include <QCursor>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "common/constants.h"
#include "common/settings.h"
#include "common/utils.h"
#include "forms/animation.h"
#include "forms/catalogue.h"
#include "forms/export.h"
#include "forms/print.h"
#include "menus/hand_in.h"
#include "menus/help_window.h"
#include "menus/menu_bar.h"
#include "menus/presenter.h"
#include "pads/pads.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/resources.h"
#include "program/document.h"
#include "program/layout.h"
#include "program/spoken.h"
#include "project/project_file.h"
#include "stage/flap.h"
#include "stage/history.h"
#include "stage/main_window.h"
#include "stage/recovery.h"
#include "stage/runner.h"
#include "stage/workspace.h"
#include "views/font_measure.h"
#include "views/lifetime.h"
#include "views/tile_view.h"

namespace plovix {

using platform::Opt;

namespace {

// The user's setting that keeps where Open and Save as were last.
const QString kLastFolder = QStringLiteral("files/last_folder");

}  // namespace

MainMenu::MainMenu(MainWindow& window)
    : root(window),
      ICON_MENU_NEW(resources::pixmap(resources::IMG_file_new)),
      ICON_MENU_OPEN(resources::pixmap(resources::IMG_file_open)),
      ICON_MENU_SAVE(resources::pixmap(resources::IMG_file_save)),
      ICON_MENU_SAVEAS(resources::pixmap(resources::IMG_file_saveas)),
      dialogs(&platform::system_dialogs()),
      browser(&platform::system_browser()),
      files(&project::file_system()) {
    menutop = new QMenuBar(&root);
    file_menu = menutop->addMenu(QString());
    edit_menu = menutop->addMenu(QString());
    about_menu = menutop->addMenu(QString());
    file_menu->setTearOffEnabled(false);
    edit_menu->setTearOffEnabled(false);
    about_menu->setTearOffEnabled(false);
    // Every entry is an entry point of the stage: what it deletes lives until it returns.
    auto add = [this](QMenu* menu, int index, const char* key, const char* accelerator, const QPixmap* image,
                      std::function<void()> command) {
        QAction* action = menu->addAction(QString());
        if (image) action->setIcon(QIcon(*image));
        QObject::connect(action, &QAction::triggered,
                         as_handler([this] { return canvas; }, std::move(command)));
        m_entries[index] = {action, key, accelerator};
    };
    add(file_menu, 0, "newsheet", "Ctrl+N", &ICON_MENU_NEW, [this] { new_file(); });
    add(file_menu, 1, "openfile", "Ctrl+O", &ICON_MENU_OPEN, [this] { open_file(); });
    recent_menu = file_menu->addMenu(QString());
    QObject::connect(recent_menu.data(), &QMenu::aboutToShow, recent_menu.data(),
                     [this] { fill_recent_menu(); });
    examples_menu = file_menu->addMenu(QString());
    for (const auto& [name, key] : examples()) {
        QAction* example = examples_menu->addAction(QString());
        example->setData(QString::fromLatin1(name));
        const QString stem = QString::fromLatin1(name);
        QObject::connect(example, &QAction::triggered,
                         as_handler([this] { return canvas; }, [this, stem] { open_example(stem); }));
    }
    add(file_menu, 2, "save", "Ctrl+S", &ICON_MENU_SAVE, [this] { save(); });
    add(file_menu, 3, "saveas", "Shift+Ctrl+S", &ICON_MENU_SAVEAS, [this] { save_as(); });
    // The keys that the entries show do what the entries do: a child who presses Ctrl+S
    // and sees nothing happen would believe the work saved. While a question box is open
    // the main window is not active, and its keys do nothing.
    for (int i = 0; i < 4; ++i) {
        m_entries[i].action->setShortcut(QKeySequence(QString::fromLatin1(m_entries[i].accelerator)));
        m_entries[i].action->setShortcutContext(Qt::WindowShortcut);
    }
    add(file_menu, 8, "exportDrawing", nullptr, nullptr, [this] { export_file(); });
    add(file_menu, 11, "exportPdf", nullptr, nullptr, [this] { export_pdf_file(); });
    add(file_menu, 12, "exportGif", nullptr, nullptr, [this] { export_animation_file(); });
    file_menu->addSeparator();
    add(file_menu, 13, "handin", nullptr, nullptr, [this] { hand_in(); });
    add(file_menu, 14, "handinRename", nullptr, nullptr, [this] { ask_hand_in_name(); });
    // Only where the school set a folder for handing in; the policy may change between starts,
    // the user's setting at any time.
    const auto show_hand_in = [this] {
        const bool shown = !Settings::value(QStringLiteral("handin_folder")).toString().isEmpty();
        m_entries[13].action->setVisible(shown);
        m_entries[14].action->setVisible(shown);
    };
    show_hand_in();
    QObject::connect(file_menu.data(), &QMenu::aboutToShow, file_menu.data(), show_hand_in);
    file_menu->addSeparator();
    add(file_menu, 10, "printPreview", nullptr, nullptr, [this] { print_preview(); });
    add(file_menu, 9, "printMenu", "Ctrl+P", nullptr, [this] { print_file(); });
    m_entries[9].action->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    m_entries[9].action->setShortcutContext(Qt::WindowShortcut);
    file_menu->addSeparator();
    add(file_menu, 4, "exit", "Alt+F4", nullptr, [this] { exit_plovix(); });
    undo_action = edit_menu->addAction(QString());
    redo_action = edit_menu->addAction(QString());
    undo_action->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+Z")));
    redo_action->setShortcuts({QKeySequence::fromString(QStringLiteral("Shift+Ctrl+Z")),
                               QKeySequence::fromString(QStringLiteral("Ctrl+Y"))});
    QObject::connect(undo_action.data(), &QAction::triggered,
                     as_handler([this] { return canvas; }, [this] { undo(); }));
    QObject::connect(redo_action.data(), &QAction::triggered,
                     as_handler([this] { return canvas; }, [this] { redo(); }));
    run = std::make_unique<RunMenu>(*this, *menutop, about_menu->menuAction());
    view = std::make_unique<ViewMenu>(*this, *menutop, about_menu->menuAction());
    presenter = std::make_unique<Presenter>(*this);
    presenter->action = view->present_action;
    presenter->leave_action = view->leave_action;
    view->present = [this] { presenter->toggle(); };
    help_action = about_menu->addAction(QString());
    help_action->setShortcut(QKeySequence(Qt::Key_F1));
    help_action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help_action.data(), &QAction::triggered,
                     as_handler([this] { return canvas; }, [this] { help_at_pointer(); }));
    about_menu->addSeparator();
    add(about_menu, 5, "sendfeedback", nullptr, nullptr, [this] { open_feedback(); });
    add(about_menu, 6, "openwebsite", nullptr, nullptr, [this] { open_url(); });
    about_menu->addSeparator();
    add(about_menu, 7, "aboutSoftware", nullptr, nullptr, [this] { about(); });
    label_menus();
    root.setMenuBar(menutop);
}

void MainMenu::label_menus() {
    file_menu->setTitle(QString::fromStdString(vocab::MSG("file")));
    edit_menu->setTitle(QString::fromStdString(vocab::MSG("edit")));
    label_edit_menu();
    run->relabel();
    view->relabel();
    recent_menu->setTitle(QString::fromStdString(vocab::MSG("openRecent")));
    examples_menu->setTitle(QString::fromStdString(vocab::MSG("examples")));
    for (QAction* example : examples_menu->actions())
        for (const auto& [name, key] : examples())
            if (example->data().toString() == QLatin1String(name))
                example->setText(QString::fromStdString(vocab::MSG(key)));
    help_action->setText(QString::fromStdString(vocab::MSG("plovixHelp")) + QStringLiteral("\tF1"));
    fill_recent_menu();
    about_menu->setTitle(QString::fromStdString(vocab::MSG("help")));
    for (int i = 0; i < static_cast<int>(std::size(m_entries)); ++i) {
        const Entry& entry = m_entries[i];
        // The first four File entries underline their first letter; a tab sets the
        // accelerator text apart, shown beside the entry without binding the keys.
        QString text = QString::fromStdString(vocab::MSG(entry.key));
        if (i < 4) text.prepend('&');
        if (entry.accelerator) text += '\t' + QString::fromLatin1(entry.accelerator);
        entry.action->setText(text);
    }
}

void MainMenu::changeLang() {
    label_menus();
    const QFont font = platform::to_qfont(vocab::CFG.font("menufont"));
    menutop->setFont(font);
    for (QMenu* menu :
         {file_menu.data(), recent_menu.data(), examples_menu.data(), edit_menu.data(), run->menu.data(),
          run->speed_menu.data(), view->menu.data(), view->language_menu.data(), about_menu.data()}) {
        menu->setFont(font);
        for (QAction* action : menu->actions())
            action->setFont(font);
    }
    view->reapply();
}

std::string MainMenu::entry_text(int index) const {
    return m_entries[index].action->text().toStdString();
}

void MainMenu::hide_all() {
    if (!canvas) return;
    canvas->hide_message();
    canvas->close_pads();
    canvas->process_events();
}

bool MainMenu::settle_unsaved() {
    if (!canvas || !canvas->program.updateflg) return true;
    switch (dialogs->ask_yes_no_cancel(&root, vocab::MSG("save"), vocab::MSG("saveConf"))) {
        case platform::Answer::cancel:
            return false;
        case platform::Answer::yes:
            return save();
        case platform::Answer::no:
            // The child chose to throw the work away: its recovery copy goes with it.
            if (recovery) recovery->discard();
            return true;
    }
    return false;
}

void MainMenu::new_file() {
    if (!canvas) return;
    hide_all();
    if (!settle_unsaved()) return;
    clear_project();
}

void MainMenu::clear_project() {
    Workspace& c = *canvas;
    program::Program& p = c.program;
    if (menubar) {
        if (!p.flags.scriptshow) menubar->showbutton();
        if (p.flags.gridshow) menubar->gridbutton();
        if (p.flags.parashow) menubar->parabutton();
    }
    // A run in progress makes no further pass; every turtle and tile goes at once.
    if (runner) runner->stop();
    p.clear();
    c.close_pads();
    if (menubar) menubar->set_startall();
    filename.reset();
    m_proposal.reset();
    m_confirm_name = false;
    p.updateflg = false;
    if (recovery) recovery->discard();
    if (history) history->clear();
    label_edit_menu();
    set_title();
}

void MainMenu::exit_plovix() {
    hide_all();
    if (canvas && canvas->program.updateflg) {
        switch (dialogs->ask_yes_no_cancel(&root, vocab::MSG("save"), vocab::MSG("saveConf"))) {
            case platform::Answer::cancel:
                return;
            case platform::Answer::yes:
                if (!save()) return;
                break;
            case platform::Answer::no:
                break;
        }
    }
    // A clean end: the work is saved or thrown away on purpose, and no copy is left.
    if (recovery) recovery->discard();
    // A run in progress makes no further pass.
    if (runner) runner->stop();
    root.close_now();
}

bool MainMenu::save() {
    if (!filename || filename->empty()) return save_as(m_proposal.value_or(std::string()));
    // A ".plvx" name beside an opened legacy file may be another project's: ask first.
    if (m_confirm_name) return save_as(*filename);
    hide_all();
    const bool written = writetofile();
    if (canvas) {
        canvas->set_background("light blue");
        canvas->schedule(100, [this] { save_bb(); });
        if (written) canvas->program.updateflg = false;
    }
    if (written && recovery) recovery->discard();
    if (written && history) history->set_clean();
    if (written) recent.add(QString::fromStdString(*filename));
    show_unsaved();
    return written;
}

void MainMenu::save_bb() {
    if (canvas) canvas->set_background("white");
}

QString MainMenu::machine_stamp() const {
    const QByteArray computer = qgetenv("COMPUTERNAME");
    return (computer.isEmpty() ? QStringLiteral("pc") : QString::fromLocal8Bit(computer)) + '_' +
           clock().toString(QStringLiteral("yyMMdd_HHmmss"));
}

std::string MainMenu::proposed_name() const {
    return "turtle_" + machine_stamp().toStdString();
}

bool MainMenu::save_as(const std::string& proposal) {
    hide_all();
    platform::FileRequest request;
    request.folder = proposed_folder().toStdString();
    request.name = proposed_name();
    if (!proposal.empty()) {
        const QFileInfo proposed(QString::fromStdString(proposal));
        request.folder = proposed.absolutePath().toStdString();
        request.name = proposed.fileName().toStdString();
    }
    request.default_suffix = "plvx";
    request.types = {{vocab::MSG("typeProjects"), "*.plvx"}, {vocab::MSG("typeAll"), "*.*"}};
    const std::optional<std::string> chosen = dialogs->save_file(&root, request);
    if (!chosen) return false;
    remember_folder(QString::fromStdString(*chosen));
    filename = *chosen;
    // A project written under a legacy name could never be opened again.
    if (project::is_legacy_name(QString::fromStdString(*filename))) *filename += ".plvx";
    if (!writetofile()) return false;
    m_confirm_name = false;
    m_proposal.reset();
    if (canvas) canvas->program.updateflg = false;
    set_title();
    if (recovery) recovery->discard();
    if (history) history->set_clean();
    recent.add(QString::fromStdString(*filename));
    return true;
}

void MainMenu::set_title() {
    // "[*]" is where the window shows "*" while the work is unsaved, as desktop programs do.
    const QString title = QString::fromStdString(vocab::CFG.str("title"));
    if (filename) {
        const QString name = QFileInfo(QString::fromStdString(*filename)).fileName();
        root.setWindowTitle("[*]" + name + " - " + title);
    } else {
        root.setWindowTitle("[*]" + title);
    }
    show_unsaved();
}

void MainMenu::show_unsaved() {
    const bool unsaved = canvas && canvas->program.updateflg;
    if (root.isWindowModified() != unsaved) root.setWindowModified(unsaved);
}

bool MainMenu::writetofile() {
    if (!canvas || !filename) return false;
    const std::string text = project::write_document(program::snapshot(canvas->program));
    const project::Status written = files->write(QString::fromStdString(*filename), text);
    if (written) return true;
    // The old file, if any, is untouched: the write goes to a temporary file first. The
    // warning says which file and why, under the words the first version used.
    dialogs->warn(&root, vocab::MSG("save"), vocab::MSG("saveErr1"), written.error().reason);
    return false;
}

void MainMenu::open_file() {
    platform::FileRequest request;
    request.types = {{vocab::MSG("typeProjects"), "*.plvx *.plvs"}, {vocab::MSG("typeAll"), "*.*"}};
    if (const QString folder = proposed_folder(); folder != QDir::currentPath())
        request.folder = folder.toStdString();
    if (const auto chosen = dialogs->open_file(&root, request)) {
        remember_folder(QString::fromStdString(*chosen));
        open_file_sub(QString::fromStdString(*chosen));
    }
}

void MainMenu::open_file_sub(const QString& path) {
    if (!canvas) return;
    const bool legacy = project::is_legacy_name(path);
    if (legacy && !dialogs->ask_ok_cancel(&root, vocab::MSG("open"), vocab::MSG("legacyOpenWarn"))) return;
    project::Result<project::Document> document = project::read_project(path, stage_catalogue());
    if (!document) {
        // The child's words for what happened, the reader's reason for whoever helps.
        dialogs->warn(&root, vocab::MSG("open"), vocab::MSG(refusal_message(legacy, document.error().code)),
                      document.error().reason);
        return;
    }
    // Only now, with the whole file checked, does the old project go.
    hide_all();
    if (!settle_unsaved()) return;
    clear_project();
    const QString name = project::save_name(path);
    show_project(std::move(document.value()), name.toStdString());
    canvas->program.updateflg = false;
    show_unsaved();
    m_confirm_name = legacy && QFileInfo::exists(name);
    recent.add(path);
}

const char* MainMenu::refusal_message(bool legacy, project::ErrorCode code) {
    switch (code) {
        case project::ErrorCode::unreadable:
            return "cantOpenRead";
        case project::ErrorCode::too_large:
            return "cantOpenLarge";
        case project::ErrorCode::other_format:
            return legacy ? "cantOpenLegacy" : "cantOpenOld";
        default:
            return legacy ? "cantOpenLegacy" : "cantOpenDamaged";
    }
}

void MainMenu::show_project(project::Document document, const std::optional<std::string>& name) {
    filename = name;
    set_title();
    const bool parameters = program::rebuild(canvas->program, std::move(document));
    canvas->program.flags.parashow = parameters;
    if (menubar) menubar->set_parabutton();
    if (parameters) {
        para_on();
    } else {
        para_off();
    }
}

bool MainMenu::restore_copies() {
    if (!canvas || !recovery) return false;
    recovery->prune_declined(clock());
    bool restored = false;
    std::vector<Recovery::Left> left = recovery->left_copies();
    // A thousand copies would be a thousand questions: the newest few now, the rest wait for
    // a later start.
    if (left.size() > static_cast<std::size_t>(Recovery::kOffered)) left.resize(Recovery::kOffered);
    for (Recovery::Left& copy : left) {
        if (copy.tries >= 2) {
            // Its restore stopped Plovix twice: it is not offered again, and not lost.
            const QString kept = Recovery::keep_aside(copy, QStringLiteral("stopped-"));
            dialogs->warn(&root, vocab::MSG("restore"), vocab::MSG("restoreErr2") + " " + kept.toStdString());
            continue;
        }
        if (!ask_restore(copy)) {
            recovery->decline(copy);
            continue;
        }
        // Marked before anything is read: a copy that stops Plovix is not offered the same way again.
        recovery->begin_restore(copy);
        project::Result<project::Document> document = project::read_project(copy.copy, stage_catalogue());
        if (!document) {
            const QString kept = Recovery::keep_aside(copy);
            dialogs->warn(&root, vocab::MSG("restore"), vocab::MSG("restoreErr1") + " " + kept.toStdString());
            continue;
        }
        // Another restored project on the stage is asked about as New Project asks; Cancel
        // leaves this copy for the next start, offered as before.
        hide_all();
        if (!settle_unsaved()) {
            recovery->end_restore(copy);
            continue;
        }
        clear_project();
        // Unsaved, without a file: the name it had is what Save as proposes, and Save never
        // writes to a name that came from the recovery folder without asking.
        show_project(std::move(document.value()), std::nullopt);
        m_proposal = copy.file;
        canvas->program.updateflg = true;
        show_unsaved();
        if (history) history->set_unsaved();
        // This program's own copy first, then the old one goes: the work is never without one.
        recovery->copy_now();
        recovery->wait_until_written();
        Recovery::remove(copy);
        restored = true;
    }
    return restored;
}

bool MainMenu::ask_restore(const Recovery::Left& copy) {
    const std::string name = copy.file
                                 ? QFileInfo(QString::fromStdString(*copy.file)).fileName().toStdString()
                                 : vocab::MSG("unsavedProject");
    const std::string when = copy.time.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    // A copy whose restore once stopped Plovix is offered once more, with No the default.
    return dialogs->ask_yes_no(&root, vocab::MSG("restore"),
                               name + "  (" + when + ")\n\n" + vocab::MSG("restoreConf"), copy.tries == 0);
}

void MainMenu::warn_no_recovery(const std::string& reason) {
    dialogs->warn(&root, vocab::MSG("recoveryTitle"), vocab::MSG("recoveryErr1"), reason);
}

void MainMenu::undo() {
    if (!history) return;
    hide_all();  // a pad or a message about a tile that goes must not stay
    history->undo();
    label_edit_menu();
}

void MainMenu::redo() {
    if (!history) return;
    hide_all();
    history->redo();
    label_edit_menu();
}

void MainMenu::label_edit_menu() {
    if (!undo_action) return;
    auto label = [](QAction* action, const char* alone, const char* with, const std::string& step,
                    const char* keys) {
        std::string text = step.empty() ? vocab::MSG(alone) : vocab::MSG(with);
        if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, step);
        action->setText(QString::fromStdString(text) + '\t' + QString::fromLatin1(keys));
        action->setEnabled(!step.empty());
    };
    label(undo_action, "undo", "undoStep", history ? history->undo_text() : std::string(), "Ctrl+Z");
    label(redo_action, "redo", "redoStep", history ? history->redo_text() : std::string(), "Shift+Ctrl+Z");
}

void MainMenu::fill_recent_menu() {
    if (!recent_menu) return;
    recent_menu->clear();
    for (const QString& path : recent.list()) {
        const QFileInfo info(path);
        QAction* action = recent_menu->addAction(info.fileName());
        action->setToolTip(path);
        if (!info.isFile()) {
            action->setText(info.fileName() + " " + QString::fromStdString(vocab::MSG("missing")));
            action->setEnabled(false);
            continue;
        }
        QObject::connect(action, &QAction::triggered,
                         as_handler([this] { return canvas; }, [this, path] { open_file_sub(path); }));
    }
    recent_menu->addSeparator();
    QAction* clear = recent_menu->addAction(QString::fromStdString(vocab::MSG("clearRecent")));
    QObject::connect(clear, &QAction::triggered, [this] {
        recent.clear();
        fill_recent_menu();
    });
}

void MainMenu::about() {
    const bool jp = vocab::base_language(vocab::current_language()) == "ja";
    QDialog window(&root);
    about_window = &window;
    window.setWindowTitle(QString::fromStdString(vocab::MSG("aboutSoftware")));
    const QString icon = QString::fromStdString(resource_path("plvx.ico", ResourceFallback::program_dir));
    if (QFileInfo::exists(icon)) window.setWindowIcon(QIcon(icon));
    // Below the Parts' text, what the update check sends and how to switch it off.
    const int width = 420;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(20, 20, 20, 15);
    auto* text = new QLabel(QString::fromStdString(vocab::MSG("info")), &window);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(platform::to_qfont(Font{jp ? "Meiryo" : "Verdana", 11}));
    layout->addWidget(text, 1);
    auto* sent = new QLabel(QString::fromStdString(vocab::MSG("aboutNetwork")), &window);
    sent->setWordWrap(true);
    sent->setFont(platform::to_qfont(Font{jp ? "Meiryo" : "Verdana", 9}));
    layout->addWidget(sent);
    auto* ok = new QPushButton(QString::fromStdString(vocab::MSG("keyOk")), &window);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // A language with longer texts makes the window taller, never narrower or shorter.
    text->setWordWrap(true);
    const QMargins margins = layout->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    for (QLabel* label : {text, sent})
        label->setMinimumHeight(label->heightForWidth(inner));
    const int needed = margins.top() + text->minimumHeight() + sent->minimumHeight() +
                       ok->sizeHint().height() + 2 * layout->spacing() + margins.bottom();
    const int height = std::max((jp ? 300 : 280) + kAboutNetworkHeight, needed);
    window.setFixedSize(width, height);
    const QRect screen = (root.screen() ? root.screen() : QGuiApplication::primaryScreen())->geometry();
    window.move(screen.width() / 2 - width / 2, screen.height() / 2 - height / 2);
    window.setModal(true);
    ok->setFocus();
    window.exec();
}

QString MainMenu::proposed_folder() const {
    // A school may name the pupils' folder; otherwise the folder the child last opened from
    // or saved to, or at first the folder Plovix was started in.
    const QString school = Settings::value(QStringLiteral("projects_folder")).toString();
    if (!school.isEmpty() && QFileInfo(school).isDir()) return school;
    const QString last = user_settings()->value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return QDir::currentPath();
}

void MainMenu::remember_folder(const QString& file) {
    user_settings()->setValue(kLastFolder, QFileInfo(file).absolutePath());
}

std::string MainMenu::proposed_picture(const std::string& suffix) const {
    QString folder = proposed_folder(), name;
    if (filename && !filename->empty()) {
        const QFileInfo project(QString::fromStdString(*filename));
        folder = project.absolutePath();
        name = "img_" + project.completeBaseName().replace(' ', '_');
    } else {
        name = "img_" + machine_stamp();
    }
    // With its extension: a project named "my.drawing" would otherwise propose a name whose
    // last part looks like one, and the dialog would add none.
    const QString extension = "." + QString::fromStdString(suffix);
    QString proposal = name;
    for (int n = 1; QFileInfo::exists(QDir(folder).filePath(proposal + extension)); ++n)
        proposal = name + "_" + QString::number(n);
    return QDir(folder).filePath(proposal + extension).toStdString();
}

namespace {

QString with_picture_suffix(const QString& path, const char* suffix) {
    const QByteArray given = QFileInfo(path).suffix().toLower().toLatin1();
    // What the entry writes itself (SVG, PDF, GIF), or a picture Qt writes.
    const bool known =
        given == suffix || (!given.isEmpty() && QImageWriter::supportedImageFormats().contains(given));
    return known ? path : path + "." + suffix;
}

}  // namespace

QImage MainMenu::stage_picture() {
    if (!canvas) return {};
    if (presenter && presenter->presenting())
        return presenter->at_window_zoom([this] { return stage_picture_now(true); });
    return stage_picture_now(false);
}

QImage MainMenu::stage_picture_now(bool surface_only) {
    canvas->hide_tilepointer();
    // The stage drawn by itself at the screen's pixel ratio, with the pads and the message
    // tile that lie over it, and from just right of the palette's border while it shows.
    QWidget* surface = canvas->widget();
    const int left = canvas->program.flags.scriptshow ? 201 : 0;
    const double zoom = canvas->zoom();
    if (zoom != 1.0 || surface_only) {
        // Zoomed, the stage may be larger than the window shows: drawn whole, then brought
        // back to the stage's own size, so that the picture is the same at every zoom.
        const int from = static_cast<int>(std::lround(left * zoom));
        const QImage drawn =
            surface->grab(QRect(from, 0, surface->width() - from, surface->height())).toImage();
        if (zoom == 1.0) return drawn;
        return drawn.scaled(canvas->surface_width() - left, canvas->surface_height(), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    }
    const QRect area(surface->mapTo(&root, QPoint(left, 0)),
                     QSize(surface->width() - left, surface->height()));
    return root.grab(area).toImage();
}

std::optional<QString> MainMenu::ask_picture_path(const char* suffix,
                                                  std::vector<std::pair<std::string, std::string>> types) {
    const QFileInfo proposal(QString::fromStdString(proposed_picture(suffix)));
    platform::FileRequest request;
    request.folder = proposal.absolutePath().toStdString();
    request.name = proposal.fileName().toStdString();
    request.default_suffix = suffix;
    request.types = std::move(types);
    const auto chosen = dialogs->save_file(&root, request);
    if (!chosen) return std::nullopt;
    // A name without an extension the writer knows gets the dialog's own.
    return with_picture_suffix(QString::fromStdString(*chosen), suffix);
}

void MainMenu::screenshot() {
    const QImage picture = stage_picture();  // before the dialog opens
    if (const auto path = ask_picture_path("png", {{"PNG", "*.png"}, {vocab::MSG("typeAll"), "*.*"}}))
        warn_picture("screenshot", save_image(picture, *path, *files));
}

void MainMenu::export_file() {
    if (!canvas) return;
    hide_all();
    if (const auto path = ask_picture_path(
            "svg", {{"SVG", "*.svg"}, {vocab::MSG("typePngLarge"), "*.png"}, {vocab::MSG("typeAll"), "*.*"}}))
        warn_picture("exportTitle",
                     export_drawing(canvas->program, *path, 4, Frame::drawing, nullptr, *files));
}

namespace {

// What goes on paper, asked in the child's language under the entry's own title.
std::optional<PrintJob> ask_print_job(platform::Dialogs& dialogs, QWidget* parent, const char* title,
                                      const std::optional<std::string>& filename) {
    platform::PaperRequest request;
    request.title = vocab::MSG(title);
    request.drawing = vocab::MSG("paperDrawing");
    request.program = vocab::MSG("paperProgram");
    request.both = vocab::MSG("paperBoth");
    request.cropped = vocab::MSG("paperCropped");
    request.whole_stage = vocab::MSG("paperStage");
    const auto choice = dialogs.ask_paper(parent, request);
    if (!choice) return std::nullopt;
    const Frame frame = choice->whole_stage ? Frame::stage : Frame::drawing;
    return filename ? file_print_job(QString::fromStdString(*filename), choice->pages, frame)
                    : PrintJob{choice->pages, frame, {}, QDate::currentDate().toString(Qt::ISODate)};
}

}  // namespace

namespace {

// The printer for a job: pages from the paper's corner, named after the project, turned as
// the job's first page.
void set_up(QPrinter& printer, const PrintJob& job) {
    printer.setFullPage(true);
    printer.setDocName(shown_title(job));
    printer.setPageOrientation(job.pages == Pages::program ? QPageLayout::Portrait : QPageLayout::Landscape);
}

}  // namespace

void MainMenu::print_file() {
    if (!canvas) return;
    hide_all();
    const auto job = ask_print_job(*dialogs, &root, "printTitle", filename);
    if (!job) return;
    // Without a printer the dialog offers only a file: say so first, rather than let a child
    // wonder why nothing comes out.
    if (!dialogs->printer_installed() &&
        !dialogs->ask_ok_cancel(&root, vocab::MSG("printTitle"), vocab::MSG("printNone")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    set_up(printer, *job);
    // A cancelled dialog prints nothing; the pages follow the paper the child set up.
    if (dialogs->ask_printer(&root, printer)) print_pages(printer, canvas->program, *job, false);
}

void MainMenu::print_preview() {
    if (!canvas) return;
    hide_all();
    const auto job = ask_print_job(*dialogs, &root, "previewTitle", filename);
    if (!job) return;
    QPrinter printer(QPrinter::HighResolution);
    set_up(printer, *job);
    dialogs->preview(&root, printer,
                     [&](QPrinter& shown) { print_pages(shown, canvas->program, *job, false); });
}

void MainMenu::export_pdf_file() {
    if (!canvas) return;
    hide_all();
    const auto job = ask_print_job(*dialogs, &root, "exportPdfTitle", filename);
    if (!job) return;
    const auto path = ask_picture_path("pdf", {{"PDF", "*.pdf"}, {vocab::MSG("typeAll"), "*.*"}});
    if (!path) return;
    const project::Status written = export_pdf(canvas->program, *path, *job, *files);
    // The reason names the file and what the system said.
    if (!written)
        dialogs->warn(&root, vocab::MSG("exportPdfTitle"), vocab::MSG("pdfErr1"), written.error().reason);
}

void MainMenu::export_animation_file() {
    if (!canvas) return;
    hide_all();
    const auto path = ask_picture_path("gif", {{"GIF", "*.gif"}, {vocab::MSG("typeAll"), "*.*"}});
    if (!path) return;
    platform::FilmRequest request{
        vocab::MSG("gifTitle"), vocab::MSG("paperCropped"), vocab::MSG("paperStage"), vocab::MSG("filmFull"),
        vocab::MSG("filmHalf"), vocab::MSG("filmWatched"),  vocab::MSG("filmNormal")};
    const auto choice = dialogs->ask_film(&root, request);
    if (!choice) return;
    AnimationOptions options = choice->normal_speed ? normal_pace() : watched_pace();
    options.frame = choice->whole_stage ? Frame::stage : Frame::drawing;
    options.scale = choice->half_size ? 0.5 : 1;
    // The worker reads a copy taken here: the stage's own records change as its runs go on.
    FontMeasure measure;
    program::Program copy(measure);
    copy.copy_from(canvas->program);
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> cancelled{false}, finished{false};
    const auto progress = dialogs->progress(&root, vocab::MSG("gifTitle"), vocab::MSG("gifMaking"));
    // Asked once before the work starts, so a Cancel is never too late to count.
    if (!progress->update(0, 0)) return;
    std::optional<Animation> made;
    std::thread worker([&] {
        made = make_animation(copy, options, [&](int d, int t) {
            done = d;
            total = t;
            return !cancelled.load();
        });
        finished = true;
    });
    while (!finished) {
        if (!progress->update(done, total)) cancelled = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    worker.join();
    if (!made) return;  // cancelled: no file
    const project::Status written = write_animation(*made, *path, *files);
    if (!written) {
        dialogs->warn(&root, vocab::MSG("gifTitle"), vocab::MSG("gifErr1"), written.error().reason);
    } else if (made->cut) {
        dialogs->warn(&root, vocab::MSG("gifTitle"),
                      program::fill(vocab::MSG("gifCut"), {std::to_string(made->frames)}));
    }
}

bool MainMenu::ask_hand_in_name() {
    const auto settings = user_settings();
    const QString kept = settings->value(QStringLiteral("handin/name")).toString();
    const auto name =
        dialogs->ask_text(&root, vocab::MSG("handinTitle"), vocab::MSG("handinName"), kept.toStdString());
    if (!name || QString::fromStdString(*name).trimmed().isEmpty()) return false;
    settings->setValue(QStringLiteral("handin/name"), QString::fromStdString(*name).trimmed());
    return true;
}

void MainMenu::hand_in() {
    if (!canvas) return;
    const QString folder = Settings::value(QStringLiteral("handin_folder")).toString();
    if (folder.isEmpty()) return;
    hide_all();
    if (user_settings()->value(QStringLiteral("handin/name")).toString().isEmpty() && !ask_hand_in_name())
        return;
    const QString name = user_settings()->value(QStringLiteral("handin/name")).toString();
    const QString project = filename ? QFileInfo(QString::fromStdString(*filename)).completeBaseName()
                                     : QString::fromStdString(vocab::MSG("printUntitled"));
    const QString stem = hand_in_stem(folder, name, project, clock());
    // What Save would write, to a file of the teacher's: the child's own file, its name and
    // its unsaved state stay as they are.
    const std::string text = project::write_document(program::snapshot(canvas->program));
    project::Status written = files->write(stem + QStringLiteral(".plvx"), text);
    if (written)
        written = export_drawing(canvas->program, stem + QStringLiteral(".png"), 1, Frame::drawing, nullptr,
                                 *files);
    if (!written) {
        dialogs->warn(&root, vocab::MSG("handinTitle"), vocab::MSG("handinErr1"), written.error().reason);
        return;
    }
    dialogs->inform(
        &root, vocab::MSG("handinTitle"),
        program::fill(vocab::MSG("handinDone"), {QDir::toNativeSeparators(stem).toStdString() + ".plvx"}));
}

void MainMenu::warn_picture(const char* title, const project::Status& written) {
    // A picture that was not written never passes in silence; the reason names the file.
    if (!written) dialogs->warn(&root, vocab::MSG(title), vocab::MSG("imageErr1"), written.error().reason);
}

void MainMenu::open_feedback() {
    browser->open(vocab::web_address(vocab::URL_FEEDBACK));
}

void MainMenu::open_url() {
    browser->open(vocab::web_address(vocab::URL_APP));
}

void MainMenu::show_help(const QString& page) {
    if (!help_window) help_window = new HelpWindow(&root, browser);
    help_window->show_page(page);
}

QString MainMenu::help_page_at(double x, double y) const {
    if (!canvas) return QStringLiteral("index.html");
    for (const std::string& tag : canvas->tags_of(canvas->item_at(x, y))) {
        const auto tile = TileView::tile_of_tag(tag);
        if (const program::Tile* t = tile ? canvas->program.tile(*tile) : nullptr)
            return HelpWindow::tile_page(std::string(t->name()));
    }
    return QStringLiteral("index.html");
}

void MainMenu::help_at_pointer() {
    QString page = QStringLiteral("index.html");
    if (canvas) {
        const QPoint at = canvas->widget()->mapFromGlobal(QCursor::pos());
        if (canvas->widget()->rect().contains(at)) page = help_page_at(at.x(), at.y());
    }
    show_help(page);
}

const std::vector<std::pair<const char*, const char*>>& MainMenu::examples() {
    static const std::vector<std::pair<const char*, const char*>> all = {
        {"square", "exampleSquare"},       {"star", "exampleStar"},       {"spiral", "exampleSpiral"},
        {"flower", "exampleFlower"},       {"if_on_a_loop", "exampleIf"}, {"stamps", "exampleStamps"},
        {"three_turtles", "exampleThree"}, {"tree", "exampleTree"},
    };
    return all;
}

void MainMenu::open_example(const QString& name) {
    if (!canvas) return;
    const auto document = example_document(name);
    if (!document) return;
    hide_all();
    if (!settle_unsaved()) return;
    clear_project();
    // A new project that starts as the example: Save asks for a name, the example stays.
    show_project(*document, std::nullopt);
    canvas->program.modified();
}

void MainMenu::para_on() {
    if (!canvas) return;
    for (program::Id tile : std::vector(canvas->program.tiles))
        program::refresh_varid(canvas->program, tile);
    if (flap) flap->ifshow();
}

void MainMenu::para_off() {
    if (!canvas) return;
    for (program::Id tile : std::vector(canvas->program.tiles))
        program::refresh_varid(canvas->program, tile);
    if (flap) flap->ifhide();
}

}  // namespace plovix
