#pragma once

// Pictures of the program's chains for paper, drawn by the stage's own tile views on a
// canvas that no one sees: a printed chain is the chain the child built, captions, boxes,
// option fields and all. The tiles are drawn from a copy of the records, so printing
// changes nothing on the stage, and it works without a window and on any thread.

#include <QRectF>
#include <memory>
#include <vector>

#include "program/tile.h"

class QPainter;

namespace plovix {

namespace program {
class Program;
}

class ChainPictures {
public:
    explicit ChainPictures(const program::Program& program);
    ~ChainPictures();
    ChainPictures(const ChainPictures&) = delete;
    ChainPictures& operator=(const ChainPictures&) = delete;

    /// Draws the chain that begins at `head`, with everything nested in it, once.
    void draw(program::Id head);
    /// The box around the chain's drawing, in the stage's coordinates; empty until drawn.
    QRectF bounds(program::Id head) const;
    /// Where a picture of the chain may end and the next begin, top to bottom: the tops of
    /// its tiles that no tile's row crosses (a box's side bar may be crossed, its caption
    /// and bottom bar not).
    std::vector<double> cuts(program::Id head) const;
    /// Paints the part `slice` (stage coordinates) of the drawn chain, in the painter's
    /// coordinates as they stand.
    void paint(QPainter& painter, program::Id head, const QRectF& slice) const;
    /// How high a caption of the tiles stands, in the stage's units.
    static double caption_height();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

}  // namespace plovix
