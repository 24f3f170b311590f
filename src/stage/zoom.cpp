/*
 * Scales the fonts, label pictures and size limits of the widgets below a root. scale_widgets
 * picks the widgets and runs three helpers on each, which keep the 100 % values as dynamic
 * properties on the widget itself. Scaling starts from those values and not from the current ones,
 * so 150 % followed by 200 % gives twice the original.
 */
#include "stage/zoom.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace plovix {

namespace {

// Base properties hold the 100 % value, Made ones what the last pass left on the widget. A widget
// that no longer matches its Made value was changed by its owner, and its present value becomes
// the new base.
constexpr const char* kBaseFont = "plovixBaseFont";
constexpr const char* kMadeFont = "plovixMadeFont";
constexpr const char* kBasePixmap = "plovixBasePixmap";
constexpr const char* kMadePixmap = "plovixMadePixmap";
constexpr const char* kBaseMin = "plovixBaseMin";
constexpr const char* kBaseMax = "plovixBaseMax";

// Rounds to the nearest pixel, halves upwards: 30 at 1.25 is 37.5 and gives 38.
int scaled(int length, double zoom) {
    return static_cast<int>(std::lround(length * zoom));
}

void scale_font(QWidget& widget, double zoom) {
    // Only fonts set on the widget itself: the others follow their parents. Menus take the
    // platform's font of their own, which is theirs to zoom.
    const bool menu = qobject_cast<QMenuBar*>(&widget) || qobject_cast<QMenu*>(&widget);
    if (!widget.testAttribute(Qt::WA_SetFont) && !menu) return;
    const QVariant made = widget.property(kMadeFont);
    // A 10 pt font zoomed to 15 pt still matches Made, so the base stays 10; if the owner sets 12
    // pt, 12 becomes the base.
    if (!made.isValid() || made.value<QFont>() != widget.font()) widget.setProperty(kBaseFont, widget.font());
    QFont font = widget.property(kBaseFont).value<QFont>();
    // Qt reports a point size of -1 for a font set in pixels, which then takes the other branch.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * zoom);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(scaled(font.pixelSize(), zoom));
    }
    widget.setFont(font);
    // Read back from the widget, since setFont may fill in attributes from the parent; the font as
    // requested might not compare equal on the next pass.
    widget.setProperty(kMadeFont, widget.font());
}

void scale_pixmap(QWidget& widget, double zoom) {
    auto* label = qobject_cast<QLabel*>(&widget);
    if (!label || label->pixmap().isNull()) return;
    const QVariant made = widget.property(kMadePixmap);
    // The cache key identifies the picture's contents, so a new picture is noticed without
    // comparing pixels.
    if (!made.isValid() || made.toLongLong() != label->pixmap().cacheKey())
        widget.setProperty(kBasePixmap, label->pixmap());
    const QPixmap base = widget.property(kBasePixmap).value<QPixmap>();
    const QPixmap picture =
        zoom == 1.0 ? base : base.scaled(base.size() * zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(picture);
    widget.setProperty(kMadePixmap, label->pixmap().cacheKey());
}

void scale_sizes(QWidget& widget, double zoom) {
    if (!widget.property(kBaseMin).isValid()) {
        widget.setProperty(kBaseMin, widget.minimumSize());
        widget.setProperty(kBaseMax, widget.maximumSize());
    }
    const QSize min = widget.property(kBaseMin).toSize(), max = widget.property(kBaseMax).toSize();
    widget.setMinimumSize(scaled(min.width(), zoom), scaled(min.height(), zoom));
    // QWIDGETSIZE_MAX means no limit and has to stay exactly that; multiplied, it would exceed the
    // largest size Qt accepts.
    widget.setMaximumSize(max.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scaled(max.width(), zoom),
                          max.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scaled(max.height(), zoom));
}

// A widget that follows the zoom on its own (a toolbar button, whose captions change), or a
// part of one.
bool zooms_itself(const QWidget& widget) {
    for (const QWidget* w = &widget; w; w = w->parentWidget())
        if (w->property("plovixZoomsItself").toBool()) return true;
    return false;
}

}  // namespace

void scale_widgets(QWidget& root, double zoom, const QWidget* skip) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (skip && (widget == skip || skip->isAncestorOf(widget))) continue;
        if (zooms_itself(*widget)) continue;
        // Windows of their own (the help, dialogs) keep their size.
        if (widget->isWindow() && widget->windowType() != Qt::Popup) continue;
        scale_font(*widget, zoom);
        scale_pixmap(*widget, zoom);
        scale_sizes(*widget, zoom);
    }
}

}  // namespace plovix
