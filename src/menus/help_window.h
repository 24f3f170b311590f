#pragma once

// The help that comes with the program: pages in each language compiled into it
// (help/en, help/ja, help/ja-hira in the source tree; a page a language lacks comes in
// English, or in its base language's), shown in a window of the program with no web browser
// and no network. A page shows a tile as `<img src="tile:move">`, which the stage's own
// drawing paints, and an example's drawing as `<img src="example:square">`. A link to the web
// goes to the desktop's browser, only when a child follows it.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <optional>
#include <string>

#include "project/document.h"

namespace plovix {

namespace platform {
class Browser;
}

/// The example project `name` ("square") as compiled into the program, checked as opening
/// checks a file; none when there is no such example.
std::optional<project::Document> example_document(const QString& name);

class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}
    QVariant loadResource(int type, const QUrl& name) override;
};

class HelpWindow : public QDialog {
public:
    HelpWindow(QWidget* parent, platform::Browser*& browser);

    /// Shows `page` ("index.html", "tile-move.html") in the language of the interface.
    void show_page(const QString& page);
    /// The page of a tile's kind.
    static QString tile_page(const std::string& command_name);
    /// Where the pages of a language are: ":/help/en", ":/help/ja-hira".
    static QString folder(const std::string& language);
    /// The folders a language's pages are looked for in, in turn: its own, its base
    /// language's (Japanese for Japanese in hiragana), English.
    static QStringList folders(const std::string& language);
    /// The page in the first of those folders that has it, or the index when none has.
    static QUrl page_url(const std::string& language, const QString& page);

    QPointer<HelpBrowser> browser;

private:
    platform::Browser*& m_browser;
    std::string m_language = "en";
};

}  // namespace plovix
