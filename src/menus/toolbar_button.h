#pragma once

// One button of the toolbar: a picture with a caption to its right on the strip's colour,
// lighter while the pointer is over it. A press runs its command.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/font.h"

class QLabel;

namespace plovix {

class ToolbarButton : public QWidget {
public:
    ToolbarButton(QWidget* parent, const QPixmap& image, const std::string& caption, const Font& font,
                  std::function<void()> command);

    void set_image(const QPixmap& image);
    void set_caption(const std::string& caption, const Font& font);
    std::string caption() const;
    const QPixmap& image() const { return m_image; }
    Font font() const { return m_font; }
    /// The background's colour name: "LightCyan2", or "LightCyan1" under the pointer.
    const char* background() const { return m_background; }
    /// What a press does (tests press without a pointer).
    void press() const;

    /// Takes the colour of where the pointer really is.
    void follow_pointer();

    /// What assistive technology and the tooltip say: the button's name ("Help" where the
    /// caption is blank), what it does, and for a two-state toggle whether it is on.
    void describe(const std::string& name, const std::string& description,
                  std::optional<bool> on = std::nullopt);
    /// Whether the button is a two-state toggle, and its state.
    std::optional<bool> toggled() const { return m_on; }
    /// The window's zoom, for every button's picture and caption.
    static void set_zoom(double zoom);
    /// How much every caption shrinks so that the strip holds them all (1: not at all); at 0
    /// the captions give way to the pictures alone, each name still in its tooltip and for
    /// screen readers.
    static void set_fit(double scale);
    static double fit();
    /// Makes toolbar buttons push buttons for assistive technology (once per program).
    static void install_accessibility();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    /// Space and Enter press the button, as a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    /// Watches the application for what hides the pointer's leaving: a drop-down menu or a
    /// modal box that opened over the button and closed elsewhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_background(const char* colour);

    QLabel* m_picture;
    QLabel* m_caption;
    QPixmap m_image;
    Font m_font;
    const char* m_background = "LightCyan2";
    std::function<void()> m_command;
    std::optional<bool> m_on;
    QWidget* m_ring = nullptr;  // shown while the button has the keys
};

}  // namespace plovix
