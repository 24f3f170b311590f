#pragma once

// The widget that shows a canvas and feeds it the pointer, the keys and the focus. Private
// to the canvas's own files.

#include <QHelpEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QTouchEvent>
#include <QWidget>
#include <optional>

#include "platform/canvas.h"

namespace plovix::platform {

/// The widget that shows the canvas and feeds it the pointer.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Canvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(&canvas) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
        // The keyboard reaches the stage's objects through the surface (its owner decides
        // what the keys do); a surface whose owner takes no keys stays out of the Tab chain.
        setFocusPolicy(Qt::NoFocus);
        // Fingers come as touches, so that one finger at a time drives the pointer's gestures.
        setAttribute(Qt::WA_AcceptTouchEvents);
    }
    void detach() { m_canvas = nullptr; }
    Canvas* canvas() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_canvas) return;
        QPainter painter(this);
        m_canvas->paint(painter, event->region());
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (m_canvas) m_canvas->on_resized(m_canvas->surface_width(), m_canvas->surface_height());
    }
    // A quick second click is a second press for a child, not a gesture of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    // The pointer in the surface's own coordinates, which zoom does not change.
    // Fingers come as touches (below), never as these.
    void mousePressEvent(QMouseEvent* event) override {
        if (m_canvas && event->button() == Qt::LeftButton) {
            m_canvas->set_touch_input(false);
            const QPointF at = m_canvas->on_surface(event->position());
            m_canvas->press(at.x(), at.y(), event->globalPosition().toPoint());
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_canvas && (event->buttons() & Qt::LeftButton)) {
            const QPointF at = m_canvas->on_surface(event->position());
            m_canvas->drag(at.x(), at.y(), event->globalPosition().toPoint());
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_canvas && event->button() == Qt::LeftButton) {
            const QPointF at = m_canvas->on_surface(event->position());
            m_canvas->release(at.x(), at.y(), event->globalPosition().toPoint());
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (m_canvas) m_canvas->set_touch_input(false);
        if (m_canvas && m_canvas->on_key) {
            // A key may take objects off the stage, as a press may.
            const Canvas::HandlerScope dispatch(*m_canvas);
            if (m_canvas->on_key(event->key(), event->modifiers())) return;
        }
        QWidget::keyPressEvent(event);
    }
    bool focusNextPrevChild(bool next) override {
        if (m_canvas && hasFocus() && m_canvas->on_tab && m_canvas->on_tab(next)) return true;
        return QWidget::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        if (m_canvas && m_canvas->on_focus) m_canvas->on_focus(true, event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        if (m_canvas && m_canvas->on_focus) m_canvas->on_focus(false, event->reason());
    }
    // The first finger on the stage makes the pointer's press, drags and release; a second
    // finger does nothing while the first holds on.
    bool touch(QTouchEvent& event) {
        for (const QEventPoint& point : event.points()) {
            const QPointF at = m_canvas->on_surface(point.position());
            const QPoint global = point.globalPosition().toPoint();
            if (m_finger && point.id() == *m_finger) m_touch_last = {at, global};
            if (!m_finger) {
                if (point.state() != QEventPoint::Pressed) continue;
                m_finger = point.id();
                m_touch_press = point.position();
                m_touch_last = {at, global};
                m_canvas->set_touch_input(true);
                m_canvas->press(at.x(), at.y(), global);
            } else if (point.id() != *m_finger) {
                continue;
            } else if (point.state() == QEventPoint::Updated) {
                if (m_touch_press && QLineF(*m_touch_press, point.position()).length() <= kTouchSlop)
                    continue;
                m_touch_press.reset();
                m_canvas->drag(at.x(), at.y(), global);
            } else if (point.state() == QEventPoint::Released) {
                // A finger that stayed within the slop lets go where it pressed.
                const QPointF where = m_canvas->on_surface(m_touch_press.value_or(point.position()));
                m_finger.reset();
                m_touch_press.reset();
                m_canvas->release(where.x(), where.y(), global);
            }
        }
        if (event.type() == QEvent::TouchCancel && m_finger) {
            m_finger.reset();
            m_touch_press.reset();
            // The system took the finger away (a gesture of its own): let go where it was.
            m_canvas->release(m_touch_last.first.x(), m_touch_last.first.y(), m_touch_last.second);
        }
        event.accept();
        return true;
    }
    // A tooltip is the item's under the pointer, as the canvas's owner names it.
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
                if (m_canvas) return touch(*static_cast<QTouchEvent*>(event));
                break;
            default:
                break;
        }
        if (event->type() != QEvent::ToolTip || !m_canvas) return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPointF at = m_canvas->on_surface(help->pos());
        const QString text = m_canvas->tooltip_at(at.x(), at.y());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }

private:
    /// How far (widget pixels) a finger may wobble while its press is still a click.
    static constexpr double kTouchSlop = 10;

    Canvas* m_canvas;
    std::optional<QPointF> m_touch_press;     // a finger's press, while it has not moved beyond the slop
    std::optional<int> m_finger;              // the finger that holds the stage
    std::pair<QPointF, QPoint> m_touch_last;  // where it was last, on the surface and the screen
};

}  // namespace plovix::platform
