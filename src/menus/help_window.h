#pragma once

// The help that comes with the program: pages in English and Japanese compiled into it
// (help/en, help/ja in the source tree), shown in a window of the program with no web browser
// and no network. A page shows a tile as `<img src="tile:move">`, which the stage's own
// drawing paints, and an example's drawing as `<img src="example:square">`. A link to the web
// goes to the desktop's browser, only when a child follows it.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <optional>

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
    /// Where the pages of a language are: ":/help/en".
    static QString folder(const std::string& language);

    QPointer<HelpBrowser> browser;

private:
    platform::Browser*& m_browser;
};

}  // namespace plovix
