// The system's side of the dialog and browser interfaces.

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/browser.h"
#include "platform/dialogs.h"

namespace plovix::platform {

namespace {

// Text crosses into Qt here as UTF-8, which is how `fromStdString` reads a `std::string`.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// "Plovix files (*.plvx);;All Files (*.*)"
QString filter(const FileRequest& request) {
    // One part for each type, in the order of `request.types`; Qt starts on the first, so that
    // order matters. No types give an empty filter.
    QStringList parts;
    for (const auto& [label, pattern] : request.types)
        parts << q(label) + " (" + q(pattern) + ")";
    return parts.join(";;");
}

// Serves both save_file and open_file, which differ only in `mode`. The dialog lives on the stack,
// so its choice is copied out before it goes.
std::optional<std::string> run_file_dialog(QWidget* parent, const FileRequest& request,
                                           QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, q(request.title), q(request.folder), filter(request));
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet; opening accepts one file that does.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds the suffix only to a name typed without one.
    if (!request.default_suffix.empty()) dialog.setDefaultSuffix(q(request.default_suffix));
    if (!request.name.empty()) dialog.selectFile(q(request.name));
    // The second test guards `front()` below, which needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// A box of choices, each a group of radio buttons, with OK and Cancel.
struct Choices {
    // `column` is built on `&dialog`, so `dialog` has to stay declared before it: members are
    // built in order of declaration, whatever this list says.
    Choices(QWidget* parent, const std::string& title) : dialog(parent), column(new QVBoxLayout(&dialog)) {
        dialog.setWindowTitle(q(title));
    }
    /// A group of the labels, the one numbered `checked` chosen.
    QButtonGroup& group(std::initializer_list<const std::string*> labels, int checked) {
        // The gap separates groups, so the first gets none.
        if (!groups.empty()) column->addSpacing(8);
        // Each group sits behind a pointer so that its address holds when the vector grows:
        // ask_paper still uses its first group after adding a second.
        auto& made = *groups.emplace_back(std::make_unique<QButtonGroup>());
        // Ids count from 0 in the order of the labels, and callers read the answer by them. Three
        // labels with `checked` 2 get ids 0, 1 and 2, the third one chosen.
        int id = 0;
        for (const std::string* label : labels) {
            // The buttons of different groups share one parent, where radio buttons exclude each
            // other by default. Membership of a QButtonGroup limits that to their own group.
            auto* button = new QRadioButton(q(*label), &dialog);
            button->setChecked(id == checked);
            made.addButton(button, id++);
            column->addWidget(button);
        }
        return made;
    }
    // Adds the OK and Cancel row at the foot of the column, so it comes after the last group() and
    // is called once for a box. False means cancelled or closed.
    bool ask() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        column->addWidget(buttons);
        return dialog.exec() == QDialog::Accepted;
    }
    QDialog dialog;
    QVBoxLayout* column;
    std::vector<std::unique_ptr<QButtonGroup>> groups;
};

// Holds the box as a member, so destroying the object takes the box off the screen.
class ProgressBox : public Progress {
public:
    ProgressBox(QWidget* parent, const std::string& title, const std::string& text)
        : m_box(parent) {  // Qt's own Cancel button, in the language Qt was given
        m_box.setWindowTitle(q(title));
        m_box.setLabelText(q(text));
        // A range of 0 to 0 makes Qt show a busy bar, for work whose total is not known yet.
        m_box.setRange(0, 0);
        m_box.setWindowModality(Qt::WindowModal);
        // Otherwise Qt would hold the box back until it judged the work long enough to show.
        m_box.setMinimumDuration(0);
        // Left on, these two would reset and hide the box as soon as the value reached the
        // maximum, though the work may have more to do.
        m_box.setAutoClose(false);
        m_box.setAutoReset(false);
        m_box.show();
    }
    bool update(int done, int total) override {
        // The maximum goes first, since the bar ignores a value outside its range: moving from 0
        // of 0 to 3 of 10, the 3 fits only once the maximum is 10.
        m_box.setMaximum(total);
        m_box.setValue(done);
        // The work holds the thread, so the box is redrawn and a click on Cancel arrives only when
        // events are processed. Other handlers may run here too, and must not disturb the work in
        // progress.
        QCoreApplication::processEvents();
        return !m_box.wasCanceled();
    }

private:
    QProgressDialog m_box;
};

// Keeps no state between calls: apart from progress(), each question builds its box, waits for it
// and drops it before returning, so one shared object serves the whole program.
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
        // Whatever is neither Yes nor No counts as Cancel, including Escape, which Qt maps to the
        // Cancel button.
        return answer == QMessageBox::Yes  ? Answer::yes
               : answer == QMessageBox::No ? Answer::no
                                           : Answer::cancel;
    }
    void warn(QWidget* parent, const std::string& title, const std::string& text,
              const std::string& details) override {
        QMessageBox box(QMessageBox::Warning, q(title), q(text), QMessageBox::Ok, parent);
        // Qt adds the Details button only when there is detailed text.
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
        Choices box(parent, request.title);
        // The labels follow the order of `Pages`, because the id is cast to it below: 0 drawing, 1
        // program, 2 both. Reordering either side alone would return the wrong pages.
        QButtonGroup& pages = box.group({&request.drawing, &request.program, &request.both}, 2);
        QButtonGroup& frame = box.group({&request.cropped, &request.whole_stage}, 0);
        // The frame is the drawing's: it means nothing for the program alone.
        QObject::connect(&pages, &QButtonGroup::idToggled, &box.dialog, [&](int, bool) {
            // Going from both to program toggles two buttons and runs this twice, so it asks for
            // the checked id instead of trusting the signal's arguments. Nothing runs at the
            // start, which suits the initial choice of both: the frame begins enabled.
            for (QAbstractButton* button : frame.buttons())
                button->setEnabled(pages.checkedId() != 1);
        });
        if (!box.ask()) return std::nullopt;
        // Disabling the frame's buttons does not uncheck them, so for the program alone
        // `whole_stage` still carries the last choice made.
        return PaperChoice{static_cast<Pages>(pages.checkedId()), frame.checkedId() == 1};
    }
    std::optional<std::string> ask_text(QWidget* parent, const std::string& title, const std::string& label,
                                        const std::string& initial) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, q(title), q(label), QLineEdit::Normal, q(initial), &ok);
        // `ok` tells a cancelled box from an accepted empty line, which comes back as an empty
        // string.
        if (!ok) return std::nullopt;
        return text.toStdString();
    }
    std::optional<std::vector<bool>> ask_ticks(QWidget* parent, const std::string& title,
                                               const std::vector<std::string>& labels,
                                               const std::vector<bool>& ticked) override {
        QDialog box(parent);
        box.setWindowTitle(q(title));
        auto* column = new QVBoxLayout(&box);
        // The box owns the ticks; these pointers are good only while it lives, so they are read
        // before the return.
        std::vector<QCheckBox*> ticks;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            auto* tick = new QCheckBox(q(labels[i]), &box);
            // `ticked` may be shorter than `labels`: three labels with a single true start with
            // the first ticked and the others clear. Extra entries are ignored.
            tick->setChecked(i < ticked.size() && ticked[i]);
            column->addWidget(tick);
            ticks.push_back(tick);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        column->addWidget(buttons);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        // One entry per label, in their order, whatever the length of `ticked`.
        std::vector<bool> result;
        for (QCheckBox* tick : ticks)
            result.push_back(tick->isChecked());
        return result;
    }
    void inform(QWidget* parent, const std::string& title, const std::string& text) override {
        QMessageBox::information(parent, q(title), q(text));
    }
    std::optional<FilmChoice> ask_film(QWidget* parent, const FilmRequest& request) override {
        Choices box(parent, request.title);
        QButtonGroup& frame = box.group({&request.cropped, &request.whole_stage}, 0);
        QButtonGroup& size = box.group({&request.full_size, &request.half_size}, 0);
        QButtonGroup& pace = box.group({&request.watched, &request.normal}, 0);
        if (!box.ask()) return std::nullopt;
        // The values fill FilmChoice by position, and since they are all bools the compiler would
        // not notice two swapped. Each second label has id 1 and means true, so an untouched box
        // gives three falses.
        return FilmChoice{frame.checkedId() == 1, size.checkedId() == 1, pace.checkedId() == 1};
    }
    std::unique_ptr<Progress> progress(QWidget* parent, const std::string& title,
                                       const std::string& text) override {
        return std::make_unique<ProgressBox>(parent, title, text);
    }
    bool printer_installed() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    // The dialog writes the chosen printer and its settings into `printer`, which the caller then
    // prints on.
    bool ask_printer(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        QPrintPreviewDialog dialog(&printer, parent);
        // Qt asks for the pages again when the preview's settings change, such as the orientation,
        // so `paint` must be able to run repeatedly and lay out for the printer it is handed.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter* shown) { paint(*shown); });
        dialog.exec();
    }
};

class SystemBrowser : public Browser {
public:
    // The desktop picks the program that opens the address, by its scheme.
    void open(const std::string& address) override { QDesktopServices::openUrl(QUrl(q(address))); }
};

}  // namespace

// Built at the first call and kept until the program ends, so the reference may be held.
Dialogs& system_dialogs() {
    static SystemDialogs dialogs;
    return dialogs;
}

Browser& system_browser() {
    static SystemBrowser browser;
    return browser;
}

}  // namespace plovix::platform
