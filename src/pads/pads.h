#pragma once

// The pop-up pads that edit tile options; a child clicks keys, never types. The number pad
// builds a value of one operand, or two joined by an operator; the condition pad does the
// same with comparisons; the colour pad picks one of six colours and the module pad the
// module a call tile calls. Each is a panel of the main window that opens at the clicked
// tile, writes its choice back on OK and closes without writing when the stage is clicked
// elsewhere. They share one base: the panel, its placing, the tile it edits and its closing.

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "program/pad_entry.h"
#include "program/program.h"

class QListWidget;

namespace plovix {

/// A label that reacts to a click, as the pads' keys do. Assistive technology knows it as a
/// push button, named by its accessible name; one without a name is only a gap in the pad.
class KeyLabel : public QLabel {
public:
    explicit KeyLabel(const QString& text, QWidget* parent = nullptr);
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// A pad's panel: assistive technology reads the value being entered as the pad's value.
class PadPanel : public QFrame {
public:
    explicit PadPanel(QWidget* parent);
    /// The value as it stands; a change is announced.
    void set_value(const QString& value);
    QString value() const { return m_value; }

private:
    QString m_value;
};

/// What every pad is: a hidden panel over the window that opens at a tile and edits it.
class Pad {
public:
    Pad(platform::Canvas& canvas, program::Program& program, QWidget& root);
    virtual ~Pad() = default;
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    /// Closes: the target is laid out again for its new text and lets go; nothing is written.
    void hide();

    platform::Canvas& canvas;
    program::Program& program;
    QWidget& root;
    QPointer<PadPanel> panel;
    program::Id target_tile = 0;  // the tile being edited (a stage tile or a template)
    /// Called when the pad closes while it had the keys, with the tile it edited: the keys
    /// go back to that tile on the stage, never to whatever had them before the pad opened.
    std::function<void(program::Id tile)> closed;
    /// The pad survives the stage's click handler once: the press that opened it.
    bool pad_open = false;
    /// A key pressed while the pad is open: true when the pad used it. Escape closes
    /// without writing; each pad adds its own keys, with its buttons' rules.
    virtual bool on_pad_key(int key, const QString& text);

protected:
    /// Opens the panel with its corner at the window position (x, y) as tiles give it (stage
    /// position plus menu-height), moved in just far enough to be whole inside the window.
    void open(double x, double y);
    /// Keys large enough for a finger while the last input was touch, else as made.
    void fit_fingers(bool finger);
    /// Lays the target out again as this pad's edits need.
    virtual void relayout(program::Id tile);
    Command command_of(program::Id tile) const;
    /// Clears what the pad keeps of its target.
    virtual void forget() {}
    /// The pad's name for assistive technology, and what its keys do (vocabulary keys).
    virtual const char* name_key() const = 0;
    virtual const char* help_key() const { return "padHelp"; }

private:
    QPointer<QWidget> m_focus_before;  // where the keys go back to when the pad closes
};

class PadNum : public Pad {
public:
    PadNum(platform::Canvas& canvas, program::Program& program, QWidget& root);

    QPointer<QLabel> entry;
    QPointer<KeyLabel> ok;
    std::vector<KeyLabel*> key;      // the keypad's keys
    std::vector<QLabel*> padvarctl;  // the spacer, four variable slots and "..."
    std::vector<std::string> numpadvlist;
    std::size_t numpadvlist_pos = 0;
    int callp = -1;  // the argument being edited on a call tile, 0 to 2; -1 for an option

    /// Opens the pad for `tile` at (sx, sy): `num` is the value to edit (one or three texts),
    /// `p` the argument index on a call tile (-1 for a tile's own option).
    void show(double sx, double sy, program::Id tile, const program::Option& num, int p = -1);
    /// A click on a key or variable slot with this caption.
    void on_click_keys(const std::string& value);
    /// The "..." key: the next four variables.
    void on_click_keys_sub();
    /// OK: writes the value into the tile and closes.
    void on_click_ok();
    void show_variables();
    bool on_pad_key(int key, const QString& text) override;
    /// The entry as shown.
    const std::string& text() const { return m_entry.text; }
    bool firstinput() const { return m_entry.firstinput; }

protected:
    /// A pad whose operator column holds `operators`, top to bottom.
    PadNum(platform::Canvas& canvas, program::Program& program, QWidget& root,
           const std::vector<std::string>& operators);
    void relayout(program::Id tile) override;
    void forget() override { callp = -1; }
    const char* name_key() const override { return "padNum"; }

private:
    void build(const std::vector<std::string>& operators);
    /// Names every key for assistive technology in the window's language.
    void name_keys();
    void set_entry(program::PadEntry entry);
    void show_page();
    /// Clicks the visible key or variable slot with this caption (blanks aside); false when
    /// the pad has none.
    bool click_caption(const QString& caption);

    program::PadEntry m_entry;
    program::PadEntry m_opened;          // the entry as the pad opened
    std::vector<std::string> m_pressed;  // the keys pressed since: Backspace replays all but the last
};

/// The condition pad of an if tile: comparisons in place of arithmetic, no minus.
class PadNumIf : public PadNum {
public:
    PadNumIf(platform::Canvas& canvas, program::Program& program, QWidget& root);

protected:
    const char* name_key() const override { return "padNumIf"; }
};

class PadColor : public Pad {
public:
    PadColor(platform::Canvas& canvas, program::Program& program, QWidget& root);

    std::vector<KeyLabel*> color;  // black, blue, red, yellow, green, white

    void show(double sx, double sy, program::Id tile);
    void on_click_ok(const std::string& colour);
    bool on_pad_key(int key, const QString& text) override;
    /// The swatch the arrow keys have chosen.
    std::size_t chosen() const { return m_chosen; }

protected:
    const char* name_key() const override { return "padColor"; }
    const char* help_key() const override { return "padListHelp"; }

private:
    void choose(std::size_t index, bool shown);
    std::size_t m_chosen = 0;
};

class PadModule : public Pad {
public:
    PadModule(platform::Canvas& canvas, program::Program& program, QWidget& root);

    QPointer<QLabel> modulenew;
    QPointer<KeyLabel> modok;
    QPointer<QListWidget> mlist;
    std::vector<int> mvalue;  // list row to module number

    /// Opens for a call tile whose body's top-left corner is (x, y) on the stage.
    void show(program::Id tile, double x, double y);
    void pad_module_select();
    void on_click_ok();

    bool on_pad_key(int key, const QString& text) override;

protected:
    void forget() override { mvalue.clear(); }
    const char* name_key() const override { return "padModule"; }
    const char* help_key() const override { return "padListHelp"; }
};

}  // namespace plovix
