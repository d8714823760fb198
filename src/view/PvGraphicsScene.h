#pragma once

#include <QGraphicsScene>
#include <QPixmap>

class PvHeaderFooter;
class PvPage;
class QPainter;

namespace Pv {
// While set, the page scenes paint no frame, header or footer (the logo still shows); set by the
// callers that render a scene for the clipboard, a print or a preview, around that render only.
extern bool renderWithoutDecorations;
} // namespace Pv

// The scene of one page: it holds the page's drawing items and paints the page's decorations
// around them, the drawing frame, header and footer behind the items and the logo over them.
// The page is its QObject parent; it lives and dies with it. Every pass reads the page afresh.
class PvGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PvGraphicsScene(QObject *parent = nullptr);
    ~PvGraphicsScene() override;

    // The page that owns the scene, null for a scene of no page.
    PvPage *page() const;

    // The inner rectangle of the drawing frame (inside the sector band for frame type 2); with
    // inner set, shrunk to the inside of the frame line.
    QRectF frameRect(bool inner) const;
    // The border rectangle of the frame; with outer set, grown to the outside of the frame line.
    QRectF printRect(bool outer) const;
    // The bands of one text line directly above and below the border; null when the record shows
    // no field. With a painter the height is that of its font metrics (the painter's font is
    // set), else the font size in scene units.
    QRectF headerRect(QPainter *painter) const;
    QRectF footerRect(QPainter *painter) const;
    // Where the logo stands in a corner of the inner frame; null without a logo.
    QRectF logoRect() const;

    // The font of a header or footer at the given points (the default family for none).
    static QFont headerFooterFont(const QString &family, double points);
    // The label of the n-th sector column (1 "A", 26 "Z", 27 "AA").
    static QString columnLabel(int n);

    // Frame, header and footer behind the items; the logo over them. The edit view calls them
    // from its own passes, renders reach them through QGraphicsScene::render.
    void drawBackground(QPainter *painter, const QRectF &exposed) override;
    void drawForeground(QPainter *painter, const QRectF &exposed) override;
    void paintFrame(QPainter *painter, const QRectF &exposed);
    void paintHeaderFooter(QPainter *painter, const QRectF &exposed, const PvHeaderFooter &record);

    // Loaded at its first use and kept for the life of the process.
    static QPixmap &logoPixmap();

protected:
    // The view zooms and scrolls with the wheel, so the scene leaves the event alone.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    QPointF gridPoint(double x, double y) const;
    QPointF alignedGridPoint(double x, double y) const;
    QPointF aligned(const QPointF &point) const;
    QRectF headerFooterRect(QPainter *painter, const PvHeaderFooter &record) const;
    // Decorations show in an edit view and in renders without any view, not in other views
    // (the library view).
    static bool decorationsWanted();
};
