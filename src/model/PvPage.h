#pragma once

#include "PvObject.h"
#include "PvPageSettings.h"

#include <QList>
#include <QPointF>
#include <functional>
#include <QRectF>

class PvCommand;
class PvGraphicsScene;
class PvGridPropertiesCommand;
class PvPageCreateCommand;
class PvSnapPropertiesCommand;
class PvUnitPropertiesCommand;
class QIcon;
class PvXmlStreamReader;
class PvXmlStreamWriter;
class QGraphicsScene;
class PvGuideLines;
class PvItem;
class PvItemGroup;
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
    // For a page just re-created by undo: its guide-line and layer containers take back the
    // ids the deleted page's containers had, which the commands on the page name. A container
    // whose id already matches stays; an id (or, for the layers, the id after it) that some
    // other object holds is not taken. The containers come back empty and with one fresh layer.
    void restoreContainerIds(int guideLinesId, int layersId);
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

    // The page's description, the info text of its settings.
    QString description() const { return m_settings.info; }
    // An HTML table of the layer and item counts for the document properties.
    QString statisticsText() const;
    // At most one top-level item of a page makes the page's icon.
    void clearItemFlag4();
    // The page's picture in the library's page box: its first library element marked as the
    // icon source, else its first library element; empty without one.
    QIcon libraryIcon() const;

    // The item factory of the native format: builds the item of an element token from the
    // element the reader stands on, reading its body; null for a kind it does not build. The
    // item kinds of the program are built in; a creator set here replaces the one of its token,
    // and a null creator brings the built-in one back (none for a token without one).
    using ItemCreator = std::function<PvItem *(PvXmlStreamReader &reader)>;
    static void setItemCreator(int token, const ItemCreator &creator);
    // Groups read their members through readItems; nesting deeper than this is a damaged file.
    static constexpr int MaxGroupDepth = 256;
    // Reads the item elements inside the current element into the scene, or into the group
    // when one is given; z runs up from the value passed. Unknown elements are skipped whole.
    static void readItems(PvXmlStreamReader &reader, QGraphicsScene *scene, PvItemGroup *parentGroup,
                          const QPointF *offset, QList<PvItem *> *created, double z);
    // False for no item and for an item that is not valid, which is deleted. With an offset the
    // item is pasted: moved by it and selected, on the current layer or in the group where it
    // was seen.
    static bool addLoadedItem(PvItem *item, QGraphicsScene *scene, PvItemGroup *parentGroup, double &z,
                              const QPointF *offset, QList<PvItem *> *created);
    bool addItem(PvItem *item, PvItemGroup *parentGroup, double &z, const QPointF *offset);
    // Puts back an item that an item command re-creates; false when it already is in a scene.
    bool insertItem(PvItem *item, PvItemGroup *parentGroup, int layerIndex, const QPointF &pos,
                    bool selectable, bool selected, double z);
    // Makes one group of the selected items among the page's top-level items, or among the
    // children of the given group, and records the grouping. Nothing for no selection or for a
    // single selected group.
    void groupSelectedItems(PvItemGroup *parentGroup = nullptr);

    // Command factories; nothing is pushed. The unit, grid and snap commands record the page as
    // it is now, so the caller builds them, changes the page, then pushes them.
    PvPageCreateCommand *appendPageCommand();
    PvPageCreateCommand *insertPageCommand();
    // One step that deletes the items, the layers, the guide lines and then the page, so that
    // undo brings everything back in reverse order under the old ids.
    PvCommand *deleteCommand();
    PvUnitPropertiesCommand *createUnitCommand();
    PvGridPropertiesCommand *createGridCommand();
    PvSnapPropertiesCommand *createSnapCommand();

    void writeXml(PvXmlStreamWriter &writer) const;
    // Reads the page element into this freshly built page.
    void readXml(PvXmlStreamReader &reader);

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
