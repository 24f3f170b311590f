#include "menus/toolbar_button.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/fonts.h"
#include "platform/x11_colors.h"

namespace plovix {

ToolbarButton::ToolbarButton(QWidget* parent, const QPixmap& image, const std::string& caption,
                             const Font& font, std::function<void()> command)
    : QWidget(parent),
      m_picture(new QLabel(this)),
      m_caption(new QLabel(this)),
      m_command(std::move(command)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(m_picture);
    layout->addWidget(m_caption);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the buttons, a click does not take the keys from the stage.
    setFocusPolicy(Qt::TabFocus);
    // Its picture and caption follow the window's zoom here, whenever they change.
    setProperty("plovixZoomsItself", true);
    set_background("LightCyan2");
    set_image(image);
    set_caption(caption, font);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

namespace {

double g_zoom = 1.0;  // the window's zoom, which every button's picture and caption follow
double g_fit = 1.0;   // how much the captions shrink to fit the strip; 0: no captions

template <class F>
void for_every_button(F f) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = dynamic_cast<ToolbarButton*>(widget)) f(*button);
}

}  // namespace

void ToolbarButton::set_image(const QPixmap& image) {
    m_image = image;
    m_picture->setPixmap(
        g_zoom == 1.0 ? image
                      : image.scaled(image.size() * g_zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ToolbarButton::set_caption(const std::string& caption, const Font& font) {
    m_font = font;
    QFont zoomed = platform::to_qfont(font);
    zoomed.setPointSizeF(zoomed.pointSizeF() * g_zoom * (g_fit > 0 ? g_fit : 1.0));
    m_caption->setFont(zoomed);
    m_caption->setText(QString::fromStdString(caption));
    m_caption->setVisible(g_fit > 0);
}

void ToolbarButton::set_zoom(double zoom) {
    g_zoom = zoom;
    for_every_button([](ToolbarButton& button) {
        button.set_image(button.m_image);
        button.set_caption(button.caption(), button.m_font);
    });
}

void ToolbarButton::set_fit(double scale) {
    if (scale == g_fit) return;
    g_fit = scale;
    for_every_button([](ToolbarButton& button) { button.set_caption(button.caption(), button.m_font); });
}

double ToolbarButton::fit() {
    return g_fit;
}

std::string ToolbarButton::caption() const {
    return m_caption->text().toStdString();
}

void ToolbarButton::press() const {
    if (m_command) m_command();
}

void ToolbarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) press();
}

void ToolbarButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

namespace {

// The focus ring of the stage, blue over white, drawn over the button's picture and caption.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* button) : QWidget(button) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::white, 4));
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
        painter.setPen(QPen(QColor(0x00, 0x33, 0xCC), 2));
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
    }
};

}  // namespace

void ToolbarButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (!m_ring) m_ring = new FocusRing(this);
    m_ring->setGeometry(rect());
    m_ring->raise();
    m_ring->show();
}

void ToolbarButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (m_ring) m_ring->hide();
}

void ToolbarButton::enterEvent(QEnterEvent*) {
    set_background("LightCyan1");
}

void ToolbarButton::leaveEvent(QEvent*) {
    set_background("LightCyan2");
}

void ToolbarButton::follow_pointer() {
    const bool over = isVisible() && window()->isActiveWindow() && !QApplication::activePopupWidget() &&
                      !QApplication::activeModalWidget() && rect().contains(mapFromGlobal(QCursor::pos()));
    set_background(over ? "LightCyan1" : "LightCyan2");
}

bool ToolbarButton::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Show:
            // A drop-down menu over the button took the pointer's leave for itself; once it
            // is gone, the pointer says where it is.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
                QTimer::singleShot(0, this, [this] { follow_pointer(); });
            break;
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (watched == window()) follow_pointer();
            break;
        default:
            break;
    }
    return false;
}

void ToolbarButton::set_background(const char* colour) {
    m_background = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::parse_color(colour));
    setPalette(palette);
}

}  // namespace plovix

namespace plovix {

namespace {

// A toolbar button as a screen reader should know it: a push button (checkable for a
// toggle) with a name and a description, and no parts of its own (its picture and caption
// are how it looks, not what it is).
class ToolbarButtonAccessible : public QAccessibleWidget {
public:
    explicit ToolbarButtonAccessible(ToolbarButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    ToolbarButton* button() const { return static_cast<ToolbarButton*>(widget()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const auto on = button()->toggled()) {
            s.checkable = true;
            s.checked = *on;
        }
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) button()->press();
    }
};

QAccessibleInterface* toolbar_accessible(const QString&, QObject* object) {
    if (auto* button = dynamic_cast<ToolbarButton*>(object)) return new ToolbarButtonAccessible(button);
    return nullptr;
}

}  // namespace

void ToolbarButton::install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(toolbar_accessible);
        return true;
    }();
    (void)installed;
}

void ToolbarButton::describe(const std::string& name, const std::string& description,
                             std::optional<bool> on) {
    // A caption's blanks set it apart on the toolbar; a name is read without them.
    setAccessibleName(QString::fromStdString(name).trimmed());
    setAccessibleDescription(QString::fromStdString(description));
    setToolTip(QString::fromStdString(description));
    m_on = on;
}

}  // namespace plovix
