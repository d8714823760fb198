#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QTransform>

class PvCurrentViewScope;
class PvPage;
class PvViewEdit;
class QPainter;

// Base of every view that shows one page. The zoom is held as a resolution: one scene unit is
// 0.25 mm, so 101.6 dpi is 100 %, where one scene unit covers one device pixel. While a view
// paints, handles an event or edits on its behalf it is the program-wide current view, which
// items and page painting read for zoom, alignment and snapping. Pushes and pops always pair up
// (PvCurrentViewScope pairs them); nested pushes restore in reverse order.
class PvView : public QGraphicsView
{
    Q_OBJECT
public:
    // The bits of the state-flag word. PvView itself reads only PixelHinting; the edit view
    // gives the others their meaning, and the items read some of them.
    enum StateFlag : quint32 {
        RubberBanding = 0x1,
        NodeRubberBanding = 0x2,
        NodeDragging = 0x4,
        PathDragging = 0x8,
        NodeSelectionReplaced = 0x10,
        NodeAlreadySelected = 0x20,
        ShiftDown = 0x40,          // Shift held at the last press or move
        CtrlDown = 0x80,           // Ctrl held at the last press or move
        MouseMoved = 0x100,
        DoubleClicked = 0x200,
        MultiNodeSelection = 0x400,
        ItemsMoved = 0x800,
        OutlineMode = 0x1000,
        PixelHinting = 0x2000,     // align lines to device pixels; taken over by the next setDpi
        TextSelecting = 0x4000,
        AutoScrolled = 0x8000,
        Interacting = 0x10000,
        SnapLookup = 0x20000,      // items hit-test by their bounding rectangles meanwhile
        DeferredRedraw = 0x80000
    };

    static constexpr double baseDpi = 101.6;
    static constexpr double hostedDpi = baseDpi * 0.8; // 1:1 while hosted by the host product
    static constexpr double minDpi = baseDpi / 10.0;
    static constexpr double maxDpi = baseDpi * 50.0;

    explicit PvView(QWidget *parent = nullptr);
    ~PvView() override;

    virtual void resetView();
    // Rounded to a whole percent and clamped to minDpi .. maxDpi.
    virtual void setDpi(double dpi);
    virtual void pushCurrentView();
    virtual void popCurrentView();
    virtual void updateSceneRect(bool recompute);
    // The display unit: 1 (mm) here.
    virtual int unit() const;
    // The paper size in scene units; (-1, -1) without a page.
    virtual QSizeF pageSize() const;
    // Pixels kept free around the page when the whole page is fitted.
    virtual double pageMargin() const;
    // What a view whose widgets are hidden shows instead of the page.
    virtual void paintPlaceholder(QPainter *painter, const QRectF &rect);

    // Null once the shown page is deleted, whoever deletes it.
    PvPage *page() const;
    // Shows a page: the one shown before keeps this view's zoom and scroll values; null shows none.
    virtual void setPage(PvPage *page);
    void saveScrollPosition();

    quint32 stateFlags() const { return m_stateFlags; }
    bool testStateFlag(StateFlag flag) const { return (m_stateFlags & flag) != 0; }
    void setStateFlag(StateFlag flag, bool on = true);

    double dpi() const { return m_dpi; }
    // Device pixels per scene unit; 1.0 is 101.6 dpi.
    double scale() const { return m_scale; }
    double hintOffset() const { return m_hintOffset; }
    bool pixelHinting() const { return m_pixelHinting; }
    int zoomMode() const { return m_zoomMode; }
    QTransform viewMatrix() const { return m_viewMatrix; }
    // Changes whenever anything that alignToPixel reads changes, and is never the same for two
    // different states of any two views, so that what was aligned for one can be kept.
    quint64 alignmentStamp() const { return m_alignmentStamp; }

    // The point moved to the nearest device-pixel position (with halfPixel, 0.4 pixel inside
    // the pixel on the point's side, where a one-pixel line is drawn sharply). Unchanged while
    // pixel hinting is off.
    QPointF alignToPixel(const QPointF &point, bool halfPixel) const;
    QPoint mapFromSceneAligned(const QPointF &point) const;
    QPolygonF alignPolygon(const QPolygonF &polygon) const;

    // The topmost enabled item (with selectable, the topmost one a click may select here) within
    // six pixels of the viewport point; where several overlap, the square narrows until one is
    // left.
    QGraphicsItem *itemAt(bool selectable, const QPoint &viewportPos) const;
    // Whether a click in this view may select the item: its selectable flag here.
    virtual bool isSelectableHere(const QGraphicsItem *item) const;
    // Shows or hides the viewport, the scroll bars, the corner widget and every scroll-bar
    // widget together; while they are hidden the view paints its placeholder.
    void setWidgetsVisible(bool visible);

    void centerPageHorizontally();
    void centerPageVertically();

    // Switches the view into (on) or out of the state for rendering at a fixed resolution: the
    // view's zoom and matrices are put aside and restored when switched off. mode becomes
    // Pv::outputMode.
    void setExportScale(double dpi, bool on, int mode);

    // The view that is painting or hit-testing; null when no view is pushed.
    static PvView *currentView() { return s_currentView; }

signals:
    // A click on the view while its widgets are hidden.
    void hiddenViewMouseClick();

public slots:
    virtual void zoom1_1();
    virtual void zoomPage();
    void invalidate();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

    // A guarded pointer needs no connection, so it survives the page's releaseItems, which cuts
    // every connection of the page when any view leaves it.
    QPointer<PvPage> m_page;
    // Called when the shown page is deleted (undo of its creation, a page delete); its items are
    // gone by then and must not be touched. The page's scene tells, as the page's own signals
    // may have been cut.
    virtual void pageDestroyed();
    QMetaObject::Connection m_sceneDestroyed;
    quint32 m_stateFlags = 0;
    double m_dpi = 96.0;
    double m_scale = 96.0 / baseDpi;
    double m_hintOffset = 0.4;
    QTransform m_viewMatrix;
    QTransform m_inverseViewMatrix;
    // Their types, for alignToPixel; set wherever the two are.
    QTransform::TransformationType m_viewMatrixType = QTransform::TxNone;
    QTransform::TransformationType m_inverseViewMatrixType = QTransform::TxNone;
    bool m_pixelHinting = false;
    quint64 m_alignmentStamp = ++s_alignmentCounter;
    int m_zoomMode = 1; // 0 one-to-one, 1 free, 2 whole page
    bool m_hiddenPressed = false;

    // Set by the edit view's push; every pop restores it together with the current view.
    static PvViewEdit *s_currentEditView;
    // What a push replaced: one entry for both pointers, so that they cannot get out of step.
    struct SavedCurrentViews
    {
        PvView *view;
        PvViewEdit *editView;
    };
    static QList<SavedCurrentViews> s_viewStack;

private:
    friend class PvCurrentViewScope;
    // The pop of a view that is gone: the views current before the latest push come back.
    static void restoreCurrentViews();

    static PvView *s_currentView;
    static quint64 s_alignmentCounter;
};
