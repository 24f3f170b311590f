#pragma once

// The vocabulary's fonts as Qt fonts, and how wide a text is in one: what the canvas draws
// with, so that whoever lays texts out measures them as the canvas will show them.

#include <QFont>
#include <QSizeF>
#include <string>

#include "common/font.h"

namespace plovix::platform {

/// The QFont for a vocabulary font; families that are not installed fall back to the
/// platform's sans-serif face. Shared: there are few fonts and many texts.
QFont to_qfont(const Font& font);
/// The size of a text in a font as the canvas draws it: the widest line, and a line's
/// height for each line.
QSizeF text_size(const std::string& text, const QFont& font);
/// The resolution a font's point size is measured at when no device is named: the
/// screen's. Texts are laid out at it; a device of another resolution (a printer, a PDF)
/// must draw them at the size they were laid out at.
double text_dpi();

}  // namespace plovix::platform
