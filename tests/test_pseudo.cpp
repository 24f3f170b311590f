// The pseudo-language walk: the window started in the pseudo-language, every menu, dialog, pad,
// help page, tooltip and screen-reader name read. A text that is not pseudo was never looked
// up (it is hard-coded); a text wider than what holds it is cut off for a longer language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include "common/constants.h"
#include "common/settings.h"
#include "common/translation_files.h"
#include "menus/help_window.h"
#include "menus/view_menu.h"
#include "pads/pads.h"
#include "stage_fixture.h"
#include "system_boxes.h"
#include "views/tile_view.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// What the walk found: where, the text, and whether it fits.
struct Found {
    std::string where;
    QString text;
    bool fits;
};

QString plain(const QString& text) {
    QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // A menu's accelerator keys after the tab, and the mnemonic's ampersand, are not words.
    shown = shown.section('\t', 0, 0);
    shown.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return shown.trimmed();
}

struct PseudoWalk : StageFixture {
    std::vector<Found> found;
    // Texts that are never translated: the names of the languages in the language menu and on
    // its button, each in its own words, and the web site's name in the stage's corner.
    QStringList own_names = {QStringLiteral("plovix.org")};

    QTemporaryDir handed_in;

    PseudoWalk() {
        // With a folder for handing in, so its entries and question show too.
        user_settings()->setValue(QStringLiteral("handin_folder"), handed_in.path());
        // The recent projects' names are the child's, not the program's texts.
        menu().recent.clear();
        menu().fill_recent_menu();
        EXPECT_TRUE(plovix.use_language(QString::fromLatin1(vocab::PSEUDO)));
        for (const std::string& language : vocab::offered_languages()) {
            own_names << QString::fromStdString(vocab::messages_of(language).at("languageName"));
            own_names << QString::fromStdString(vocab::messages_of(language).at("english")).trimmed();
            own_names << QString::fromStdString(vocab::messages_of(language).at("japanese")).trimmed();
        }
        settle();
    }
    ~PseudoWalk() override {
        plovix.mainmenu->dialogs = &dialogs;
        bar().switch_to("en");
        user_settings()->remove(QStringLiteral("language"));
        user_settings()->remove(QStringLiteral("handin_folder"));
    }
    static void settle() {
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    void note(const std::string& where, const QString& text, bool fits = true) {
        const QString shown = plain(text);
        if (!shown.isEmpty()) found.push_back({where, shown, fits});
    }

    // Every text a widget and its children show or say, with whether each fits its widget.
    void widget_texts(QWidget& top, const std::string& where) {
        QList<QWidget*> all = top.findChildren<QWidget*>();
        all.prepend(&top);
        for (QWidget* w : all) {
            if (!w->isVisible()) continue;
            const std::string at = where + " " + w->metaObject()->className();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                                    : label->width() >= label->sizeHint().width();
                note(at, label->text(), fits);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                note(at, button->text(),
                     button->text().isEmpty() || button->width() >= button->sizeHint().width());
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                note(at, group->title(), group->width() >= group->minimumSizeHint().width());
            }
            if (w->isWindow()) note(at + " title", w->windowTitle());
            note(at + " tooltip", w->toolTip());
            note(at + " name", w->accessibleName());
            note(at + " description", w->accessibleDescription());
        }
    }

    // A menu opened: its title and every entry, each fitting the opened menu.
    void menu_texts(QMenu& menu, const std::string& where) {
        menu.popup(QPoint(10, 10));
        settle();
        const QString title = plain(menu.title());
        note(where, title);
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            const bool own = &menu == StageFixture::menu().view->language_menu.data();
            const QString text = plain(action->text());
            const int room = menu.actionGeometry(action).width();
            const bool fits = QFontMetrics(action->font()).horizontalAdvance(text) < room;
            if (!own) note(where + " > " + text.toStdString(), action->text(), fits);
            if (action->menu()) menu_texts(*action->menu(), where + " > " + text.toStdString());
        }
        menu.hide();
    }

    // Every text on the stage and in the palette, and each tile's caption inside its tile.
    void stage_texts() {
        const platform::Canvas& c = canvas();
        for (const platform::ItemId id : c.stacking_order()) {
            if (c.is_hidden(id)) continue;
            note("stage item", QString::fromStdString(c.item_option(id, "text")));
            for (const platform::SketchPart& part : c.sketch_parts(id))
                note("stage sketch", QString::fromStdString(part.text));
        }
        std::vector<Id> tiles = program().tiles;
        tiles.insert(tiles.end(), stage().flap().flap_tile.begin(), stage().flap().flap_tile.end());
        for (const Id id : tiles) {
            const TileView* v = canvas().views->tile(id);
            if (!v || c.is_hidden(v->rect_id)) continue;
            auto body = c.bounding_box(v->rect_id);
            // A start tile's caption ends before its buttons.
            if (const auto buttons = v->buttons ? c.bounding_box(v->buttons) : std::nullopt; buttons && body)
                body->x2 = buttons->x1;
            for (const platform::ItemId text : {v->text_id, v->optionunit_id}) {
                const auto box = text ? c.bounding_box(text) : std::nullopt;
                if (!box || !body || c.is_hidden(text)) continue;
                note("tile " + std::string(tile(id).name()),
                     QString::fromStdString(c.item_option(text, "text")),
                     box->x1 >= body->x1 && box->x2 <= body->x2);
            }
        }
        for (const platform::SurfaceObject& o : c.objects()) {
            note("screen reader " + o.key, o.name);
            note("screen reader " + o.key, o.description);
        }
    }

    // The boxes an entry of the window opens, each read while it is up and then cancelled.
    void boxes_of(const std::string& where, const std::function<void()>& open,
                  const std::function<bool(QWidget& box)>& accept = nullptr) {
        plovix::testing::while_up(
            open,
            [&](QWidget& box) {
                settle();
                widget_texts(box, where);
            },
            accept);
    }

    std::vector<std::string> not_pseudo() const {
        std::vector<std::string> plain_texts;
        for (const Found& f : found)
            if (!vocab::looks_pseudo(f.text) && !own_names.contains(f.text))
                plain_texts.push_back(f.where + ": " + f.text.toStdString());
        return plain_texts;
    }
    std::vector<std::string> cut_off() const {
        std::vector<std::string> cut;
        for (const Found& f : found)
            if (!f.fits) cut.push_back(f.where + ": " + f.text.toStdString());
        return cut;
    }
};

}  // namespace

TEST_F(PseudoWalk, MenusToolbarStagePadsDialogsAndHelpAreAllPseudoAndNothingIsCut) {
    // A program with every kind of tile, so each caption and field is on the stage.
    const Id t = turtle(500, 150);
    const Id pen = add(start_of(t), Command::pendown, {"red"});
    const Id box = add(pen, Command::repeat, {"4"});
    const Id move = add(box, Command::move, {"50"}, true);
    const Id cond = add(move, Command::if_, {"D", ">", "2"});
    add(add(add(cond, Command::right, {"90"}), Command::left, {"45"}), Command::stamp);
    const Id module = add(0, Command::module, {}, false, 700, 150);
    add(module, Command::back, {"10"});
    const Id call = add(cond, Command::call, {"1"}, true);
    bar().parabutton();
    settle();

    struct Section {
        std::string name;
        std::function<void()> walk;
    };
    const std::vector<Section> sections = {
        {"menus",
         [&] {
             for (QAction* top : menu().menutop->actions())
                 if (top->menu()) menu_texts(*top->menu(), "menu " + plain(top->text()).toStdString());
         }},
        {"toolbar", [&] { widget_texts(*bar().menu1, "toolbar"); }},
        {"stage", [&] { stage_texts(); }},
        {"pads",
         [&] {
             for (const auto& [tile_id, pad] :
                  std::vector<std::pair<Id, QWidget*>>{{move, stage().padnum().panel},
                                                       {cond, stage().padnumif().panel},
                                                       {pen, stage().padcolor().panel},
                                                       {call, stage().padmodule().panel}}) {
                 canvas().open_pad(tile_id, 0);
                 settle();
                 EXPECT_TRUE(pad->isVisible());
                 widget_texts(*pad, "pad of " + std::string(tile(tile_id).name()));
                 canvas().close_pads();
             }
         }},
        {"dialogs",
         [&] {
             plovix.mainmenu->dialogs = &platform::system_dialogs();
             program().updateflg = true;
             for (QAction* entry : menu().file_menu->actions()) {
                 if (entry->isSeparator() || entry->menu() || !entry->isEnabled()) continue;
                 boxes_of("File > " + plain(entry->text()).toStdString(), [&] { entry->trigger(); });
                 program().updateflg = true;
             }
             boxes_of("View > lesson", [&] { menu().view->lesson_action->trigger(); });
             // The animation's choices and its progress box come after a file is chosen.
             const QString film = handed_in.filePath(QStringLiteral("film.gif"));
             boxes_of(
                 "Export Animation", [&] { menu().export_animation_file(); },
                 [&](QWidget& shown) {
                     if (auto* files = qobject_cast<QFileDialog*>(&shown)) files->selectFile(film);
                     return !qobject_cast<QProgressDialog*>(&shown);
                 });
             boxes_of("About", [&] { menu().about(); });
             plovix.mainmenu->dialogs = &dialogs;
         }},
        {"help",
         [&] {
             for (const QString& page : QDir(QStringLiteral(":/help/en")).entryList({"*.html"})) {
                 menu().show_help(page);
                 settle();
                 for (const QString& line : menu().help_window->browser->toPlainText().split('\n'))
                     note("help " + page.toStdString(), line);
                 note("help title", menu().help_window->windowTitle());
             }
             menu().help_window->close();
         }},
    };
    for (const Section& section : sections) {
        SCOPED_TRACE(section.name);
        const std::size_t before = found.size();
        section.walk();
        EXPECT_GT(found.size(), before) << "the walk read nothing";
    }
    EXPECT_LT(ToolbarButton::fit(), 1.0) << "the toolbar's captions shrank to fit";
    EXPECT_EQ(not_pseudo(), std::vector<std::string>{}) << "texts that are not looked up";
    EXPECT_EQ(cut_off(), std::vector<std::string>{}) << "texts cut off";
}
