#pragma once

// Undo and redo of every edit, on a QUndoStack. The program says when an edit begins and
// when it is complete; the history keeps the records from before it and makes a step of
// what changed (program/history.h). Undo and redo put one side of a step back, and the
// views follow. New Project and Open clear the history; Save marks where the project was
// saved, so that undoing back there makes it saved again.

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>

#include "program/history.h"
#include "program/program.h"
#include "views/program_view.h"

namespace plovix {

class History : public QObject {
public:
    /// At least this many steps are kept.
    static constexpr int kSteps = 100;

    explicit History(program::Program& program);
    ~History() override;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    QUndoStack stack;

    /// One step back or forward; nothing while an edit is under way (a tile held).
    void undo();
    void redo();
    /// New Project and Open: no step leads back into another project.
    void clear();
    /// Save: the project as it is now is the saved one.
    void set_clean();
    /// No state in the history is the saved one (restored work that was never saved).
    void set_unsaved() { stack.resetClean(); }
    /// The step that undo or redo would take, in the current language ("drop forward"); empty
    /// when there is none.
    std::string undo_text() const;
    std::string redo_text() const;
    /// The views' stacking, kept on both sides of every step so that undo and redo put it
    /// back; unset, steps keep records only.
    std::function<Stacking()> save_stacking;
    std::function<void(const Stacking&)> restore_stacking;
    /// Whether undo and redo are changing the program right now.
    bool applying() const { return m_applying; }

private:
    friend class StepCommand;
    void on_notice(const program::Notice& notice);
    void put(const program::UndoStep& step, const Stacking& stacking, bool undo);
    void on_clean(bool clean);

    program::Program& m_program;
    std::shared_ptr<const program::Records> m_before;  // while an edit is under way
    Stacking m_stacking_before;
    bool m_applying = false;
    /// A run changed what Save writes since the saved state: reaching that state again by
    /// undo does not make the project saved.
    bool m_changed_outside = false;
    int m_listening = 0;
};

}  // namespace plovix
