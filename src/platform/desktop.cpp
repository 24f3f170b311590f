// The system's side of the dialog and browser interfaces.

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/browser.h"
#include "platform/dialogs.h"

namespace plovix::platform {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// "Plovix files (*.plvx);;All Files (*.*)"
QString filter(const FileRequest& request) {
    QStringList parts;
    for (const auto& [label, pattern] : request.types)
        parts << q(label) + " (" + q(pattern) + ")";
    return parts.join(";;");
}

std::optional<std::string> run_file_dialog(QWidget* parent, const FileRequest& request,
                                           QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, q(request.title), q(request.folder), filter(request));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.default_suffix.empty()) dialog.setDefaultSuffix(q(request.default_suffix));
    if (!request.name.empty()) dialog.selectFile(q(request.name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

class SystemDialogs : public Dialogs {
public:
    bool ask_yes_no(QWidget* parent, const std::string& title, const std::string& text,
                    bool yes_default) override {
        // Return answers the default: Yes for restoring work, No where Yes is a risk.
        return QMessageBox::question(parent, q(title), q(text), QMessageBox::Yes | QMessageBox::No,
                                     yes_default ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
    }
    Answer ask_yes_no_cancel(QWidget* parent, const std::string& title, const std::string& text) override {
        const auto answer = QMessageBox::question(parent, q(title), q(text),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer == QMessageBox::Yes  ? Answer::yes
               : answer == QMessageBox::No ? Answer::no
                                           : Answer::cancel;
    }
    void warn(QWidget* parent, const std::string& title, const std::string& text,
              const std::string& details) override {
        QMessageBox box(QMessageBox::Warning, q(title), q(text), QMessageBox::Ok, parent);
        if (!details.empty()) box.setDetailedText(q(details));
        box.exec();
    }
    bool ask_ok_cancel(QWidget* parent, const std::string& title, const std::string& text) override {
        return QMessageBox::question(parent, q(title), q(text), QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    }
    std::optional<std::string> save_file(QWidget* parent, const FileRequest& request) override {
        return run_file_dialog(parent, request, QFileDialog::AcceptSave);
    }
    std::optional<std::string> open_file(QWidget* parent, const FileRequest& request) override {
        return run_file_dialog(parent, request, QFileDialog::AcceptOpen);
    }
    std::optional<PaperChoice> ask_paper(QWidget* parent, const PaperRequest& request) override {
        QDialog box(parent);
        box.setWindowTitle(q(request.title));
        auto* column = new QVBoxLayout(&box);
        auto choose = [&](QButtonGroup& group, std::initializer_list<const std::string*> labels,
                          int checked) {
            int id = 0;
            for (const std::string* label : labels) {
                auto* button = new QRadioButton(q(*label), &box);
                button->setChecked(id == checked);
                group.addButton(button, id++);
                column->addWidget(button);
            }
        };
        QButtonGroup pages, frame;
        choose(pages, {&request.drawing, &request.program, &request.both}, 2);
        column->addSpacing(8);
        choose(frame, {&request.cropped, &request.whole_stage}, 0);
        // The frame is the drawing's: it means nothing for the program alone.
        QObject::connect(&pages, &QButtonGroup::idToggled, &box, [&](int, bool) {
            for (QAbstractButton* button : frame.buttons())
                button->setEnabled(pages.checkedId() != 1);
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        column->addWidget(buttons);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return PaperChoice{static_cast<Pages>(pages.checkedId()), frame.checkedId() == 1};
    }
    bool printer_installed() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    bool ask_printer(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter* shown) { paint(*shown); });
        dialog.exec();
    }
};

class SystemBrowser : public Browser {
public:
    void open(const std::string& address) override { QDesktopServices::openUrl(QUrl(q(address))); }
};

}  // namespace

Dialogs& system_dialogs() {
    static SystemDialogs dialogs;
    return dialogs;
}

Browser& system_browser() {
    static SystemBrowser browser;
    return browser;
}

}  // namespace plovix::platform
