#pragma once

// The modal questions and file dialogs that the program asks. Everything that asks goes
// through this interface, so tests answer the questions themselves; the program uses the
// system's boxes (`system_dialogs`). Each call runs a nested event loop on the system's
// side: the caller must expect any other handler to run meanwhile.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

namespace plovix::platform {

enum class Answer { yes, no, cancel };

/// What a file dialog shows: its folder and proposed name, the default extension (without
/// its dot) and the file types as (label, pattern) pairs, the first chosen at start.
struct FileRequest {
    std::string title;
    std::string folder;
    std::string name;
    std::string default_suffix;
    std::vector<std::pair<std::string, std::string>> types;
};

/// What goes on paper: the drawing, the program, or both.
enum class Pages { drawing, program, both };

/// The child's choice of what goes on paper, and whether the drawing is shown in the whole
/// stage's frame or cropped to itself.
struct PaperChoice {
    Pages pages = Pages::both;
    bool whole_stage = false;
};

/// The words of that choice, in the child's language.
struct PaperRequest {
    std::string title, drawing, program, both, cropped, whole_stage;
};

/// What an animation shows: the frame, its size, and its pace (a frame for each pass, as a
/// child watches at Slow, or the run at Normal speed).
struct FilmChoice {
    bool whole_stage = false;
    bool half_size = false;
    bool normal_speed = false;
};

/// The words of that choice, in the child's language.
struct FilmRequest {
    std::string title, cropped, whole_stage, full_size, half_size, watched, normal;
};

/// How far a long piece of work is, with a Cancel button.
class Progress {
public:
    virtual ~Progress() = default;
    /// `done` of `total` steps (0 of 0 while the total is not known); false once the child
    /// cancelled.
    virtual bool update(int done, int total) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    /// A question with Yes and No, Yes the default unless `yes_default` is false (Return then
    /// answers No); closing the box counts as No.
    virtual bool ask_yes_no(QWidget* parent, const std::string& title, const std::string& text,
                            bool yes_default = true) = 0;
    /// A question with Yes, No and Cancel; closing the box counts as Cancel.
    virtual Answer ask_yes_no_cancel(QWidget* parent, const std::string& title, const std::string& text) = 0;
    /// A warning with OK: `text` says in the child's words what happened and what to do;
    /// `details`, when given, the reason for whoever helps (behind a Details button).
    virtual void warn(QWidget* parent, const std::string& title, const std::string& text,
                      const std::string& details = {}) = 0;
    /// A question with OK and Cancel; closing the box counts as Cancel.
    virtual bool ask_ok_cancel(QWidget* parent, const std::string& title, const std::string& text) = 0;
    /// The path chosen in a save-file dialog, or none when it was cancelled.
    virtual std::optional<std::string> save_file(QWidget* parent, const FileRequest& request) = 0;
    /// The path chosen in an open-file dialog, or none when it was cancelled.
    virtual std::optional<std::string> open_file(QWidget* parent, const FileRequest& request) = 0;
    /// What goes on paper (both and the cropped drawing at first), or none when cancelled.
    virtual std::optional<PaperChoice> ask_paper(QWidget* parent, const PaperRequest& request) = 0;
    /// A line of text asked for, `initial` filled in; none when cancelled.
    virtual std::optional<std::string> ask_text(QWidget* parent, const std::string& title,
                                                const std::string& label, const std::string& initial) = 0;
    /// A list of `labels` to tick, `ticked` at first; the ticks, or none when cancelled.
    virtual std::optional<std::vector<bool>> ask_ticks(QWidget* parent, const std::string& title,
                                                       const std::vector<std::string>& labels,
                                                       const std::vector<bool>& ticked) = 0;
    /// A message that something went well, with OK.
    virtual void inform(QWidget* parent, const std::string& title, const std::string& text) = 0;
    /// What an animation shows (the cropped drawing, full size, a frame each pass at first),
    /// or none when cancelled.
    virtual std::optional<FilmChoice> ask_film(QWidget* parent, const FilmRequest& request) = 0;
    /// A progress box that stays while the returned object lives.
    virtual std::unique_ptr<Progress> progress(QWidget* parent, const std::string& title,
                                               const std::string& text) = 0;
    /// Whether the system knows of any printer.
    virtual bool printer_installed() = 0;
    /// The system's print dialog on `printer`: true when the child chose to print.
    virtual bool ask_printer(QWidget* parent, QPrinter& printer) = 0;
    /// The system's print preview of the pages `paint` lays out on a printer.
    virtual void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
};

/// The system's message boxes and file dialogs.
Dialogs& system_dialogs();

}  // namespace plovix::platform
