#pragma once

#include "PvObject.h"
#include "PvPageSettings.h"

#include <QList>
#include <QRectF>

class PvGraphicsScene;
class PvGuideLines;
class PvItem;
class PvLayers;
class PvObjects;

// One sheet of a drawing: its settings, guide lines, layers and the scene that holds its drawing
// items. Its position among the container's children is its page number.
class PvPage : public PvObject
{
    Q_OBJECT
public:
    // With an explicit id N the guide lines get N + 1, the layers N + 2 and the first layer
    // N + 3, so that undo re-creates a page together with the containers commands name by id.
    explicit PvPage(PvObjects *parent, int id = 0);
    ~PvPage() override;

    QString typeName() const override;
    PvRegisteredObject *relatedObject(int kind) override;
    // A page without items is a default page, whatever its settings, layers and guide lines.
    bool isDefault() const override { return m_itemCount == 0; }

    PvPageSettings &settings() { return m_settings; }
    const PvPageSettings &settings() const { return m_settings; }
    PvGuideLines *guideLines() const { return m_guideLines; }
    PvLayers *layers() const { return m_layers; }
    PvGraphicsScene *scene() const { return m_scene; }

    // Kept up to date by the items as they join and leave the scene; group members count too.
    void itemAdded(int kind);
    void itemRemoved(int kind);
    int itemCount() const { return m_itemCount; }
    // Items of one kind code (QGraphicsItem::UserType + 1 .. + 6); 0 for any other code.
    int kindCount(int kind) const;

    // The scene's items without parent item; ascending order is bottom first.
    QList<PvItem *> topLevelItems(Qt::SortOrder order = Qt::AscendingOrder) const;
    void activateItems();
    void releaseItems();
    void updateItemsLayerState();

    QRectF sceneRect() const { return m_sceneRect; }
    QRectF itemsOutlineRect() const { return m_itemsOutlineRect; }
    QRectF itemsBoundingRect() const { return m_itemsBoundingRect; }
    void updateItemsRect();
    // Half a sheet beyond every paper edge, and further where items lie outside.
    void updateSceneRect();
    // Recomputes the paper from its code and orientation after the settings were replaced, and
    // lets the current edit view fit the shown page again.
    void applyPaperSize();

    // The ISO A format (paper code) and orientation that a content of width x height scene
    // units fits; used to choose the page of an imported drawing.
    static int paperFormat(double width, double height, int &orientation);

private:
    PvPageSettings m_settings;
    PvGuideLines *m_guideLines = nullptr;
    PvLayers *m_layers = nullptr;
    PvGraphicsScene *m_scene = nullptr;
    QRectF m_sceneRect;
    QRectF m_itemsOutlineRect;
    QRectF m_itemsBoundingRect;
    int m_itemCount = 0;
    int m_kindCounts[6] = {0, 0, 0, 0, 0, 0};
};
