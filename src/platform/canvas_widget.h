#pragma once

// The widget that shows a canvas and feeds it the pointer, the keys and the focus. Private
// to the canvas's own files.

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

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
    void mousePressEvent(QMouseEvent* event) override {
        if (m_canvas && event->button() == Qt::LeftButton) {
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
    // A tooltip is the item's under the pointer, as the canvas's owner names it.
    bool event(QEvent* event) override {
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
    Canvas* m_canvas;
};

}  // namespace plovix::platform
