#include "stage/tile_pictures.h"

#include <QPixmap>
#include <QWidget>

#include "program/editing.h"
#include "program/program.h"
#include "stage/flap.h"
#include "stage/workspace.h"
#include "views/font_measure.h"
#include "views/program_view.h"
#include "views/tile_view.h"
#include "views/turtle_view.h"

namespace plovix {

QImage tile_picture(Command command) {
    FontMeasure measure;
    program::Program program(measure);
    Workspace stage(nullptr, program);
    stage.widget()->resize(1000, 620);
    program.width = 1000;
    program.height = 620;
    Flap palette(stage);
    palette.ifshow();  // offered only with the parameter view, but every tile has its page
    QRect area;
    if (command == Command::start) {
        // A turtle comes with its start tile; the tile alone would not show what it starts.
        // The picture holds both whole, buttons and cap, as the stage draws them.
        const program::Turtle& turtle = program::new_turtle(program, 240, 40, "red");
        QRectF whole;
        for (const std::string& tag :
             {stage.views->tile(turtle.sttile)->tag(), stage.views->turtle(turtle.id)->figure().tag}) {
            if (const auto b = stage.bounding_box(tag))
                whole = whole.united(QRectF(QPointF(b->x1, b->y1), QPointF(b->x2, b->y2)));
        }
        area = whole.adjusted(-2, -2, 2, 2).toAlignedRect();
    } else {
        const program::Id id = palette.template_of(command);
        if (!id) return {};
        const program::Tile& t = *program.tile(id);
        const double cap = command == Command::module ? 6 : 1;  // a module's cap stands above it
        area = QRectF(t.x - 1, t.y - cap, t.right - t.x + 2, t.height + cap + 1).toAlignedRect();
    }
    return stage.widget()->grab(area).toImage();
}

}  // namespace plovix
