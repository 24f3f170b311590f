/*
 * Turns edits of the program into undoable steps and plays them back. A notice that an edit begins
 * takes a snapshot of the records; the notice that it is done compares the snapshot with the
 * program and pushes the difference as a StepCommand. Undo and redo go through the stack to the
 * command, which calls put to apply one side of the step and restore the stacking that belongs to
 * it. While put runs, m_applying makes on_notice ignore notices, so playing a step back does not
 * record a new one.
 */
#include "stage/history.h"

#include <QUndoCommand>

#include "common/constants.h"

namespace plovix {

using program::Change;

// Holds the record changes once and the stacking twice, since undo needs the order from before the
// edit and redo the order from after it. It keeps a reference to the history, so it must not
// outlive it.
class StepCommand : public QUndoCommand {
public:
    StepCommand(History& history, program::UndoStep step, Stacking before, Stacking after)
        : m_history(history),
          m_step(std::move(step)),
          m_before(std::move(before)),
          m_after(std::move(after)) {}
    void undo() override { m_history.put(m_step, m_before, true); }
    void redo() override {
        // Pushing the step runs this once: the edit itself has done it already.
        if (m_done) m_history.put(m_step, m_after, false);
        m_done = true;
    }
    const program::UndoStep& step() const { return m_step; }

private:
    History& m_history;
    program::UndoStep m_step;
    Stacking m_before, m_after;
    bool m_done = false;
};

namespace {

// The step's name in the current language: "drop forward", "まえへすすむをおく".
std::string describe(const program::UndoStep& step) {
    std::string text = vocab::MSG(step.what);
    std::string caption;
    if (step.command != Command::unknown) {
        const vocab::Caption& c = vocab::NAME(std::string(command_row(step.command).name));
        // A call tile's two captions together name it, as the palette does.
        caption = step.command == Command::call ? c.first + c.second : c.first;
        // Captions keep the blanks that space them on a tile.
        while (!caption.empty() && caption.back() == ' ')
            caption.pop_back();
    }
    // A message without %1 is returned as it is and the caption is dropped. For an unknown command
    // the caption is empty, so %1 simply disappears.
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, caption);
    return text;
}

}  // namespace

History::History(program::Program& program) : m_program(program) {
    // QUndoStack accepts a limit only while it is empty, so this comes before anything can be
    // pushed.
    stack.setUndoLimit(kSteps);
    connect(&stack, &QUndoStack::cleanChanged, this, [this](bool clean) { on_clean(clean); });
    m_listening = m_program.listen([this](const program::Notice& notice) { on_notice(notice); });
}

History::~History() {
    m_program.unlisten(m_listening);
}

void History::on_notice(const program::Notice& notice) {
    if (m_applying) return;
    switch (notice.change) {
        case Change::edit_begins:
            // The records before the edit, pen stores shared: only what changes is copied.
            m_before =
                std::make_shared<const program::Records>(static_cast<const program::Records&>(m_program));
            if (save_stacking) m_stacking_before = save_stacking();
            break;
        case Change::edit_done: {
            // Without a snapshot there is nothing to compare with, so no step is made.
            if (!m_before) return;
            auto step = program::make_step(*m_before, m_program, notice.part);
            m_before.reset();
            // An edit that changed nothing leaves no step, and so does not cut off the steps that
            // could still be redone.
            if (!step) return;
            step->what = notice.text;
            step->command = notice.command;
            Stacking after = save_stacking ? save_stacking() : Stacking{};
            // The stack takes ownership of the command, deletes the undone steps beyond it and
            // calls its redo at once.
            stack.push(
                new StepCommand(*this, std::move(*step), std::move(m_stacking_before), std::move(after)));
            break;
        }
        case Change::modified:
            // A change inside an open edit becomes part of its step; one outside an edit cannot be
            // undone, so it is only remembered.
            if (!m_program.edit_open()) m_changed_outside = true;
            break;
        default:
            break;
    }
}

void History::put(const program::UndoStep& step, const Stacking& stacking, bool undo) {
    m_applying = true;
    program::apply(m_program, step, undo);
    if (restore_stacking) restore_stacking(stacking);
    m_applying = false;
}

void History::undo() {
    if (!m_program.edit_open()) stack.undo();
}

void History::redo() {
    if (!m_program.edit_open()) stack.redo();
}

void History::clear() {
    stack.clear();
    m_before.reset();
    m_changed_outside = false;
}

void History::set_clean() {
    stack.setClean();
    m_changed_outside = false;
}

void History::on_clean(bool clean) {
    // Only reaching the saved state is handled here; leaving it does not set updateflg.
    if (clean && !m_changed_outside) m_program.updateflg = false;
}

std::string History::undo_text() const {
    if (!stack.canUndo()) return {};
    // The index counts the steps done. With three steps and one undone it is 2: undo would take
    // command 1 and redo command 2. The cast relies on the stack holding nothing but StepCommands.
    return describe(static_cast<const StepCommand*>(stack.command(stack.index() - 1))->step());
}

std::string History::redo_text() const {
    if (!stack.canRedo()) return {};
    return describe(static_cast<const StepCommand*>(stack.command(stack.index()))->step());
}

}  // namespace plovix
