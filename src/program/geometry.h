#pragma once

// Positions on the stage: pixels as real numbers, x to the right and y downwards.

namespace plovix::program {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

/// An axis-aligned box (x1, y1, x2, y2).
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box&) const = default;
};

/// The width and height of a text as a font draws it.
struct Size {
    double width = 0, height = 0;
};

}  // namespace plovix::program
