#pragma once

// Pictures of tiles for the help pages, drawn by the stage's own drawing on a stage of their
// own that no one sees: a page shows a tile exactly as the palette shows it, in the current
// language.

#include <QImage>

#include "commands/commands.h"

namespace plovix {

/// A palette template of the command as the palette draws it; for "start", a turtle with its
/// start tile. A null image for a command no child can make.
QImage tile_picture(Command command);

}  // namespace plovix
