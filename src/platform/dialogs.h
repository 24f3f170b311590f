#pragma once

// The modal questions and file dialogs that the program asks. Everything that asks goes
// through this interface, so tests answer the questions themselves; the program uses the
// system's boxes (`system_dialogs`). Each call runs a nested event loop on the system's
// side: the caller must expect any other handler to run meanwhile.

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
};

/// The system's message boxes and file dialogs.
Dialogs& system_dialogs();

}  // namespace plovix::platform
