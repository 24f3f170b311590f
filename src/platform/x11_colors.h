#pragma once

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plovix::platform {

struct X11Color {
    const char* name;  // lower case, blanks removed
    std::uint32_t rgb;
};

extern const X11Color kX11Colors[];
extern const std::size_t kX11ColorCount;

/// Resolves a colour as X11 does: a name of the X11 colour table with case and blanks
/// ignored ("light blue", "LightCyan3", "gray50"), or "#" followed by 3, 6, 9 or 12
/// hexadecimal digits. Anything else, the empty text included, gives an invalid QColor.
QColor parse_color(std::string_view spec);

}  // namespace plovix::platform
