#pragma once

// Presenting on a projector (View > Present, F11): the window goes full screen and shows the
// stage alone, the tiles hidden as when the script view is off, scaled to fill the screen
// with its proportions kept, on a dark border. The runs' keys (F5, Shift+F5, F6) work, a
// right click offers the Run menu, and a click on a turtle's figure starts that turtle;
// nothing on the stage is edited. The pointer hides after 3 s without motion. Esc or F11
// brings the window back exactly as it was. The zoom keeps the stage's coordinates: pictures,
// files and the layout do not change.

#include <QAction>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plovix {

class MainMenu;

class Presenter : public QObject {
public:
    /// How long the pointer stays without moving.
    static constexpr int kPointerIdleMs = 3000;

    explicit Presenter(MainMenu& menus);
    ~Presenter() override;

    bool presenting() const { return m_before.has_value(); }
    void toggle();
    void enter();
    void leave();
    /// The zoom that fills the screen with the stage.
    double fit() const;
    /// What `take` makes of the stage at the window's zoom: a screenshot while presenting is
    /// the picture the window would take.
    QImage at_window_zoom(const std::function<QImage()>& take);

    /// View > Present (F11); Esc, enabled while presenting.
    QPointer<QAction> action, leave_action;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What presenting changes, to be put back as it was.
    struct Before {
        QRect frame;
        Qt::WindowStates state;
        bool menu_bar = true, toolbar = true, scripts = true;
        double zoom = 1;
        QPalette border;
        bool border_filled = false;
    };
    /// The entries whose keys work while presenting, from the window itself: the menu bar that
    /// holds them is hidden.
    std::vector<QAction*> keys() const;
    /// The turtle whose figure is at the widget's point, if any; starts it.
    bool start_turtle_at(QPointF widget_point);
    void show_pointer();

    MainMenu& m_menus;
    std::optional<Before> m_before;
    QTimer m_idle;
    Qt::FocusPolicy before_focus = Qt::NoFocus;  // the stage's, while presenting
    bool m_pointer_hidden = false;
};

}  // namespace plovix
