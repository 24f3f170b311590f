/*
 * Turns key presses on an entry pad into the text of a number, a variable name, or two operands
 * joined by one operator. Each press maps the old entry to a new one, and a press that doesn't fit
 * returns the entry unchanged. While `firstinput` is false, a digit, minus or name replaces the
 * whole text; afterwards keys extend it. The finished text is then split into its parts and a
 * joined string.
 */
#include "program/pad_entry.h"

#include <QString>

#include "common/utils.h"

namespace plovix::program {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

bool is_letter(QChar c) {
    return c.isLetter();
}

bool is_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Keeps the last three digits of an operand, and its sign.
QString trimmed_operand(const QString& operand) {
    // The sign doesn't count towards the three digits: "-1234" becomes "-234".
    const bool negative = operand.startsWith(QLatin1Char('-'));
    QString digits = negative ? operand.mid(1) : operand;
    if (digits.size() > 3) digits = digits.right(3);
    return negative ? QLatin1Char('-') + digits : digits;
}

}  // namespace

PadEntry press_key(PadEntry entry, const std::string& value) {
    if (value.empty()) return entry;
    const Split parts = splitnum(entry.text);
    const bool has_right = !parts.right.empty();
    // Edited as a QString so that × and ÷, two bytes each in UTF-8, count as one character when
    // looked at or chopped.
    QString e = q(entry.text);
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
            // The next digit replaces this "0" instead of following it, and operators other than
            // minus are refused until then.
            entry.firstinput = false;
        }
    } else if (is_operator) {
        if (!entry.firstinput) return entry;
        if (e == QStringLiteral("-")) return entry;  // an entry never begins with an operator
        if (operators.contains(last)) {
            // In "5×-" the minus is the right operand's sign, so pressing + must remove both
            // characters to give "5+"; in "5-" only one goes.
            const bool signed_right = last == QLatin1Char('-') && e.size() >= 2 &&
                                      (e[e.size() - 2] == QChar(0x00D7) || e[e.size() - 2] == QChar(0x00F7));
            e.chop(signed_right ? 2 : 1);
            e += pressed;
        } else if ((is_letter(last) || is_digit(last)) && !has_right) {
            e += pressed;
        } else {
            return entry;
        }
    } else if (value == "-") {
        if (!entry.firstinput) {
            e = pressed;
            entry.firstinput = true;
        } else if (last == QLatin1Char('-')) {
            return entry;
        } else if (last == QChar(0x00D7) || last == QChar(0x00F7)) {
            // Only after × or ÷ can a minus follow an operator, as the right operand's sign.
            e += pressed;
        } else if ((is_letter(last) || is_digit(last)) && !has_right) {
            e += pressed;
        } else {
            return entry;
        }
    } else if (value.size() == 1 && is_digit(QLatin1Char(value[0]))) {
        if (!entry.firstinput) {
            e = pressed;
            entry.firstinput = true;
        } else if (is_letter(last)) {
            return entry;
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
        if (!entry.firstinput) {
            e = pressed;
            entry.firstinput = true;
        } else if (is_letter(last) || is_digit(last)) {
            return entry;
        } else {
            e += pressed;
        }
    }
    entry.text = e.toStdString();
    return entry;
}

// An operator without a complete right operand is dropped: "5+" and "5×-" both give just "5".
std::pair<std::vector<std::string>, std::string> pad_value(const std::string& entry) {
    const Split parts = splitnum(entry);
    if (parts.right.empty() || parts.right == "-") return {{parts.left}, parts.left};
    return {{parts.left, parts.op, parts.right}, parts.left + parts.op + parts.right};
}

}  // namespace plovix::program
