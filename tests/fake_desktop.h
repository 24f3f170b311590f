#pragma once

// Test doubles for the desktop: question boxes answered from a script, file dialogs that
// return chosen paths, a browser that only records addresses and a disk that is full.

#include <QPrinter>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/dialogs.h"
#include "project/file_io.h"

namespace plovix::testing {

class ScriptedDialogs : public platform::Dialogs {
public:
    /// Answers for the next questions, in order; once they run out every question is
    /// answered No (or Cancel where there is one) and every file dialog is cancelled.
    std::deque<platform::Answer> answers;
    std::deque<std::optional<std::string>> files;
    /// "title|text" of every box shown, and the request of every file dialog.
    std::vector<std::string> asked;
    std::vector<platform::FileRequest> requests;
    /// For every warning, what its Details say ("" for none).
    std::vector<std::string> details;
    /// For every Yes/No question, whether Yes was its default.
    std::vector<bool> yes_defaults;

    bool ask_yes_no(QWidget*, const std::string& title, const std::string& text, bool yes_default) override {
        asked.push_back(title + "|" + text);
        yes_defaults.push_back(yes_default);
        return next(platform::Answer::no) == platform::Answer::yes;
    }
    platform::Answer ask_yes_no_cancel(QWidget*, const std::string& title, const std::string& text) override {
        asked.push_back(title + "|" + text);
        return next(platform::Answer::cancel);
    }
    void warn(QWidget*, const std::string& title, const std::string& text, const std::string& more) override {
        asked.push_back(title + "|" + text);
        details.push_back(more);
    }
    bool ask_ok_cancel(QWidget*, const std::string& title, const std::string& text) override {
        asked.push_back(title + "|" + text);
        return next(platform::Answer::cancel) == platform::Answer::yes;
    }
    std::optional<std::string> save_file(QWidget*, const platform::FileRequest& request) override {
        return file(request);
    }
    std::optional<std::string> open_file(QWidget*, const platform::FileRequest& request) override {
        return file(request);
    }
    /// Answers for the next paper choices (none: cancelled); the print dialog prints to the
    /// PDF `printer_file` when `print` is true, and the preview lays its pages out there.
    std::deque<std::optional<platform::PaperChoice>> papers;
    bool print = false;
    bool printers = true;  // whether the system knows of one
    QString printer_file;
    int previews = 0;
    std::optional<platform::PaperChoice> ask_paper(QWidget*, const platform::PaperRequest& request) override {
        asked.push_back(request.title + "|" + request.drawing + "|" + request.program + "|" + request.both);
        if (papers.empty()) return std::nullopt;
        auto answer = papers.front();
        papers.pop_front();
        return answer;
    }
    bool printer_installed() override { return printers; }
    /// Answers for the next text questions (none: cancelled); every box is also in `asked`
    /// as "title|label|initial".
    std::deque<std::optional<std::string>> texts;
    std::optional<std::string> ask_text(QWidget*, const std::string& title, const std::string& label,
                                        const std::string& initial) override {
        asked.push_back(title + "|" + label + "|" + initial);
        if (texts.empty()) return std::nullopt;
        auto answer = texts.front();
        texts.pop_front();
        return answer;
    }
    /// Answers for the next lists of ticks (none: cancelled); `ticks_shown` holds the last
    /// list as it was offered, "label:1" for a ticked one.
    std::deque<std::optional<std::vector<bool>>> tick_answers;
    std::vector<std::string> ticks_shown;
    std::optional<std::vector<bool>> ask_ticks(QWidget*, const std::string& title,
                                               const std::vector<std::string>& labels,
                                               const std::vector<bool>& ticked) override {
        asked.push_back(title);
        ticks_shown.clear();
        for (std::size_t i = 0; i < labels.size(); ++i)
            ticks_shown.push_back(labels[i] + ":" + (ticked[i] ? "1" : "0"));
        if (tick_answers.empty()) return std::nullopt;
        auto answer = tick_answers.front();
        tick_answers.pop_front();
        return answer;
    }
    void inform(QWidget*, const std::string& title, const std::string& text) override {
        asked.push_back(title + "|" + text);
    }
    /// Answers for the next animation choices (none: cancelled); the progress box is
    /// cancelled at its update number `cancel_at` (counted from 1; 0: never).
    std::deque<std::optional<platform::FilmChoice>> films;
    int cancel_at = 0;
    int progress_updates = 0;
    std::optional<platform::FilmChoice> ask_film(QWidget*, const platform::FilmRequest& request) override {
        asked.push_back(request.title + "|" + request.cropped + "|" + request.whole_stage + "|" +
                        request.full_size + "|" + request.half_size + "|" + request.watched + "|" +
                        request.normal);
        if (films.empty()) return std::nullopt;
        auto answer = films.front();
        films.pop_front();
        return answer;
    }
    std::unique_ptr<platform::Progress> progress(QWidget*, const std::string& title,
                                                 const std::string& text) override {
        asked.push_back(title + "|" + text);
        struct Scripted : platform::Progress {
            explicit Scripted(ScriptedDialogs& d) : dialogs(d) {}
            bool update(int, int) override {
                ++dialogs.progress_updates;
                return dialogs.cancel_at == 0 || dialogs.progress_updates < dialogs.cancel_at;
            }
            ScriptedDialogs& dialogs;
        };
        return std::make_unique<Scripted>(*this);
    }
    bool ask_printer(QWidget*, QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printer_file);
        return print;
    }
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printer_file);
        paint(printer);
    }

private:
    platform::Answer next(platform::Answer otherwise) {
        if (answers.empty()) return otherwise;
        const platform::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> file(const platform::FileRequest& request) {
        requests.push_back(request);
        if (files.empty()) return std::nullopt;
        auto chosen = files.front();
        files.pop_front();
        return chosen;
    }
};

class RecordingBrowser : public platform::Browser {
public:
    std::vector<std::string> opened;
    void open(const std::string& address) override { opened.push_back(address); }
};

/// A disk that takes nothing: every write fails, and nothing is written.
class FailingSink : public project::FileSink {
public:
    using FileSink::write;
    project::Status write(const QString& path, std::string_view, const project::WriteRules&) override {
        return project::fail(project::ErrorCode::unwritable, "the disk is full: " + path.toStdString());
    }
};

}  // namespace plovix::testing
