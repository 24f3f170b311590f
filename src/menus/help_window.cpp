#include "menus/help_window.h"

#include <QFile>
#include <QVBoxLayout>

#include "common/constants.h"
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
        this->browser->setSource(this->browser->source().resolved(url));
    });
}

QString HelpWindow::folder(const std::string& language) {
    return language == "jp" ? QStringLiteral(":/help/ja") : QStringLiteral(":/help/en");
}

QString HelpWindow::tile_page(const std::string& command_name) {
    return QStringLiteral("tile-%1.html").arg(QString::fromStdString(command_name));
}

void HelpWindow::show_page(const QString& page) {
    setWindowTitle(QString::fromStdString(vocab::MSG("helpTitle")));
    const QString language = folder(vocab::current_language());
    const QString path = language + '/' + page;
    browser->setSource(QUrl(QStringLiteral("qrc") + (QFile::exists(path) ? path : language + "/index.html")));
    show();
    raise();
    activateWindow();
}

}  // namespace plovix
