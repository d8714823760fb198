#pragma once

#include <QGraphicsScene>

class PvPage;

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

protected:
    // The view zooms and scrolls with the wheel, so the scene leaves the event alone.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    QPointF gridPoint(double x, double y) const;
    QPointF alignedGridPoint(double x, double y) const;
};
