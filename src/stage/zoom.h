#pragma once

// Zoom for the window's widgets: fonts, pictures and fixed sizes grow with the stage. Each
// widget keeps what it had at 100 % (and takes a new font or picture that its owner sets, a
// language switch for instance, as its new 100 %), so zooming never compounds.

class QWidget;

namespace plovix {

/// The zoom steps, in per cent.
inline constexpr int kZoomSteps[4] = {100, 125, 150, 200};

/// Scales every widget inside `root` but `skip` (and what is inside it) to `zoom` times its
/// 100 % fonts, label pictures and fixed sizes.
void scale_widgets(QWidget& root, double zoom, const QWidget* skip);

}  // namespace plovix
