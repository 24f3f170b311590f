#pragma once

// Bounds shared by the stage and the project files.

namespace plovix::project {

/// The farthest a turtle, a tile or a pen mark may be from the stage's origin, in pixels, on
/// either axis. Up to here hundredths of a pixel are exact in a double and fit a pen-mark
/// key many times over; files beyond it are refused, turtles stop before it.
inline constexpr double kMaxCoordinate = 1e13;

}  // namespace plovix::project
