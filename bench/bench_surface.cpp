// Our canvas against Qt's graphics scene and view, on the work of one run-loop pass: a
// turtle (a body and five ovals) moves a pixel and is raised, the palette (200 items) is
// raised above it again, one pen line is added among 100,000, and the window repaints.
// Both surfaces keep pen lines in a cached raster layer; the scene restacks by Z values
// and, like ours, leaves the palette alone when it is on top already.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

#include "platform/canvas.h"

using namespace plovix::platform;

namespace {

constexpr int kMarks = 100000;

QLineF mark_line(int i) {
    const double a = i * 0.0174533;
    return QLineF(600 + 200 * std::cos(a), 300 + 200 * std::sin(a), 600 + 200 * std::cos(a + 0.0174533),
                  300 + 200 * std::sin(a + 0.0174533));
}

// A raster layer of lines for the scene: what it would take to keep 100,000 marks there.
class LineLayer : public QGraphicsItem {
public:
    explicit LineLayer(QSize size) : m_image(size, QImage::Format_ARGB32_Premultiplied) { m_image.fill(0); }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_image.size()); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        painter->drawImage(option->exposedRect, m_image, option->exposedRect);
    }
    void add(const QLineF& line) {
        QPainter p(&m_image);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.setPen(Qt::blue);
        p.drawLine(line);
        update(QRectF(line.p1(), line.p2()).normalized().adjusted(-2, -2, 2, 2));
    }

private:
    QImage m_image;
};

struct Scene {
    QGraphicsScene scene{0, 0, 1000, 620};
    QGraphicsView view{&scene};
    LineLayer* lines = new LineLayer(QSize(1000, 620));
    std::vector<QGraphicsItem*> palette, turtle;
    double top = 0;

    Scene() {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(1000, 620);
        lines->setZValue(-1e9);
        scene.addItem(lines);
        for (int i = 0; i < kMarks; ++i)
            lines->add(mark_line(i));
        for (int i = 0; i < 100; ++i) {
            palette.push_back(scene.addRect(15, 60 + 5 * i, 170, 30, Qt::NoPen, QColor(0x94, 0x37, 0xff)));
            palette.push_back(scene.addSimpleText(QStringLiteral("forward")));
            palette.back()->setPos(20, 65 + 5 * i);
        }
        QPixmap body(39, 39);
        body.fill(Qt::red);
        turtle.push_back(scene.addPixmap(body));
        for (int i = 0; i < 5; ++i)
            turtle.push_back(scene.addEllipse(0, 0, 8, 8, Qt::NoPen, Qt::gray));
        for (QGraphicsItem* item : palette)
            item->setZValue(++top);
        view.show();
        QApplication::processEvents();
    }
    void raise(const std::vector<QGraphicsItem*>& group) {
        // Nothing to do when the group holds the top Z values in its order already.
        bool holds = true;
        for (std::size_t i = 0; i < group.size() && holds; ++i)
            holds = group[group.size() - 1 - i]->zValue() == top - static_cast<double>(i);
        if (holds) return;
        for (QGraphicsItem* item : group)
            item->setZValue(++top);
    }
    void pass(int i) {
        for (QGraphicsItem* item : turtle)
            item->moveBy(i % 200 < 100 ? 1 : -1, 0);
        raise(turtle);
        raise(palette);
        lines->add(mark_line(i + kMarks));
        QApplication::processEvents();
    }
};

struct Ours {
    Canvas canvas;
    std::vector<ItemId> palette, turtle;

    Ours() {
        canvas.widget()->resize(1000, 620);
        for (int i = 0; i < kMarks; ++i) {
            const QLineF l = mark_line(i);
            canvas.add_mark_line("pen", l.x1(), l.y1(), l.x2(), l.y2(), "blue", MarkPlace::bottom);
        }
        for (int i = 0; i < 100; ++i) {
            palette.push_back(canvas.add_rectangle(15, 60 + 5 * i, 185, 90 + 5 * i,
                                                   Opt().set_fill("#9437FF").set_outline("")));
            palette.push_back(canvas.add_text(20, 75 + 5 * i, Opt().set_text("forward")));
        }
        QPixmap body(39, 39);
        body.fill(Qt::red);
        turtle.push_back(canvas.add_image(300, 300, Opt().set_image(body)));
        for (int i = 0; i < 5; ++i)
            turtle.push_back(canvas.add_oval(300, 300, 308, 308, Opt().set_fill("gray")));
        canvas.raise_sequence(palette);
        canvas.widget()->show();
        canvas.process_events();
    }
    void pass(int i) {
        for (ItemId item : turtle)
            canvas.move_items(item, i % 200 < 100 ? 1 : -1, 0);
        canvas.raise_sequence(turtle);
        canvas.raise_sequence(palette);
        const QLineF l = mark_line(i + kMarks);
        canvas.add_mark_line("pen", l.x1(), l.y1(), l.x2(), l.y2(), "blue", MarkPlace::bottom);
        canvas.process_events();
    }
};

template <class Surface>
void one_pass(benchmark::State& state) {
    Surface surface;
    int i = 0;
    for (auto _ : state)
        surface.pass(i++);
    state.counters["passes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_TEMPLATE(one_pass, Ours)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_TEMPLATE(one_pass, Scene)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
