#pragma once

// The pop-up pads that edit tile options; there is no keyboard entry. The number pad
// builds a value of one operand, or two joined by an operator, from key clicks; the
// condition pad does the same with comparisons; the colour pad picks one of six colours and
// the module pad the module a call tile calls. Each is a panel of the main window that opens
// at the clicked tile, writes its choice back on OK and closes without writing when the
// stage is clicked elsewhere.

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "tiles/tile.h"

class QListWidget;

namespace plovix {

class MainWindow;
class Workspace;

/// A label that reacts to a click, as the pads' keys do.
class KeyLabel : public QLabel {
public:
    explicit KeyLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

/// Where a pad goes: a window position (x, y) as the tiles give it counts from the toolbar's
/// top edge (stage position plus menu-height); this turns it into the main window's own
/// coordinates, so that the pad lands where the tile meant whatever lies above the stage.
QPoint pad_position(Workspace& canvas, MainWindow& root, double x, double y);

class PadNum {
public:
    PadNum(Workspace& canvas, MainWindow& root);
    virtual ~PadNum() = default;

    Workspace& canvas;
    MainWindow& root;
    QPointer<QFrame> numpad;
    QPointer<QLabel> entry;
    QPointer<KeyLabel> ok;
    std::vector<KeyLabel*> key;      // the keypad's keys
    std::vector<QLabel*> padvarctl;  // the spacer, four variable slots and "..."
    std::vector<std::string> numpadvlist;
    std::size_t numpadvlist_pos = 0;
    bool firstinput = false;
    Tile* target_tile = nullptr;
    platform::ItemId target_tile_tx = 0;
    int callp = 0;
    bool pad_open = false;

    /// Opens the pad for `tile` at the window position (sx, sy): `num` is the value to
    /// edit (one or three texts), `option_id` the text item that shows it, `p` the argument
    /// index of a call tile.
    void show(double sx, double sy, Tile* tile, const Option& num, platform::ItemId option_id, int p = 0);
    /// A click on a key or variable slot with this caption.
    void on_click_keys(const std::string& value);
    /// The "..." key: the next four variables.
    void on_click_keys_sub();
    /// OK: writes the value into the tile and closes.
    void on_click_ok();
    /// Closes: the target is laid out again for its text; nothing is written.
    void hide();
    void show_variables();
    /// The entry as shown.
    std::string text() const { return m_entry; }

protected:
    /// A pad whose operator column holds `operators`, top to bottom.
    PadNum(Workspace& canvas, MainWindow& root, const std::vector<std::string>& operators);
    void build(const std::vector<std::string>& operators);

private:
    void set_entry(std::string text);
    void show_page();

    std::string m_entry;
};

/// The condition pad of an if tile: comparisons in place of arithmetic, no minus.
class PadNumIf : public PadNum {
public:
    PadNumIf(Workspace& canvas, MainWindow& root);
};

class PadColor {
public:
    PadColor(Workspace& canvas, MainWindow& root);

    Workspace& canvas;
    MainWindow& root;
    QPointer<QFrame> colorpad;
    std::vector<KeyLabel*> color;  // black, blue, red, yellow, green, white
    Tile* target_tile = nullptr;
    platform::ItemId target_tile_tx = 0;
    bool pad_open = false;

    void show(double sx, double sy, Tile* tile, const Option& option, platform::ItemId option_id);
    void on_click_ok(const std::string& colour);
    void hide();
};

class PadModule {
public:
    PadModule(Workspace& canvas, MainWindow& root);

    Workspace& canvas;
    MainWindow& root;
    QPointer<QFrame> modulepad;
    QPointer<QLabel> modulenew;
    QPointer<KeyLabel> modok;
    QPointer<QListWidget> mlist;
    std::vector<int> mvalue;  // list row to module number
    Tile* target_tile = nullptr;
    platform::ItemId target_tile_tx = 0;
    bool pad_open = false;

    void show(Tile* tile);
    void pad_module_select();
    void on_click_ok();
    void hide();
};

}  // namespace plovix
