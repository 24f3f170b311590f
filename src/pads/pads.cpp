/*
 * Shows the pads on which a tile's number, colour or module is chosen by pointer, keyboard or
 * screen reader. A pad's show sets target_tile and the pad's content, then calls the shared
 * Pad::open, which places the panel and takes the keyboard focus. Keys reach on_pad_key through an
 * event filter on the panel, and a click on a KeyLabel runs its clicked function. OK or a swatch
 * writes the value inside an edit group and calls Pad::hide, which refreshes the tile and gives
 * the focus back; Esc goes to hide without writing a value.
 */
#include "pads/pads.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

#include "common/constants.h"
#include "platform/fonts.h"
#include "platform/x11_colors.h"
#include "program/chains.h"
#include "program/editing.h"
#include "program/history.h"
#include "program/layout.h"
#include "program/spoken.h"

namespace plovix {

namespace {

// A pad's key as a screen reader should know it: a push button with the key's name that
// a press action presses. A key without a name (a blank slot) is left out.
class KeyAccessible : public QAccessibleWidget {
public:
    explicit KeyAccessible(KeyLabel* key) : QAccessibleWidget(key, QAccessible::Button) {}
    // The cast holds because pad_accessible makes this interface for KeyLabel objects only.
    KeyLabel* key() const { return static_cast<KeyLabel*>(widget()); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? key()->accessibleName() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // name_keys gives an empty variable slot an empty name, so the slot is left out until a
        // page puts a variable into it.
        if (key()->accessibleName().isEmpty()) s.invisible = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && key()->clicked) {
            // Runs a copy, as mousePressEvent does, because replacing clicked would destroy the
            // function while it runs.
            auto handler = key()->clicked;
            handler();
        }
    }
};

// A pad as a screen reader should know it: a dialog whose value is what is being entered.
class PadAccessible : public QAccessibleWidget {
public:
    explicit PadAccessible(PadPanel* panel) : QAccessibleWidget(panel, QAccessible::Dialog) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<PadPanel*>(widget())->value();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* pad_accessible(const QString&, QObject* object) {
    if (auto* key = dynamic_cast<KeyLabel*>(object)) return new KeyAccessible(key);
    if (auto* panel = dynamic_cast<PadPanel*>(object)) return new PadAccessible(panel);
    // A null result leaves the object to Qt's other factories, so other widgets keep their usual
    // interfaces.
    return nullptr;
}

void install_accessibility() {
    // The initialiser of the static runs on the first call only, so every KeyLabel and PadPanel
    // constructor can call this.
    static const bool installed = [] {
        QAccessible::installFactory(pad_accessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

KeyLabel::KeyLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    install_accessibility();
    // The text only now: setting it tells assistive technology, which would otherwise meet
    // a plain label here, half made, and keep that for good.
    setText(text);
}

PadPanel::PadPanel(QWidget* parent) : QFrame(parent) {
    install_accessibility();
}

void PadPanel::set_value(const QString& value) {
    if (value == m_value) return;
    m_value = value;
    // The value is stored even while the panel is hidden; just the announcement is left out.
    // PadNum::show sets the entry before open, so on a closed pad the starting value is not
    // reported as a change.
    if (!isVisible() || !QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void KeyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clicked) {
        auto handler = clicked;  // the handler may replace itself
        handler();
    }
    // Presses of the other buttons are accepted too, so that they do not pass through the key to
    // the panel beneath it.
    event->accept();
}

namespace {

// The colour pad's swatches, left to right and top to bottom.
const std::string kColours[6] = {"black", "blue", "red", "yellow", "green", "white"};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void style(QLabel& label, const char* background, const char* foreground, const Font& font, int chars,
           QFrame::Shadow shadow = QFrame::Raised) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, platform::parse_color(background));
    palette.setColor(QPalette::WindowText, platform::parse_color(foreground));
    label.setPalette(palette);
    // A QLabel paints no background of its own by default; without this the Window colour set
    // above would not show.
    label.setAutoFillBackground(true);
    label.setFont(platform::to_qfont(font));
    label.setFrameStyle(QFrame::Panel | shadow);
    label.setLineWidth(1);
    label.setAlignment(Qt::AlignCenter);
    // Measured in the font set above: chars of 4 gives the width of "0000" plus 6 pixels. The keys
    // of a column thus line up whatever their captions are.
    label.setMinimumWidth(QFontMetrics(label.font()).horizontalAdvance(QString(chars, QLatin1Char('0'))) + 6);
}

// Hands the keys pressed on a pad's widgets to the pad.
class PadKeys : public QObject {
public:
    // The panel owns this filter, but the filter refers to the pad, so the pad has to exist for as
    // long as keys can reach the panel.
    PadKeys(Pad& pad, QObject* parent) : QObject(parent), m_pad(pad) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // True stops the key here; false lets it go on to the widget and from there to the window.
        return m_pad.on_pad_key(key->key(), key->text());
    }

private:
    Pad& m_pad;
};

PadPanel* make_panel(QWidget& root) {
    auto* frame = new PadPanel(&root);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the grooved frame
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

}  // namespace

// ---- What every pad is -------------------------------------------------------------------

Pad::Pad(platform::Canvas& c, program::Program& p, QWidget& window)
    : canvas(c), program(p), root(window), panel(make_panel(window)) {
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->installEventFilter(new PadKeys(*this, panel));
}

bool Pad::on_pad_key(int key, const QString&) {
    // The base knows Esc only. The pads handle their own keys first and pass the rest on to this
    // method.
    if (key != Qt::Key_Escape) return false;
    hide();
    return true;
}

void Pad::open(double x, double y) {
    // The stage lies menu-height pixels below the toolbar's top edge; positions given from
    // there are found on the stage and mapped into the window, whatever lies above it.
    const int menu = vocab::CFG.num("menu-height");
    const double zoom = canvas.zoom();
    // x and y are unzoomed, the widget's pixels are zoomed. With a menu height of 30 and a zoom of
    // 1.5, the position (100, 80) becomes (150, 75) on the stage, and mapTo then turns that into
    // window coordinates.
    QPoint at = canvas.widget()->mapTo(
        &root, QPoint(static_cast<int>(x * zoom), static_cast<int>((y - menu) * zoom)));
    pad_open = true;
    // The keys get their sizes before adjustSize, and the panel its size before it is moved,
    // because the limits below are worked out from its final width and height.
    fit_fingers(canvas.touch_input());
    panel->adjustSize();
    // A pad opened near the window's right or bottom edge moves in just far enough for a
    // child to reach every key; one that fits stays where its tile put it.
    const QRect area = root.rect();
    // QRect::right is the last pixel inside, hence the + 1. In a window 800 wide, a panel of 200
    // asked for at 700 moves to 799 + 1 - 200 = 600. If the panel is wider than the window the
    // limit is negative, and the outer max keeps the left edge in view.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - panel->width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - panel->height())));
    panel->move(at);
    // Looked up at every opening, so the name and the help text follow a change of language.
    panel->setAccessibleName(q(vocab::MSG(name_key())));
    panel->setAccessibleDescription(q(vocab::MSG(help_key())));
    panel->show();
    panel->raise();
    // The keys go to the pad while it is open, and back where they were when it closes.
    if (!m_focus_before) m_focus_before = QApplication::focusWidget();
    // The earlier focus is noted before this line takes it, and only when none is noted yet; a pad
    // shown again while open would otherwise note its own panel as the place to return to.
    panel->setFocus(Qt::PopupFocusReason);
}

void Pad::fit_fingers(bool finger) {
    // A key a finger can hit: 9 mm, 34 pixels at 96 dpi at 100 %. Keys that size already, and
    // every key for the pointer, keep their own.
    constexpr int kFingerKey = 34;
    for (QLabel* key : panel->findChildren<QLabel*>()) {
        // The first call keeps the size that style gave; later calls must not overwrite it with a
        // finger's size. A minimum of 50 by 20 becomes 50 by 34 for a finger and goes back to 50
        // by 20 for the pointer.
        if (!key->property("pointer_size").isValid()) key->setProperty("pointer_size", key->minimumSize());
        const QSize pointer = key->property("pointer_size").toSize();
        key->setMinimumSize(finger ? pointer.expandedTo(QSize(kFingerKey, kFingerKey)) : pointer);
    }
}

Command Pad::command_of(program::Id tile) const {
    const program::Tile* t = program.tile(tile);
    return t ? t->command : Command::unknown;
}

void Pad::relayout(program::Id tile) {
    program::refresh_tile_fixedloc(program, tile);
}

void Pad::hide() {
    // The target is laid out again for its new text and its variable displays follow.
    if (program.tile(target_tile)) {
        // Done while target_tile still names the tile, as it is set to 0 further down. relayout is
        // virtual, so the number pad refreshes the whole structure here.
        relayout(target_tile);
        program::refresh_varid(program, target_tile);
    }
    pad_open = false;
    forget();
    // Kept aside for closed, which runs after target_tile has been reset and so may find the pad
    // ready for another tile.
    const program::Id edited = target_tile;
    target_tile = 0;
    // Asked before the panel hides, because Qt takes the focus from a hidden widget. If the user
    // has already moved the keys elsewhere, they stay there.
    const bool had_keys = panel && panel->isAncestorOf(QApplication::focusWidget());
    if (panel) panel->hide();
    if (had_keys) {
        // A closed handler decides alone where the keys go; the earlier widget gets them only when
        // there is no handler.
        if (closed) {
            closed(edited);
        } else if (m_focus_before) {
            m_focus_before->setFocus(Qt::PopupFocusReason);
        }
    }
    // Emptied so that the next opening notes the focus afresh.
    m_focus_before = nullptr;
}

// ---- The number pad ----------------------------------------------------------------------

PadNum::PadNum(platform::Canvas& c, program::Program& p, QWidget& window)
    : PadNum(c, p, window, {"÷", "×", "-", "+"}) {}

// The operators fill the last column from top to bottom, one for each of the four rows, so build
// needs at least four of them; an empty string makes a blank key.
PadNum::PadNum(platform::Canvas& c, program::Program& p, QWidget& window,
               const std::vector<std::string>& operators)
    : Pad(c, p, window) {
    build(operators);
}

// The blank fourth key gets an empty name in name_keys, which keeps it from screen readers.
PadNumIf::PadNumIf(platform::Canvas& c, program::Program& p, QWidget& window)
    : PadNum(c, p, window, {"<", ">", "=", ""}) {}

void PadNum::relayout(program::Id tile) {
    program::refresh_all(program, tile);  // the whole structure follows the value's width
}

void PadNum::build(const std::vector<std::string>& ops) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    const Font font = vocab::CFG.font("numfont");

    entry = new QLabel(QStringLiteral("0"), panel);
    style(*entry, "white", "black", font, 4, QFrame::Sunken);
    grid->addWidget(entry, 0, 0, 1, 2);
    ok = new KeyLabel(QStringLiteral("OK"), panel);
    style(*ok, "red", "white", font, 4);
    ok->clicked = [this] { on_click_ok(); };
    grid->addWidget(ok, 0, 2, 1, 2);

    // A key's text is also the value it sends, so the clear key sends " C " with its blanks.
    // click_caption and name_keys compare trimmed text for that reason.
    const char* rows[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {" C ", "0", nullptr}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            std::string value = col == 3         ? ops[static_cast<std::size_t>(row)]
                                : rows[row][col] ? rows[row][col]
                                                 : "";
            if (row == 3 && col == 2) continue;  // the zero key spans two columns
            auto* k = new KeyLabel(q(value), panel);
            const bool strong = col == 3 || value == " C ";
            style(*k, strong ? "orange2" : "LightCyan2", strong ? "white" : "black", font, 4);
            k->clicked = [this, k] { on_click_keys(k->text().toStdString()); };
            // Grid row 0 holds the entry and OK, so the keys start one row lower. The zero, at row
            // 3 and column 1, covers column 2 as well.
            grid->addWidget(k, row + 1, col, 1, row == 3 && col == 1 ? 2 : 1);
            key.push_back(k);
        }
    }
    // The variable column, shown only when there are variables to offer.
    auto* spacer = new QLabel(panel);
    style(*spacer, "white", "white", font, 1, QFrame::Plain);
    spacer->setFrameStyle(QFrame::NoFrame);
    grid->addWidget(spacer, 0, 6, 5, 1);
    // The spacer is padvarctl[0], the four variable slots are 1 to 4 and "..." is 5. show_page and
    // name_keys count on these places.
    padvarctl.push_back(spacer);
    for (int i = 0; i < 5; ++i) {
        auto* slot = new KeyLabel(i == 4 ? QStringLiteral("...") : QString(), panel);
        style(*slot, "LightCyan2", "#9437FF", font, 2);
        if (i == 4) {
            slot->clicked = [this] { on_click_keys("..."); };
        } else {
            // The text is read at the press and not captured now, because show_page puts other
            // variables into the same slot.
            slot->clicked = [this, slot] { on_click_keys(slot->text().toStdString()); };
        }
        grid->addWidget(slot, i, 7);
        padvarctl.push_back(slot);
    }
}

// Keeps three things in step: the entry that press_key works on, the label on the pad and the
// value that assistive technology reads. Changes to the entry go through here for that reason.
void PadNum::set_entry(program::PadEntry value) {
    m_entry = std::move(value);
    entry->setText(q(m_entry.text));
    panel->set_value(q(m_entry.text));
}

bool PadNum::click_caption(const QString& caption) {
    // The fixed keys come before the variable slots, so a typed C clears even if a variable has
    // that name.
    std::vector<KeyLabel*> all = key;
    for (QLabel* slot : padvarctl)
        if (auto* k = dynamic_cast<KeyLabel*>(slot)) all.push_back(k);
    for (KeyLabel* k : all) {
        // A hidden slot can still hold a name from an earlier opening; skipping it keeps that name
        // from being typed into this tile.
        if (k->isHidden() || k->text().trimmed() != caption || caption.isEmpty() || !k->clicked) continue;
        auto handler = k->clicked;
        handler();
        return true;
    }
    return false;
}

bool PadNum::on_pad_key(int key_code, const QString& text) {
    switch (key_code) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            on_click_ok();
            return true;
        case Qt::Key_Backspace: {
            // The entry as the keys pressed since the pad opened, all but the last, make it.
            if (m_pressed.empty()) return true;
            m_pressed.pop_back();
            // on_click_keys records each value again, so the list is emptied before the replay.
            // After 1, 2 and 5, Backspace returns to m_opened and presses 1 and 2; the entry's
            // internal state is rebuilt along with its text.
            const std::vector<std::string> again = std::move(m_pressed);
            m_pressed.clear();
            set_entry(m_opened);
            for (const std::string& value : again)
                on_click_keys(value);
            return true;
        }
        default:
            break;
    }
    // Typed characters name the pad's own keys: * is ×, / is ÷, c clears.
    QString caption = text.trimmed();
    if (caption == QStringLiteral("*")) caption = QStringLiteral("×");
    if (caption == QStringLiteral("/")) caption = QStringLiteral("÷");
    if (caption == QStringLiteral("c")) caption = QStringLiteral("C");
    // Variable slots are matched by exact text, so a typed "a" presses the slot that shows "A".
    if (caption.size() == 1 && caption[0].isLetter() && caption != QStringLiteral("C"))
        caption = caption.toUpper();
    if (!caption.isEmpty() && click_caption(caption)) return true;
    // A character that names no key is still used up, so that typing on the pad sets off nothing
    // behind it. A key without text, such as an arrow, is passed on.
    return Pad::on_pad_key(key_code, text) || !caption.isEmpty();
}

void PadNum::show(double sx, double sy, program::Id tile, const program::Option& num, int p) {
    const std::string text = program::joined(num);
    // An empty option opens as 0, so the entry is never blank at the start.
    set_entry({text.empty() ? "0" : text, false});
    // The starting point to which Backspace returns before it replays the keys.
    m_opened = m_entry;
    m_pressed.clear();
    target_tile = tile;
    // Zero or above is the number of the argument to write; below zero, OK writes the tile's
    // option instead.
    callp = p;
    // Needs target_tile, whose variables it looks up, and comes before open, which sizes the panel
    // with or without the variable column.
    show_variables();
    open(sx, sy);
}

void PadNum::show_variables() {
    auto column = [this](bool shown) {
        for (QLabel* label : padvarctl)
            label->setVisible(shown);
    };
    if (!program.flags.parashow || !program.tile(target_tile)) {
        column(false);
        // show_page, which otherwise names the keys, is not reached on this path.
        name_keys();
        return;
    }
    numpadvlist = program::find_var_module(program, target_tile).value_or(std::vector<std::string>{});
    std::vector<std::string> loops = program::find_var(program, target_tile);
    numpadvlist.insert(numpadvlist.end(), loops.rbegin(), loops.rend());  // outermost first
    numpadvlist_pos = 0;
    column(!numpadvlist.empty());
    show_page();
}

void PadNum::show_page() {
    for (std::size_t i = 0; i < 4; ++i) {
        // Four names a page: with 6 variables the second page starts at 4, shows the last two and
        // leaves two slots blank.
        const std::size_t at = numpadvlist_pos + i;
        padvarctl[i + 1]->setText(at < numpadvlist.size() ? q(numpadvlist[at]) : QString());
    }
    name_keys();
}

void PadNum::name_keys() {
    // Each key by what it does, in the window's language: a screen reader says "times", not
    // a character it may not know.
    static const std::pair<const char*, const char*> words[] = {
        {"C", "keyClear"}, {"÷", "keyDivide"}, {"×", "keyTimes"},   {"-", "keyMinus"},
        {"+", "keyPlus"},  {"<", "keyLess"},   {">", "keyGreater"}, {"=", "keyEquals"},
    };
    // Runs at every show and every page, so the names follow both the language and the variables
    // now in the slots.
    for (KeyLabel* k : key) {
        const std::string caption = k->text().trimmed().toStdString();
        QString name = q(caption);
        for (const auto& [shown, word] : words)
            if (caption == shown) name = q(vocab::MSG(word));
        k->setAccessibleName(name);
    }
    ok->setText(q(vocab::MSG("keyOk")));
    ok->setAccessibleName(ok->text());
    entry->setAccessibleName(q(vocab::MSG("padValue")));
    for (std::size_t i = 1; i < padvarctl.size(); ++i) {
        const QString caption = padvarctl[i]->text();
        padvarctl[i]->setAccessibleName(
            caption == QStringLiteral("...") ? q(vocab::MSG("keyMore"))
            : caption.isEmpty()              ? QString()
                                : q(program::fill(vocab::MSG("keyVariable"), {caption.toStdString()})));
    }
}

void PadNum::on_click_keys_sub() {
    // Goes on by four, or back to the first page after the last. With 6 names the position goes 0,
    // 4, 0; with 4 names it stays at 0, since 4 is not greater than 4.
    numpadvlist_pos = numpadvlist.size() > numpadvlist_pos + 4 ? numpadvlist_pos + 4 : 0;
    show_page();
}

void PadNum::on_click_keys(const std::string& value) {
    if (value == "...") {
        // Turning the page is not recorded as a pressed key, so Backspace takes back a value and
        // not a page.
        on_click_keys_sub();
        return;
    }
    m_pressed.push_back(value);
    set_entry(program::press_key(m_entry, value));
}

void PadNum::on_click_ok() {
    auto [value, shown] = program::pad_value(m_entry.text);
    // Lives to the end of the method, so the write and the refreshes made by hide both fall within
    // it. command_of has to run before hide, which resets target_tile.
    const program::EditGroup step(program, "stepChange", command_of(target_tile));
    if (program.tile(target_tile)) {
        if (callp >= 0) {
            program::write_argument(program, target_tile, callp, std::move(value));
        } else {
            program::write_option(program, target_tile, std::move(value));
        }
    }
    // Called even when the tile is gone, so that OK closes the pad in every case.
    hide();
}

// ---- The colour pad ----------------------------------------------------------------------

PadColor::PadColor(platform::Canvas& c, program::Program& p, QWidget& window) : Pad(c, p, window) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    const int width = vocab::CFG.num("padcolor_w");
    for (int i = 0; i < 6; ++i) {
        const std::string colour = kColours[static_cast<std::size_t>(i)];
        auto* swatch = new KeyLabel(QString(), panel);
        // Text and background share the colour, since a swatch has no caption; its name for screen
        // readers is set in show.
        style(*swatch, colour.c_str(), colour.c_str(), Font{"TkDefaultFont", 10}, width);
        swatch->setMinimumHeight(2 * QFontMetrics(swatch->font()).height());
        swatch->clicked = [this, colour] { on_click_ok(colour); };
        // Three swatches a row, from grid row 1: green, at index 4, lands in row 2, column 1.
        grid->addWidget(swatch, 1 + i / 3, i % 3);
        // color and kColours share their index; show, choose and the Enter key rely on it.
        color.push_back(swatch);
    }
}

void PadColor::show(double sx, double sy, program::Id tile) {
    for (std::size_t i = 0; i < color.size(); ++i)
        color[i]->setAccessibleName(q(vocab::MSG("colour_" + kColours[i])));
    target_tile = tile;
    // Black is chosen but not marked, so Enter pressed at once takes black. open comes afterwards
    // and replaces the description set by choose with the pad's help text.
    choose(0, false);
    open(sx, sy + 20);
}

void PadColor::choose(std::size_t index, bool shown) {
    // Once the arrows are used, the chosen swatch stands out by a thick sunken frame,
    // whatever its colour.
    m_chosen = index;
    for (std::size_t i = 0; i < color.size(); ++i) {
        const bool marked = shown && i == index;
        color[i]->setFrameStyle(QFrame::Panel | (marked ? QFrame::Sunken : QFrame::Raised));
        color[i]->setLineWidth(marked ? 4 : 1);
    }
    // The panel holds the focus, not the swatch, so the colour reached by the arrows is told
    // through the panel's description.
    if (index < color.size()) panel->setAccessibleDescription(q(vocab::MSG("colour_" + kColours[index])));
}

bool PadColor::on_pad_key(int key, const QString& text) {
    const int columns = 3;
    // Signed, because a step up or left can go below 0 before it is clamped.
    int at = static_cast<int>(m_chosen);
    switch (key) {
        case Qt::Key_Left:
            at -= 1;
            break;
        case Qt::Key_Right:
            at += 1;
            break;
        case Qt::Key_Up:
            at -= columns;
            break;
        case Qt::Key_Down:
            at += columns;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            on_click_ok(kColours[m_chosen]);
            return true;
        default:
            return Pad::on_pad_key(key, text);
    }
    // Steps run through the swatches in one line and stop at the ends. Left from yellow (3) gives
    // red (2), Down from blue (1) gives green (4), and Down from green reaches 7, which is clamped
    // to white (5).
    choose(static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(color.size()) - 1)), true);
    return true;
}

void PadColor::on_click_ok(const std::string& colour) {
    const program::EditGroup step(program, "stepChange", command_of(target_tile));
    program::write_colour(program, target_tile, colour);
    hide();
}

// ---- The module pad ----------------------------------------------------------------------

PadModule::PadModule(platform::Canvas& c, program::Program& p, QWidget& window) : Pad(c, p, window) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    modulenew = new QLabel(QStringLiteral("999"), panel);
    style(*modulenew, "white", "black", vocab::CFG.font("modulefont"), 5, QFrame::Sunken);
    modulenew->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(modulenew, 0, 0, 1, 4);
    modok = new KeyLabel(QStringLiteral("OK"), panel);
    style(*modok, "red", "white", vocab::CFG.font("numfont"), 4);
    modok->clicked = [this] { on_click_ok(); };
    grid->addWidget(modok, 0, 4, 1, 2);
    mlist = new QListWidget(panel);
    mlist->setFont(platform::to_qfont(vocab::CFG.font("modulefont")));
    const QFontMetrics metrics(mlist->font());
    mlist->setFixedSize(metrics.horizontalAdvance(QString(15, QLatin1Char('0'))) + 24,
                        3 * metrics.height() + 8);
    mlist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mlist->setFocusPolicy(Qt::NoFocus);  // the pad takes the keys and moves the list
    grid->addWidget(mlist, 1, 0, 1, 6);
    // Clicks and arrow keys both change the selection, so this one connection keeps the caption in
    // step with either.
    QObject::connect(mlist, &QListWidget::itemSelectionChanged, [this] { pad_module_select(); });
}

void PadModule::show(program::Id tile, double x, double y) {
    const program::Tile* t = program.tile(tile);
    // Without its tile the pad stays closed, and an earlier target is left as it was.
    if (!t) return;
    const std::string word = vocab::NAME("module").first;
    modulenew->setText(q(word + std::to_string(t->module_number())));
    modok->setText(q(vocab::MSG("keyOk")));
    modok->setAccessibleName(modok->text());
    target_tile = tile;
    // mvalue[row] is the module number behind that row of mlist, so both are emptied and filled
    // together. Modules 1 and 4 give rows 0 and 1: a row is not a module number.
    mvalue.clear();
    mlist->clear();
    for (const auto& [number, module] : program.modules) {
        mlist->addItem(q(word + std::to_string(number)));
        mvalue.push_back(number);
    }
    mlist->clearSelection();
    // open takes y from the toolbar's top and subtracts the menu height, while y here is counted
    // from the stage; adding the height makes up for that.
    open(x + 10, y + vocab::CFG.num("menu-height"));
}

bool PadModule::on_pad_key(int key, const QString& text) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The arrows choose a row as a click on it does.
            if (mlist->count() == 0) return true;
            // With nothing selected, Down starts from -1 and reaches row 0, and Up starts from the
            // count and reaches the last row. With 3 modules that is row 2. At either end the
            // clamp keeps the row.
            const int from = mlist->selectedItems().isEmpty() ? (key == Qt::Key_Down ? -1 : mlist->count())
                                                              : mlist->currentRow();
            const int row = std::clamp(from + (key == Qt::Key_Down ? 1 : -1), 0, mlist->count() - 1);
            mlist->setCurrentRow(row);
            // pad_module_select and on_click_ok look at the selected items, so being the current
            // row is not enough.
            mlist->item(row)->setSelected(true);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            on_click_ok();
            return true;
        default:
            return Pad::on_pad_key(key, text);
    }
}

void PadModule::pad_module_select() {
    const int row = mlist->currentRow();
    // With no row selected, as after show has cleared the list, the caption keeps the text it has.
    if (row < 0 || static_cast<std::size_t>(row) >= mvalue.size() || mlist->selectedItems().isEmpty()) return;
    modulenew->setText(
        q(vocab::NAME("module").first + std::to_string(mvalue[static_cast<std::size_t>(row)])));
}

void PadModule::on_click_ok() {
    // The current row counts only together with a selection, as it can remain when nothing is
    // selected. Without a choice, 0 is passed to write_module.
    const int row = mlist->selectedItems().isEmpty() ? -1 : mlist->currentRow();
    const int number =
        row >= 0 && static_cast<std::size_t>(row) < mvalue.size() ? mvalue[static_cast<std::size_t>(row)] : 0;
    const program::EditGroup step(program, "stepChange", command_of(target_tile));
    program::write_module(program, target_tile, number);
    hide();
}

}  // namespace plovix
