/*
 * Shows a small sample drawing in an edit view that fills a main window. The constructor only sets
 * up the empty window; addSampleItems then fills the document's first page, hands that page to the
 * view, sets zoom and position, and leaves one item selected. The drawing therefore depends on
 * that page existing when addSampleItems is called.
 */
#include "PvTestWindow.h"

#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvTestShape.h"


namespace {

PvTestShape *shape(const QPolygonF &points, const PvPen &pen, const QColor &fill, double z)
{
    auto *item = new PvTestShape(points, true);
    item->setPen(pen);
    // An invalid colour, such as the QColor() passed for the valve, sets no brush here.
    if (fill.isValid())
        item->setBrush(PvBrush(fill));
    item->setZValue(z);
    // Qt ignores attempts to select an item without this flag.
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    return item;
}

} // namespace

PvTestWindow::PvTestWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_view(new PvViewEdit(this))
{
    setWindowTitle(QStringLiteral("Plenvo"));
    setCentralWidget(m_view);
    resize(900, 640);
}

void PvTestWindow::addSampleItems()
{
    PvPage *page = m_document.pageAt(0);
    PvGraphicsScene *scene = page->scene();
    const PvPen thick(PvPen::SolidLine, 8.0, QColor(20, 40, 120), Pv::noColor);
    const PvPen thin(PvPen::SolidLine, 2.0, Qt::black, Pv::noColor);
    const PvPen dashed(PvPen::DashLine, 3.0, QColor(180, 30, 30), Pv::noColor);

    // A vessel, a pump and a pipe run between them.
    scene->addItem(shape(QPolygonF({QPointF(150, 150), QPointF(350, 150), QPointF(350, 550), QPointF(150, 550)}),
                         thick, QColor(200, 220, 250), 0));
    scene->addItem(shape(QPolygonF({QPointF(700, 300), QPointF(800, 250), QPointF(900, 300), QPointF(900, 400),
                                    QPointF(800, 450), QPointF(700, 400)}),
                         thin, QColor(250, 230, 160), 1));
    // The pipe runs from the vessel's right edge at x 350 to the pump's left edge at x 700, and z
    // 2 puts it above both.
    PvTestShape *pipe = shape(QPolygonF({QPointF(350, 350), QPointF(700, 350), QPointF(700, 360), QPointF(350, 360)}),
                              thin, QColor(90, 90, 90), 2);
    scene->addItem(pipe);

    auto *valve = new PvItemGroup;
    scene->addItem(valve);
    valve->setZValue(3);
    valve->setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The two triangles meet tip to tip at (525, 355), the middle of the pipe's height from 350 to
    // 360; the group's z 3 places the valve over the pipe.
    auto *left = shape(QPolygonF({QPointF(480, 320), QPointF(525, 355), QPointF(480, 390)}), dashed, QColor(), 0);
    auto *right = shape(QPolygonF({QPointF(570, 320), QPointF(525, 355), QPointF(570, 390)}), dashed, QColor(), 1);
    valve->addItems({left, right});

    scene->addItem(shape(QPolygonF({QPointF(950, 600), QPointF(1100, 600), QPointF(1100, 750), QPointF(950, 750)}),
                         dashed, QColor(210, 240, 210), 4));

    // The page has to be set before the zoom calls, and zoomPage has to come before the scaling by
    // 0.85, which starts from the resolution it leaves: 80 would become 68.
    m_view->setPage(page);
    // A little smaller than the whole page, so that the desk shows around it.
    m_view->zoomPage();
    // A free zoom, so that the window's resizes keep it instead of fitting the page again.
    m_view->zoomDpi(m_view->dpi() * 0.85);
    m_view->centerPageHorizontally();
    m_view->centerPageVertically();
    // Clearing first leaves the pipe as the only selected item.
    m_view->clearSelection(false);
    m_view->selectItem(pipe);
}
