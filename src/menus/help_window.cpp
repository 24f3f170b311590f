#include "menus/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include "common/constants.h"
#include "common/translation_files.h"
#include "forms/catalogue.h"
#include "forms/export.h"
#include "forms/headless_run.h"
#include "platform/browser.h"
#include "program/document.h"
#include "stage/tile_pictures.h"
#include "views/font_measure.h"

namespace plovix {

namespace {

// An example's drawing after its run, as a child would see it on the stage.
QImage example_picture(const QString& name) {
    QFile file(QStringLiteral(":/examples/%1.plvx").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const auto document =
        project::read_project_bytes(std::string_view(bytes.constData(), bytes.size()), stage_catalogue());
    if (!document) return {};
    FontMeasure measure;
    program::Program program(measure);
    program::rebuild(program, document.value());
    run_to_end(program, kDefaultMaxPasses, nullptr);
    return drawing_image(program, 1.0);
}

// A page in the pseudo-language: the English page with every text between its tags made
// pseudo, the style sheet and the tags themselves left whole.
QString pseudo_page(const QString& html) {
    QString out;
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype tag = html.indexOf('<', at);
        const QString text = html.mid(at, tag < 0 ? -1 : tag - at);
        const bool styled = out.endsWith(QLatin1String("<style>")) || out.endsWith(QLatin1String("<title>"));
        out += styled ? text : QString::fromStdString(vocab::pseudo_text(text.toStdString()));
        if (tag < 0) break;
        const qsizetype end = html.indexOf('>', tag);
        out += html.mid(tag, end < 0 ? -1 : end - tag + 1);
        if (end < 0) break;
        at = end + 1;
    }
    return out;
}

}  // namespace

std::optional<project::Document> example_document(const QString& name) {
    QFile file(QStringLiteral(":/examples/%1.plvx").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    auto document =
        project::read_project_bytes(std::string_view(bytes.constData(), bytes.size()), stage_catalogue());
    if (!document) return std::nullopt;
    return std::move(document.value());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource && vocab::current_language() == vocab::PSEUDO) {
        QFile file(name.scheme() == QLatin1String("qrc") ? ':' + name.path() : name.toLocalFile());
        if (file.open(QIODevice::ReadOnly)) return pseudo_page(QString::fromUtf8(file.readAll()));
    }
    if (type == QTextDocument::ImageResource) {
        if (name.scheme() == QLatin1String("tile"))
            if (const auto command = command_named(name.path().toStdString())) return tile_picture(*command);
        if (name.scheme() == QLatin1String("example")) return example_picture(name.path());
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QWidget* parent, platform::Browser*& web) : QDialog(parent), m_browser(web) {
    setModal(false);
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    this->browser = new HelpBrowser(this);
    // Pages link to each other; the web site is the desktop's browser's to open.
    this->browser->setOpenLinks(false);
    layout->addWidget(this->browser);
    QObject::connect(this->browser.data(), &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            if (m_browser) m_browser->open(url.toString().toStdString());
            return;
        }
        // Links stay in the language the window was opened in, each page in the first of
        // its folders that has it, whichever folder the page with the link came from.
        const QUrl target = this->browser->source().resolved(url);
        const QString page = QFileInfo(target.path()).fileName();
        if (target.scheme() == QLatin1String("qrc") && target.path().startsWith(QLatin1String("/help/")))
            this->browser->setSource(page_url(m_language, page));
        else
            this->browser->setSource(target);
    });
}

QStringList HelpWindow::folders(const std::string& language) {
    // The pseudo-language makes the English pages pseudo as they load.
    if (language == vocab::PSEUDO) return {QStringLiteral(":/help/en")};
    QStringList folders = {QStringLiteral(":/help/") + vocab::language_code(language)};
    const QString base = QStringLiteral(":/help/") + QString::fromStdString(vocab::base_language(language));
    if (!folders.contains(base)) folders << base;
    if (!folders.contains(QStringLiteral(":/help/en"))) folders << QStringLiteral(":/help/en");
    return folders;
}

QString HelpWindow::folder(const std::string& language) {
    return folders(language).front();
}

QUrl HelpWindow::page_url(const std::string& language, const QString& page) {
    // A page missing in a language comes in the next language that has it, at last English.
    const QStringList candidates = folders(language);
    for (const QString& name : {page, QStringLiteral("index.html")})
        for (const QString& folder : candidates)
            if (QFile::exists(folder + '/' + name)) return QUrl(QStringLiteral("qrc") + folder + '/' + name);
    return QUrl(QStringLiteral("qrc:/help/en/index.html"));
}

QString HelpWindow::tile_page(const std::string& command_name) {
    return QStringLiteral("tile-%1.html").arg(QString::fromStdString(command_name));
}

void HelpWindow::show_page(const QString& page) {
    setWindowTitle(QString::fromStdString(vocab::MSG("helpTitle")));
    m_language = vocab::current_language();
    browser->setSource(page_url(m_language, page));
    show();
    raise();
    activateWindow();
}

}  // namespace plovix
