#pragma once

// How tiles look: the first version's colours, or high contrast. High contrast keeps each
// kind's hue, darkens its body until the white caption on it reaches 4.5:1 at least, and
// draws an edge whose pattern tells the kinds apart without colour.

#include <string>
#include <string_view>
#include <vector>

namespace plovix::look {

/// The colour of every caption and unit caption on a tile body.
inline constexpr const char* kCaptionColour = "white";
/// The colour of an option's text, on its white box.
inline constexpr const char* kOptionColour = "black";
inline constexpr const char* kOptionBox = "white";

/// Whether the tiles are drawn in high contrast (the user's `view/high_contrast`).
bool high_contrast();
void set_high_contrast(bool on);

/// A kind's body colour, an X11 name or "#rrggbb"; empty for a kind without one.
std::string body_colour(std::string_view command);
std::string body_colour(std::string_view command, bool high_contrast);

/// The edge drawn around a kind's body: none ("" colour) in the first look.
struct Edge {
    std::string colour;
    double width = 1;
    std::vector<double> dash;  // empty for a solid line
    bool operator==(const Edge&) const = default;
};
Edge edge(std::string_view command);
Edge edge(std::string_view command, bool high_contrast);

}  // namespace plovix::look
