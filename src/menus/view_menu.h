#pragma once

// The View menu, between Run and Help: High contrast, the zoom of the whole window:
// Zoom in (Ctrl++ or Ctrl+=), Zoom out (Ctrl+-) and Actual size (Ctrl+0) over 100, 125, 150
// and 200 %, Present (F11, presenter.h), the lesson's palette and the interface's language.
// Contrast and zoom are kept in the user's settings (`view/high_contrast`, `view/zoom`) for
// the next start; a school's policy may fix either, which disables its entries.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QMenuBar;

namespace plovix {

class MainMenu;

class ViewMenu {
public:
    static constexpr const char* kContrastKey = "view/high_contrast";
    static constexpr const char* kZoomKey = "view/zoom";

    /// Puts the menu into `bar` before `before` (the Help menu).
    ViewMenu(MainMenu& menus, QMenuBar& bar, QAction* before);

    QPointer<QMenu> menu;
    QPointer<QAction> contrast_action, zoom_in_action, zoom_out_action, actual_size_action;
    /// View > Present (F11), and Esc, which leaves presenting; `present` enters or leaves it.
    QPointer<QAction> present_action, leave_action;
    std::function<void()> present;
    /// View > Palette for this lesson...: which kinds of tile and sample turtles the palette
    /// offers, kept as `palette/show` (a policy may fix it: the entry is then disabled).
    QPointer<QAction> lesson_action;
    static constexpr const char* kLessonKey = "palette/show";
    /// A lesson's palette given on the command line (`--palette`), for this start only.
    std::optional<QString> lesson_override;
    /// The lesson's palette from the command line or the settings, to the palette.
    void load_lesson();
    void choose_lesson();
    /// View > Language: each language offered, in its own name; `choose_language` switches.
    /// A policy that fixes `language` disables the entries.
    QPointer<QMenu> language_menu;
    QPointer<QActionGroup> language_group;
    std::function<void(const std::string& language)> choose_language;
    /// The entry of `language`, or none.
    QAction* language_action(const std::string& language) const;
    /// What the window does for a zoom (per cent) and for a change of look.
    std::function<void(int percent)> apply_zoom;
    std::function<void()> apply_look;

    /// Takes both from the settings to the window.
    void load();
    void set_high_contrast(bool on);
    /// The zoom in per cent; a step up or down; 100 %.
    int zoom() const { return m_zoom; }
    void set_zoom(int percent);
    /// The zoom again, for widgets whose owners gave them new fonts (a language switch).
    void reapply();
    void zoom_in();
    void zoom_out();
    void relabel();

private:
    void fill_languages();

    MainMenu& m_menus;
    int m_zoom = 100;
};

}  // namespace plovix
