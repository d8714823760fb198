#pragma once

#include "PvObject.h"
#include "PvPageArea.h"
#include "PvPageSettings.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPrinter>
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
class QGraphicsItem;
class QGraphicsScene;
class PvGuideLines;
class PvItem;
class PvItemGroup;
class PvLayers;
class PvObjects;
class QPainter;

// One entry of a page's zoom history: the view's zoom and its scroll-bar values.
struct PvPageViewState
{
    double dpi = 0.0; // 101.6 is 100 %
    int horizontalScroll = 0;
    int verticalScroll = 0;
};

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
    // A deleted item has the scene rebuild its item index from scratch, at the page's own depth,
    // on the next pass of the event loop: once the whole deletion is over. (At the automatic
    // depth, which a rebuild used to keep for the rest of the run, a large drawing an undo
    // brings back repaints slowly.)
    void resetSceneIndex();
    static constexpr int sceneIndexDepth = 8;
    int itemCount() const { return m_itemCount; }
    // Items of one kind code (QGraphicsItem::UserType + 1 .. + 6); 0 for any other code.
    int kindCount(int kind) const;

    // The scene's items without parent item; ascending order is bottom first.
    QList<PvItem *> topLevelItems(Qt::SortOrder order = Qt::AscendingOrder) const;
    // The same for any graphics item of the scene, program item or not; for the exporters.
    QList<QGraphicsItem *> collectItems(Qt::SortOrder order) const;
    void activateItems();
    void releaseItems();
    void updateItemsLayerState();

    // A page read from a file measures its items only when one of these is first asked for:
    // most pages of a large document are never shown, and the measure walks every item.
    QRectF sceneRect() const { measureLoadedItems(); return m_sceneRect; }
    QRectF itemsOutlineRect() const { measureLoadedItems(); return m_itemsOutlineRect; }
    // Measured when first asked for after updateItemsRect, in a walk of its own: the program
    // reads only the outline, and every item's bounding rectangle costs as much again.
    QRectF itemsBoundingRect() const;
    void updateItemsRect();
    // Half a sheet beyond every paper edge, and further where items lie outside.
    void updateSceneRect();
    // Recomputes the paper from its code and orientation after the settings were replaced, and
    // lets the current edit view fit the shown page again.
    void applyPaperSize();

    // Rendering outside the edit view: printing, export, previews and icons set the paint state
    // the items read and render the scene. The paint state stays as the last of them set it.
    // The part of the paper that carries something: items, the border rectangle, header and
    // footer (measured with the painter's font when a painter is given), clipped to the paper.
    QRectF contentRect(QPainter *painter);
    // The whole page into the painter's device. printable is the printer's page rectangle in
    // device pixels (full-page mode), null for export; the page is then scaled down so that no
    // content lies in the unprintable margins, with 1 mm to spare. Printing and export callers
    // clear the brush caches around their rendering.
    void render(QPainter *painter, const QRect *printable);
    // The page's paper format and orientation on the printer, zero margins, full-page mode; false
    // when the printer does not take the format within 10 mm and got the fallback paper instead.
    bool setupPrinter(QPrinter *printer, QPrinter::PaperSize fallback);
    // 256 x 256: the sheet centred on a transparent square; for a document whose viewing is
    // protected the icon "fileEncrypt256" instead, with nothing of the page drawn.
    QPixmap previewPixmap();
    // 32 x 32 of one item of the page alone; the item is left selected beside the selection
    // there was. An empty icon without an item.
    QIcon itemIcon(PvItem *item);
    // The topmost library element flagged for the page selection, else the topmost library
    // element; an empty icon when the page has none.
    QIcon pageIcon();

    // The zoom history of the views, at most 10 states back and 10 forward. The views push the
    // state they leave before every zoom change; a page never shown only takes it as its state.
    static constexpr int HistoryLimit = 10;
    void pushViewHistory(double dpi, int hScroll, int vScroll);
    // The arguments carry the view's state in and the state to show out; false, with the
    // arguments left, when there is nothing to step to.
    bool viewBack(double &dpi, int &hScroll, int &vScroll);
    bool viewForward(double &dpi, int &hScroll, int &vScroll);
    // Oldest first.
    const QList<PvPageViewState> &backHistory() const { return m_backHistory; }
    // Nearest first.
    const QList<PvPageViewState> &forwardHistory() const { return m_forwardHistory; }

    // Scene units to and from the page's display unit (gridUnit). A "px" is 1.25 scene units
    // while linked to the host product. The mixed-value marker, and any value of an unknown
    // unit, passes unchanged.
    double toDisplayUnit(double sceneUnits) const;
    double fromDisplayUnit(double value) const;
    // Which part of the sheet lies under a scene point: header, footer and logo before the frame
    // band, the band before the paper.
    Pv::PageArea regionAt(const QPointF &scenePoint) const;

    // The page's description, the info text of its settings.
    QString description() const { return m_settings.info; }
    // An HTML table of the layer and item counts for the document properties.
    QString statisticsText() const;
    // At most one top-level item of a page makes the page's icon.
    void clearItemFlag4();
    // The page's picture in the library's page box: its first library element marked as the
    // icon source, else its first library element; empty without one.


    // The item factory of the native format: builds the item of an element token from the
    // element the reader stands on, reading its body; null for a kind it does not build. The
    // item kinds of the program are built in; a creator set here replaces the one of its token,
    // and a null creator brings the built-in one back (none for a token without one).
    using ItemCreator = std::function<PvItem *(PvXmlStreamReader &reader)>;
    static void setItemCreator(int token, const ItemCreator &creator);
    // Groups read their members through readItems; nesting deeper than this is a damaged file.
    static constexpr int MaxGroupDepth = 256;
    // The load budget of one page's texts (PvLoadBudget units). A text costs about 0.23 ms to
    // read and lay out at the first paint: this keeps about 15 000 small ones, some 3.5 s,
    // far more than a sheet shows legibly, and leaves room for the rest of the page.
    static constexpr double MaxTextUnits = 1.5e7;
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
    void measureLoadedItems() const
    {
        if (m_loadedItemsUnmeasured)
            const_cast<PvPage *>(this)->updateItemsRect();
    }

    PvPageSettings m_settings;
    PvGuideLines *m_guideLines = nullptr;
    PvLayers *m_layers = nullptr;
    PvGraphicsScene *m_scene = nullptr;
    QRectF m_sceneRect;
    QRectF m_itemsOutlineRect;
    mutable QRectF m_itemsBoundingRect;
    mutable bool m_itemsBoundingRectKnown = false;
    // Set by readXml: the items rectangles are not measured yet, and the scene rectangle holds
    // the paper part only.
    bool m_loadedItemsUnmeasured = false;
    int m_itemCount = 0;
    bool m_sceneIndexResetPending = false;
    int m_kindCounts[6] = {0, 0, 0, 0, 0, 0};
    QList<PvPageViewState> m_backHistory;
    QList<PvPageViewState> m_forwardHistory;
};
