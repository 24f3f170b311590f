// Golden pictures: the stage as a child sees it, for projects that together show every
// kind of tile and caption, boxes nested three deep, modules with up to three parameters,
// loop variables, both views, the grid, both languages, every pad, a message, the step
// marker and five turtles drawing. Each row opens a project from tests/data/golden, does what
// the row says and compares the stage, palette included, pixel for pixel with its picture.
// PLOVIX_GOLDEN_WRITE=1 writes the pictures instead (only when a change of the look is meant).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <functional>
#include <string>

#include "common/constants.h"
#include "menus/plovix.h"
#include "menus/toolbar_button.h"
#include "stage/main_window.h"
#include "stage/workspace.h"

using namespace plovix;

namespace {

QString golden(const std::string& name) {
    return QString::fromStdString(std::string(PLOVIX_TEST_DATA) + "/golden/" + name);
}

// A stage of its own for each row, as the program starts.
struct Golden {
    MainWindow window;
    Plovix plovix{window};

    Workspace& canvas() { return plovix.canvas(); }
    MenuBar& bar() { return *plovix.menubar; }
    QPoint global(QPointF at) { return canvas().surface_origin() + at.toPoint(); }
    void click(QPointF at) {
        canvas().press(at.x(), at.y(), global(at));
        canvas().release(at.x(), at.y(), global(at));
        QCoreApplication::processEvents();
    }
    /// The middle of the nth text (bottom first) that reads `text`: a text item's, or one
    /// that a tile's strip of variables draws.
    QPointF text_at(const std::string& text, int nth = 0) {
        for (platform::ItemId id : canvas().stacking_order()) {
            std::vector<platform::Box> boxes;
            if (canvas().item_option(id, "text") == text && !canvas().is_hidden(id))
                boxes.push_back(*canvas().bounding_box(id));
            for (const platform::SketchPart& part : canvas().sketch_parts(id))
                if (part.text == text) boxes.push_back(part.box);
            for (const platform::Box& box : boxes)
                if (nth-- == 0) return {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
        }
        ADD_FAILURE() << "no text " << text;
        return {};
    }
    /// Presses Start All and lets the run go on to its end.
    void run_all() {
        bar().menu_b1->press();
        for (int i = 0; i < 100000 && canvas().program.loopstatus; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    /// The stage, palette and all, as the window shows it.
    QImage picture() {
        QCoreApplication::processEvents();
        QWidget* surface = canvas().widget();
        return window.grab(QRect(surface->mapTo(&window, QPoint(0, 0)), surface->size())).toImage();
    }
};

struct Row {
    const char* name;     // the picture: tests/data/golden/NAME.png
    const char* project;  // opened first, or "" to start as the program does without one
    std::function<void(Golden&)> action;
};

void nothing(Golden&) {}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"start", "", nothing},
        {"empty", "empty", nothing},
        {"kinds", "kinds", nothing},
        {"kinds_jp", "kinds", [](Golden& g) { g.bar().menu_b8->press(); }},
        {"kinds_parameters", "kinds", [](Golden& g) { g.bar().menu_b7->press(); }},
        {"kinds_grid", "kinds", [](Golden& g) { g.bar().menu_b6->press(); }},
        {"nested", "nested", nothing},
        {"nested_parameters_off", "nested", [](Golden& g) { g.bar().menu_b7->press(); }},
        {"nested_jp", "nested", [](Golden& g) { g.bar().menu_b8->press(); }},
        {"modules", "modules", nothing},
        {"modules_jp", "modules", [](Golden& g) { g.bar().menu_b8->press(); }},
        {"modules_parameters_off", "modules", [](Golden& g) { g.bar().menu_b7->press(); }},
        {"loops", "loops", nothing},
        {"loops_stepped", "loops",
         [](Golden& g) {
             // The start tile's step button, three times: into both boxes, with the marker.
             for (int i = 0; i < 3; ++i)
                 g.click(QPointF(260 + 135, 80 + 14));
         }},
        {"five", "five", nothing},
        {"five_run", "five", [](Golden& g) { g.run_all(); }},
        {"five_run_jp", "five",
         [](Golden& g) {
             g.bar().menu_b8->press();
             g.run_all();
         }},
        {"five_run_script_off", "five",
         [](Golden& g) {
             g.run_all();
             g.bar().menu_b4->press();
         }},
        {"drawing", "drawing", nothing},
        {"drawing_grid_script_off", "drawing",
         [](Golden& g) {
             g.bar().menu_b6->press();
             g.bar().menu_b4->press();
         }},
        {"free_chains", "free_chains", nothing},
        {"errors", "errors", [](Golden& g) { g.run_all(); }},
        {"pad_number", "kinds", [](Golden& g) { g.click(g.text_at("50")); }},
        {"pad_colour", "kinds", [](Golden& g) { g.click(g.text_at("  ")); }},
        {"pad_condition", "nested", [](Golden& g) { g.click(g.text_at("D=1")); }},
        {"pad_module", "modules", [](Golden& g) { g.click(g.text_at("3")); }},
        {"pad_argument", "modules", [](Golden& g) { g.click(g.text_at("1×2", 2)); }},
    };
    return table;
}

}  // namespace

TEST(GoldenPictures, EveryPictureIsAsTheStageDrawsIt) {
    const bool write = qEnvironmentVariable("PLOVIX_GOLDEN_WRITE") == QStringLiteral("1");
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        Golden g;
        g.plovix.start(*row.project ? QStringList{golden(std::string(row.project) + ".plvx")}
                                    : QStringList{});
        QCoreApplication::processEvents();
        row.action(g);
        const QImage shown = g.picture().convertToFormat(QImage::Format_RGB32);
        if (vocab::current_language() == "jp") g.bar().menu_b8->press();  // the next row starts in English
        const QString path = golden(std::string(row.name) + ".png");
        if (write) {
            ASSERT_TRUE(shown.save(path));
            continue;
        }
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << "no picture " << path.toStdString();
        ASSERT_EQ(shown.size(), expected.size());
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differ += shown.pixel(x, y) != expected.pixel(x, y);
        if (differ) {
            const QString actual = QDir::temp().filePath(QStringLiteral("golden_%1.png").arg(row.name));
            shown.save(actual);
            ADD_FAILURE() << differ << " pixels differ; the stage as drawn is in " << actual.toStdString();
        }
    }
}
