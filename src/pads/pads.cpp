#include "pads/pads.h"

#include <QGridLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>

#include "common/constants.h"
#include "common/utils.h"
#include "platform/canvas_items.h"
#include "platform/x11_colors.h"
#include "stage/main_window.h"
#include "stage/workspace.h"
#include "tiles/module_tiles.h"

namespace plovix {

using platform::Opt;

void KeyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clicked) {
        auto handler = clicked;  // the handler may replace itself
        handler();
    }
    event->accept();
}

QPoint pad_position(Workspace& canvas, MainWindow& root, double x, double y) {
    // The stage lies menu-height pixels below the toolbar's top edge; positions given from
    // there are found on the stage and mapped into the window, whatever lies above it.
    const int menu = vocab::CFG.num("menu-height");
    return canvas.widget()->mapTo(&root, QPoint(static_cast<int>(x), static_cast<int>(y) - menu));
}

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void style(QLabel& label, const char* background, const char* foreground, const Font& font, int chars,
           QFrame::Shadow shadow = QFrame::Raised) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, platform::parse_color(background));
    palette.setColor(QPalette::WindowText, platform::parse_color(foreground));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setFont(platform::to_qfont(font));
    label.setFrameStyle(QFrame::Panel | shadow);
    label.setLineWidth(1);
    label.setAlignment(Qt::AlignCenter);
    label.setMinimumWidth(QFontMetrics(label.font()).horizontalAdvance(QString(chars, QLatin1Char('0'))) + 6);
}

QFrame* panel(MainWindow& root) {
    auto* frame = new QFrame(&root);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the grooved frame
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

void place(QFrame& frame, QPoint at) {
    frame.adjustSize();
    // A pad opened near the window's right or bottom edge moves in just far enough for a
    // child to reach every key; one that fits stays where its tile put it.
    const QRect area = frame.parentWidget()->rect();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    frame.move(at);
    frame.show();
    frame.raise();
}

enum class Relayout { structure, tile };

// What every pad does as it closes: the target is laid out again for its new text (its whole
// structure, or where it stands), its variable displays follow, and the pad lets go of it.
void release_target(Tile*& target, platform::ItemId& text, bool& pad_open, QFrame* panel, Relayout relayout) {
    if (target && !target->deleted) {
        if (relayout == Relayout::structure) {
            target->refresh_all();
        } else {
            target->refresh_tile_fixedloc();
        }
        target->refresh_varid();
    }
    target = nullptr;
    text = 0;
    pad_open = false;
    if (panel) panel->hide();
}

bool is_letter(QChar c) {
    return c.isLetter();
}
bool is_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Keeps the last three digits of an operand, and its sign.
QString trimmed_operand(const QString& operand) {
    const bool negative = operand.startsWith(QLatin1Char('-'));
    QString digits = negative ? operand.mid(1) : operand;
    if (digits.size() > 3) digits = digits.right(3);
    return negative ? QLatin1Char('-') + digits : digits;
}

}  // namespace

// ---- The number pad ----------------------------------------------------------------------

PadNum::PadNum(Workspace& workspace, MainWindow& window) : PadNum(workspace, window, {"÷", "×", "-", "+"}) {}

PadNum::PadNum(Workspace& workspace, MainWindow& window, const std::vector<std::string>& operators)
    : canvas(workspace), root(window) {
    build(operators);
}

PadNumIf::PadNumIf(Workspace& workspace, MainWindow& window)
    : PadNum(workspace, window, {"<", ">", "=", ""}) {}

void PadNum::build(const std::vector<std::string>& ops) {
    numpad = panel(root);
    auto* grid = new QGridLayout(numpad);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    const Font font = vocab::CFG.font("numfont");

    entry = new QLabel(QStringLiteral("0"), numpad);
    style(*entry, "white", "black", font, 4, QFrame::Sunken);
    grid->addWidget(entry, 0, 0, 1, 2);
    ok = new KeyLabel(QStringLiteral("OK"), numpad);
    style(*ok, "red", "white", font, 4);
    ok->clicked = [this] { on_click_ok(); };
    grid->addWidget(ok, 0, 2, 1, 2);

    const char* rows[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {" C ", "0", nullptr}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            std::string value = col == 3         ? ops[static_cast<std::size_t>(row)]
                                : rows[row][col] ? rows[row][col]
                                                 : "";
            if (row == 3 && col == 2) continue;  // the zero key spans two columns
            auto* k = new KeyLabel(q(value), numpad);
            const bool strong = col == 3 || value == " C ";
            style(*k, strong ? "orange2" : "LightCyan2", strong ? "white" : "black", font, 4);
            k->clicked = [this, k] { on_click_keys(k->text().toStdString()); };
            grid->addWidget(k, row + 1, col, 1, row == 3 && col == 1 ? 2 : 1);
            key.push_back(k);
        }
    }
    // The variable column, shown only when there are variables to offer.
    auto* spacer = new QLabel(numpad);
    style(*spacer, "white", "white", font, 1, QFrame::Plain);
    spacer->setFrameStyle(QFrame::NoFrame);
    grid->addWidget(spacer, 0, 6, 5, 1);
    padvarctl.push_back(spacer);
    for (int i = 0; i < 5; ++i) {
        auto* slot = new KeyLabel(i == 4 ? QStringLiteral("...") : QString(), numpad);
        style(*slot, "LightCyan2", "#9437FF", font, 2);
        if (i == 4) {
            slot->clicked = [this] { on_click_keys("..."); };
        } else {
            slot->clicked = [this, slot] { on_click_keys(slot->text().toStdString()); };
        }
        grid->addWidget(slot, i, 7);
        padvarctl.push_back(slot);
    }
}

void PadNum::set_entry(std::string text) {
    m_entry = std::move(text);
    entry->setText(q(m_entry));
}

void PadNum::show(double sx, double sy, Tile* tile, const Option& num, platform::ItemId option_id, int p) {
    const std::string text = joined(num);
    set_entry(text.empty() ? "0" : text);
    target_tile = tile;
    target_tile_tx = option_id;
    callp = p;
    firstinput = false;
    show_variables();
    pad_open = true;
    place(*numpad, pad_position(canvas, root, sx, sy));
}

void PadNum::show_variables() {
    auto column = [this](bool shown) {
        for (QLabel* label : padvarctl)
            label->setVisible(shown);
    };
    if (!canvas.parashow || !target_tile) {
        column(false);
        return;
    }
    numpadvlist = target_tile->find_var_module().value_or(std::vector<std::string>{});
    std::vector<std::string> loops = target_tile->find_var();
    numpadvlist.insert(numpadvlist.end(), loops.rbegin(), loops.rend());  // outermost first
    numpadvlist_pos = 0;
    column(!numpadvlist.empty());
    show_page();
}

void PadNum::show_page() {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = numpadvlist_pos + i;
        padvarctl[i + 1]->setText(at < numpadvlist.size() ? q(numpadvlist[at]) : QString());
    }
}

void PadNum::on_click_keys_sub() {
    numpadvlist_pos = numpadvlist.size() > numpadvlist_pos + 4 ? numpadvlist_pos + 4 : 0;
    show_page();
}

void PadNum::on_click_keys(const std::string& value) {
    if (value == "...") {
        on_click_keys_sub();
        return;
    }
    if (value.empty()) return;
    const Split parts = splitnum(m_entry);
    const bool has_right = !parts.right.empty();
    QString e = q(m_entry);
    const QChar last = e.isEmpty() ? QChar() : e.back();
    const QString pressed = q(value);
    static const QString operators = QStringLiteral("-+×÷<>=");
    const bool is_operator =
        value == "+" || value == "÷" || value == "×" || value == "<" || value == ">" || value == "=";

    if (value == " C ") {
        if (has_right) {
            e = q(parts.left + parts.op);
        } else if (!parts.op.empty()) {
            e = q(parts.left);
        } else {
            e = QStringLiteral("0");
            firstinput = false;
        }
    } else if (is_operator) {
        if (!firstinput) return;
        if (e == QStringLiteral("-")) return;  // an entry never begins with an operator
        if (operators.contains(last)) {
            const bool signed_right = last == QLatin1Char('-') && e.size() >= 2 &&
                                      (e[e.size() - 2] == QChar(0x00D7) || e[e.size() - 2] == QChar(0x00F7));
            e.chop(signed_right ? 2 : 1);
            e += pressed;
        } else if ((is_letter(last) || is_digit(last)) && !has_right) {
            e += pressed;
        } else {
            return;
        }
    } else if (value == "-") {
        if (!firstinput) {
            e = pressed;
            firstinput = true;
        } else if (last == QLatin1Char('-')) {
            return;
        } else if (last == QChar(0x00D7) || last == QChar(0x00F7)) {
            e += pressed;
        } else if ((is_letter(last) || is_digit(last)) && !has_right) {
            e += pressed;
        } else {
            return;
        }
    } else if (value.size() == 1 && is_digit(QLatin1Char(value[0]))) {
        if (!firstinput) {
            e = pressed;
            firstinput = true;
        } else if (is_letter(last)) {
            return;
        } else {
            e += pressed;
            // An operand holds at most three digits: the oldest one goes.
            const Split now = splitnum(e.toStdString());
            if (!now.right.empty()) {
                e = q(now.left + now.op) + trimmed_operand(q(now.right));
            } else {
                e = trimmed_operand(q(now.left)) + q(now.op);
            }
        }
    } else {  // a variable name
        if (!firstinput) {
            e = pressed;
            firstinput = true;
        } else if (is_letter(last) || is_digit(last)) {
            return;
        } else {
            e += pressed;
        }
    }
    set_entry(e.toStdString());
}

void PadNum::on_click_ok() {
    const Split parts = splitnum(m_entry);
    Option value;
    std::string shown;
    if (parts.right.empty() || parts.right == "-") {
        value = {parts.left};
        shown = parts.left;
    } else {
        value = {parts.left, parts.op, parts.right};
        shown = parts.left + parts.op + parts.right;
    }
    if (target_tile) {
        if (auto* call = dynamic_cast<CallTile*>(target_tile); call && target_tile->cmd == Command::call) {
            call->args[static_cast<std::size_t>(std::clamp(callp, 0, 2))] = value;
        } else {
            target_tile->option = value;
        }
        canvas.configure_item(target_tile_tx, Opt().set_text(shown));
    }
    hide();
}

void PadNum::hide() {
    release_target(target_tile, target_tile_tx, pad_open, numpad, Relayout::structure);
    callp = 0;
}

// ---- The colour pad ----------------------------------------------------------------------

PadColor::PadColor(Workspace& workspace, MainWindow& window) : canvas(workspace), root(window) {
    colorpad = panel(root);
    auto* grid = new QGridLayout(colorpad);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    static const char* colours[6] = {"black", "blue", "red", "yellow", "green", "white"};
    const int width = vocab::CFG.num("padcolor_w");
    for (int i = 0; i < 6; ++i) {
        auto* swatch = new KeyLabel(QString(), colorpad);
        style(*swatch, colours[i], colours[i], Font{"TkDefaultFont", 10}, width);
        swatch->setMinimumHeight(2 * QFontMetrics(swatch->font()).height());
        const std::string colour = colours[i];
        swatch->clicked = [this, colour] { on_click_ok(colour); };
        grid->addWidget(swatch, 1 + i / 3, i % 3);
        color.push_back(swatch);
    }
}

void PadColor::show(double sx, double sy, Tile* tile, const Option&, platform::ItemId option_id) {
    target_tile = tile;
    target_tile_tx = option_id;
    pad_open = true;
    place(*colorpad, pad_position(canvas, root, sx, sy + 20));
}

void PadColor::on_click_ok(const std::string& colour) {
    if (target_tile) {
        target_tile->option = {colour};
        canvas.configure_item(target_tile->optionbox_id, Opt().set_fill(colour));
    }
    hide();
    canvas.updateflg = true;
}

void PadColor::hide() {
    release_target(target_tile, target_tile_tx, pad_open, colorpad, Relayout::tile);
}

// ---- The module pad ----------------------------------------------------------------------

PadModule::PadModule(Workspace& workspace, MainWindow& window) : canvas(workspace), root(window) {
    modulepad = panel(root);
    auto* grid = new QGridLayout(modulepad);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(1);
    modulenew = new QLabel(QStringLiteral("999"), modulepad);
    style(*modulenew, "white", "black", vocab::CFG.font("modulefont"), 5, QFrame::Sunken);
    modulenew->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(modulenew, 0, 0, 1, 4);
    modok = new KeyLabel(QStringLiteral("OK"), modulepad);
    style(*modok, "red", "white", vocab::CFG.font("numfont"), 4);
    modok->clicked = [this] { on_click_ok(); };
    grid->addWidget(modok, 0, 4, 1, 2);
    mlist = new QListWidget(modulepad);
    mlist->setFont(platform::to_qfont(vocab::CFG.font("modulefont")));
    const QFontMetrics metrics(mlist->font());
    mlist->setFixedSize(metrics.horizontalAdvance(QString(15, QLatin1Char('0'))) + 24,
                        3 * metrics.height() + 8);
    mlist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(mlist, 1, 0, 1, 6);
    QObject::connect(mlist, &QListWidget::itemSelectionChanged, [this] { pad_module_select(); });
}

void PadModule::show(Tile* tile) {
    const auto box = canvas.bounding_box(tile->rect_id).value_or(platform::Box{});
    const std::string word = vocab::NAME("module").first;
    modulenew->setText(q(word + std::to_string(tile->module_number())));
    target_tile = tile;
    target_tile_tx = tile->option_id;
    mvalue.clear();
    mlist->clear();
    for (const auto& [number, module] : canvas.modules) {
        mlist->addItem(q(word + std::to_string(number)));
        mvalue.push_back(number);
    }
    mlist->clearSelection();
    pad_open = true;
    place(*modulepad, pad_position(canvas, root, box.x1 + 10, box.y1 + vocab::CFG.num("menu-height")));
}

void PadModule::pad_module_select() {
    const int row = mlist->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= mvalue.size() || mlist->selectedItems().isEmpty()) return;
    modulenew->setText(
        q(vocab::NAME("module").first + std::to_string(mvalue[static_cast<std::size_t>(row)])));
}

void PadModule::on_click_ok() {
    const int row = mlist->selectedItems().isEmpty() ? -1 : mlist->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < mvalue.size() && target_tile) {
        const int number = mvalue[static_cast<std::size_t>(row)];
        if (target_tile->option.empty()) target_tile->option.resize(1);
        target_tile->option[0] = std::to_string(number);
        canvas.configure_item(target_tile_tx, Opt().set_text(std::to_string(number)));
        if (auto* call = dynamic_cast<CallTile*>(target_tile))
            call->callmodule = target_tile->find_module(number).get();
    }
    hide();
    canvas.updateflg = true;
}

void PadModule::hide() {
    release_target(target_tile, target_tile_tx, pad_open, modulepad, Relayout::tile);
    mvalue.clear();
}

}  // namespace plovix
