#pragma once

#include <QFont>
#include <QGraphicsScene>
#include <QPixmap>

class PvHeaderFooter;
class PvPage;
class QPainter;

// The scene of one page: it holds the page's drawing items and tells the page and the views
// where the page's decorations lie. The page is its QObject parent; it lives and dies with it.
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
    // The bands of one text line directly above and below the grown border rectangle; null while
    // the document's header (footer) shows no field. With a painter the line height is that of
    // the painter's font metrics (the painter gets the header font), else the font size in
    // scene units.
    QRectF headerRect(QPainter *painter) const;
    QRectF footerRect(QPainter *painter) const;
    // The logo's place in the corner of the shrunk inner frame rectangle that the frame names,
    // 120 scene units high; null without a logo position or without a logo picture.
    QRectF logoRect() const;

    // The font of a header or footer: the default family when none is given, the size in
    // points turned into whole scene-unit pixels.
    static QFont headerFooterFont(const QString &family, double points);
    // Loaded at the first logoRect with a logo position and kept until the process ends; a
    // pixmap needs the application object, so it is made on first use and never destroyed.
    static QPixmap &logoPixmap();

protected:
    // The view zooms and scrolls with the wheel, so the scene leaves the event alone.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    QPointF gridPoint(double x, double y) const;
    QPointF alignedGridPoint(double x, double y) const;
    QRectF headerFooterRect(const PvHeaderFooter &record, QPainter *painter) const;
};
