// The refresh slots: they bring rulers, selectors and tool bars up to date with the view.

#include "PvMainWindow.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvAntialiasingComboBox.h"
#include "PvApplication.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvCharDialog.h"
#include "PvCharWidget.h"
#include "PvClipboard.h"
#include "PvColorComboBox.h"
#include "PvComboBox.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvDoubleSpinBox.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvGuideLines.h"
#include "PvItem.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvLibrary.h"
#include "PvLightnessComboBox.h"
#include "PvOriginComboBox.h"
#include "PvPage.h"
#include "PvPageSettings.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvProcessValues.h"
#include "PvRuler.h"
#include "PvToolBar.h"
#include "PvToolButton.h"
#include "PvTransparencyComboBox.h"
#include "PvUndoManager.h"
#include "PvUnits.h"
#include "PvUserOptions.h"
#include "PvViewEdit.h"
#include "PvZoomComboBox.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

// Reads the view, its page and document and the Pv options, and carries what it finds into
// actions, boxes, tabs and rulers. updateUi() is the full pass and calls the narrower slots in
// turn: tab pages first, then pen, brush and font, undo, selection and paste. updateSelection()
// ends by choosing the fields of the node page and then filling in the geometry values, an order
// the second step depends on. updateTool() stores a new tool in the view and starts a full pass.
// Until PvApplication::started is set, updateUi() and the other slots that test it return without
// touching a control.
void PvMainWindow::updateUi()
{
    // The tool bars report visibilityChanged to this slot, also while the window is still being
    // put together; such early calls end here.
    if (!PvApplication::started)
        return;
    // The view follows its document's current page; a page of another document, or none (the
    // host link before its first drawing), is left alone.
    PvPage *shown = m_document ? m_document->currentPage() : nullptr;
    if (shown && m_view->page() && m_view->document() == m_document && m_view->page() != shown)
        m_view->setPage(shown);
    // Read only after the page switch above, so that what follows describes the page now shown.
    PvPage *page = currentPage();
    PvDocument *document = m_view->document();
    // A view without a document falls back to m_document, so that the encryption state, the page
    // count and the modified mark still have a source.
    if (!document)
        document = m_document;
    // Being encrypted does not by itself hide a drawing: viewable rests on viewingProtected(),
    // editable on the document as well. An encrypted drawing can therefore be viewable and still
    // not editable, a case the status tips below tell apart.
    const bool encrypted = document && document->encryption().isEncrypted();
    const bool viewable = page && !viewingProtected();
    // A drawing the user may not see is as good as no page for every command that works on it.
    const bool editable = viewable && document && document->isEditable();

    for (PvAction *action : {m_toolTransform, m_toolNode, m_toolEdit, m_toolLine, m_toolCurve, m_toolFreeLine,
                             m_toolRect, m_toolEllipse, m_toolText, m_toolPixmap, m_pipette, m_viewToolRotate,
                             m_viewToolShear, m_viewToolTransRect, m_viewShowOutline, m_gridVisible, m_snapEnabled})
        action->setEnabled(editable);

    // Zooming leaves the drawing as it is, so viewable is enough and a read-only drawing can still
    // be zoomed.
    for (PvAction *action : {m_zoomPlus, m_zoomMinus, m_zoomPage, m_zoom1_1, m_zoomPageWidth, m_zoomAll})
        action->setEnabled(viewable);
    m_zoomComboBox->setEnabled(viewable);
    // viewable has to come first: it implies a page, and the short circuit keeps the history from
    // being read through a null pointer.
    m_zoomPrev->setEnabled(viewable && !page->backHistory().isEmpty());
    m_zoomNext->setEnabled(viewable && !page->forwardHistory().isEmpty());
    m_zoomComboBox->setZoom(m_view->dpi());


    if (PvPage *current = m_document ? m_document->currentPage() : nullptr) {
        const int unit = current->settings().gridUnit;
        if (m_unitGroup) {
            for (QAction *action : m_unitGroup->actions()) {
                // Only the matching action is ticked and none is unticked by hand; that is left to
                // the action group, which in its exclusive mode clears the former tick.
                if (action->data().toInt() == unit)
                    action->setChecked(true);
            }
        }
        if (m_unitMenu)
            m_unitMenu->setIcon(unitIcon(unit));
    }

    // The transform tool names the handle kinds that are switched on.
    const bool rotate = Pv::selectionHandleFlags & 0x02;
    // Bit 0x02 stands for rotating and 0x04 for shearing. A value of 0x06 picks the first text
    // below, 0x04 alone the third and neither bit the last. The same bits tick the two handle
    // buttons further down.
    const bool shear = Pv::selectionHandleFlags & 0x04;
    QString tip;
    QString statusTip;
    if (rotate && shear) {
        tip = tr("Elemente verschieben, skalieren, rotieren, scheren");
        statusTip = tr("Mit gedrückter <b>linker Maustaste</b> Elemente verschieben, skalieren, rotieren, scheren. "
                       "Mit gleichzeitig gedrückter <b>Shift-Taste</b> Seitenverhältnis beim Skalieren ändern. ");
    } else if (rotate) {
        tip = tr("Elemente verschieben, skalieren, rotieren");
        statusTip = tr("Mit gedrückter <b>linker Maustaste</b> Elemente verschieben, skalieren, rotieren. "
                       "Mit gleichzeitig gedrückter <b>Shift-Taste</b> Seitenverhältnis beim Skalieren ändern. ");
    } else if (shear) {
        tip = tr("Elemente verschieben, skalieren, scheren");
        statusTip = tr("Mit gedrückter <b>linker Maustaste</b> Elemente verschieben, skalieren, scheren. "
                       "Mit gleichzeitig gedrückter <b>Shift-Taste</b> Seitenverhältnis beim Skalieren ändern. ");
    } else {
        tip = tr("Elemente verschieben, skalieren");
        statusTip = tr("Mit gedrückter <b>linker Maustaste</b> Elemente verschieben, skalieren. "
                       "Mit gleichzeitig gedrückter <b>Shift-Taste</b> Seitenverhältnis beim Skalieren ändern. ");
    }
    // The checks run from the strongest limit to the weakest. A drawing that cannot be viewed is
    // not editable either, so testing editable first would name the lesser reason. Only the status
    // tip is replaced; the tool tip goes on naming the handles.
    if (!viewable)
        statusTip = tr("Die Zeichnung kann nicht angezeigt werden, weil sie geschützt ist!");
    else if (!editable && encrypted)
        statusTip = tr("Die Zeichnung kann nicht bearbeitet werden, weil sie geschützt ist!");
    else if (!editable)
        statusTip = tr("Die Zeichnung kann nicht bearbeitet werden, weil sie schreibgeschützt ist!");
    m_toolTransform->setToolTip(tip);
    m_toolTransform->setStatusTip(statusTip);

    // The hint comes back in place of an earlier hint or an empty bar; a message still on show
    // (a confirmation's two seconds, a progress text) keeps its place.
    auto *bar = qobject_cast<KvStatusBar *>(statusBar());
    // A status bar of another class gives a null pointer here and counts as empty, so the hint is
    // asked for. Where a message keeps its place, the last branch still ticks the action of the
    // current tool.
    const QString message = bar ? bar->messageLabel()->text() : QString();
    if (message.isEmpty() || message == m_toolHint)
        showToolHint();
    else if (PvAction *action = toolAction())
        action->setChecked(true);

    // In the text tools the Delete key belongs to the text.
    const Pv::ToolState tool = m_view->tool();
    if (tool == Pv::ToolNode) {
        m_editDelete->setShortcuts(deleteShortcuts());
        m_editDelete->setStatusTip(tr("Ausgewählte Knoten löschen"));
    } else if (tool == Pv::ToolEdit || tool == Pv::ToolText) {
        // A shortcut left on the action would be matched before the normal key handling, and the
        // text being edited might not get the key. The other branches set the shortcuts again,
        // because the tool before may have been a text tool.
        m_editDelete->setShortcuts(QList<QKeySequence>());
        m_editDelete->setStatusTip(tr("Ausgewählten Text löschen"));
    } else {
        m_editDelete->setShortcuts(deleteShortcuts());
        m_editDelete->setStatusTip(tr("Ausgewählte Elemente löschen"));
    }

    updateToolBarPages();

    m_viewToolRotate->setChecked(Pv::selectionHandleFlags & 0x02);
    m_viewToolShear->setChecked(Pv::selectionHandleFlags & 0x04);
    m_viewToolTransRect->setChecked(Pv::selectionHandleFlags & 0x10);

    updatePen();
    updateBrush();
    updateFont();

    for (PvAction *action : {m_fileNew, m_fileNewPopup, m_fileOpen, m_fileOpenPopup, m_fileSave, m_fileSaveAs,
                             m_fileExit})
        action->setEnabled(true);
    // What the view may not show is not put on paper or into another format either.
    const bool visibleDrawing = !viewingProtected();
    // Only the protection counts here; unlike viewable, the test does not ask for a page.
    for (PvAction *action : {m_fileExport, m_filePrint, m_filePrintPreview})
        action->setEnabled(visibleDrawing);
    // Exactly one of the two is enabled at a time. Without a document encrypted is false, which
    // leaves encrypting as the enabled one.
    m_fileEncrypt->setEnabled(!encrypted);
    m_fileDecrypt->setEnabled(encrypted);
    m_fileProperties->setEnabled(!encrypted);
    updateUndoRedo();
    updateSelection();
    // While the check is deferred, the clipboard is not looked at from here. updatePasteAction()
    // clears the flag itself, so after a call of it from elsewhere this pass checks again.
    if (!m_pasteCheckDeferred)
        updatePasteAction();

    m_viewToggleFullScreen->setEnabled(true);
    m_viewToggleFullScreen->setChecked(isFullScreen());
    if (m_unitMenu)
        m_unitMenu->setEnabled(editable);
    m_viewGridProperties->setEnabled(editable);
    m_viewSnapToProperties->setEnabled(editable);
    m_viewShowRuler->setEnabled(editable);
    m_viewShowRuler->setChecked(Pv::showRulerOption);
    m_viewShowLibrary->setEnabled(true);
    // isVisibleTo() answers whether the library would be on show if the window were, so the tick
    // does not go out while the window itself is hidden.
    m_viewShowLibrary->setChecked(m_library->isVisibleTo(this));
    m_viewShowStatusBar->setEnabled(true);
    m_viewShowStatusBar->setChecked(Pv::showStatusBarOption);
    m_viewShowOutline->setChecked(Pv::outlineModeOption);
    m_viewShowHinting->setEnabled(editable);
    m_viewShowHinting->setChecked(Pv::pixelHintingOption);
    m_viewAutoUpdate->setEnabled(editable);
    m_viewAutoUpdate->setChecked(Pv::hostAutoUpdate);
    const struct { PvAction *action; PvToolBar *bar; } switches[] = {
        {m_viewShowFileToolBar, m_fileToolBar}, {m_viewShowEditToolBar, m_editToolBar},
        {m_viewShowUndoToolBar, m_undoToolBar}, {m_viewShowZoomToolBar, m_zoomToolBar},
        {m_viewShowGroupToolBar, m_groupToolBar}, {m_viewShowArrangeToolBar, m_arrangeToolBar},
        {m_viewShowAlignToolBar, m_alignToolBar}, {m_viewShowToolToolBar, m_toolToolBar},
        {m_viewShowViewToolBar, m_viewToolBar}, {m_viewShowSnapToolBar, m_snapToolBar},
        {m_viewShowGridToolBar, m_gridToolBar}, {m_viewShowStyleToolBar, m_styleToolBar},
        {m_viewShowGeometryToolBar, m_geometryToolBar},
    };
    for (const auto &entry : switches) {
        if (entry.action && entry.bar) {
            entry.action->setEnabled(true);
            // isHidden() tells whether the bar itself was switched off. isVisible() would also be
            // false while the main window is hidden, and would then clear the ticks of bars that
            // are switched on.
            entry.action->setChecked(!entry.bar->isHidden());
        }
    }
    const struct { PvAction *action; bool on; } appearance[] = {
        {m_viewToolBarLocked, Pv::lockToolBarsOption}, {m_viewToolSmallIcons, Pv::smallIconsOption},
        {m_viewToolIconText, Pv::showIconTextOption}, {m_viewToolSmallIconText, Pv::smallIconTextOption},
    };
    // The ticks come from the options, not from the bars. An option therefore has to be stored
    // before the next refresh; otherwise a tick just changed by the user would be turned back
    // here.
    for (const auto &entry : appearance) {
        entry.action->setEnabled(true);
        entry.action->setChecked(entry.on);
    }

    // Without a page the settings are null, and the ticks for grid, snapping and targets below all
    // fall back to off.
    const PvPageSettings *settings = page ? &page->settings() : nullptr;
    const bool snapping = settings && settings->snapEnabled;
    m_gridVisible->setChecked(settings && settings->grid.gridLayer != 0);
    m_snapEnabled->setChecked(snapping);
    // Switched off, the targets still show what the page keeps.
    const PvAction *const targets[] = {m_snapToNode, m_snapToIntersection, m_snapToPath, m_snapToCenter,
                                       m_snapToBoundingNode, m_snapToBoundingRect, m_snapToGuide, m_snapToGrid};
    // Bit i of snapPoints belongs to targets[i], so the order of the array gives the bits their
    // meaning and must not change on its own. A value of 0x05, bits 0 and 2, ticks m_snapToNode
    // and m_snapToPath.
    for (int i = 0; i < 8; ++i) {
        auto *action = const_cast<PvAction *>(targets[i]);
        action->setEnabled(editable && snapping);
        action->setChecked(settings && (settings->snapPoints & (1 << i)));
    }
    if (settings) {
        // The values 1, 2 and 4 stand for full, half and quarter density. With another value, or
        // without a page, no action is touched and the former tick stays.
        switch (settings->grid.docGrid) {
        case 1: m_gridFullDensity->setChecked(true); break;
        case 2: m_gridHalfDensity->setChecked(true); break;
        case 4: m_gridQuarterDensity->setChecked(true); break;
        default: break;
        }
    }
    const PvGuideLines *guides = page ? page->guideLines() : nullptr;
    const bool guidesVisible = guides && guides->isVisible();
    m_viewGuideLinesSetVisible->setEnabled(editable);
    m_viewGuideLinesSetVisible->setChecked(guidesVisible);
    m_guideLineAdd->setEnabled(editable && guidesVisible);
    // guidesVisible is true only if there are guide lines to ask, so testing it first keeps
    // count() off a null pointer.
    const bool guideToEdit = editable && guidesVisible && guides->count() > 0;
    for (PvAction *action : {m_guideLineDelete, m_viewGuideLinesDeleteAll, m_guideLineProperties})
        action->setEnabled(guideToEdit);
    // Without a reported change in the layers the selector is left alone, which matters as this
    // pass runs often.
    if (page && page->layers()->childrenChanged())
        updateLayerSelector(true);

    // A missing document or page counts as zero. editable needs both of them, so the page and
    // layer commands below are off in that case.
    const int pages = document ? document->count() : 0;
    const int layers = page ? page->layers()->count() : 0;
    const bool growPages = editable && m_view->isEditable() && pages < 100;
    m_pageAdd->setEnabled(growPages);
    m_pageInsert->setEnabled(growPages);
    m_pageDelete->setEnabled(growPages && pages > 1);
    m_pagesOrder->setEnabled(editable && pages > 1);
    m_pageProperties->setEnabled(editable);
    const bool growLayers = editable && m_view->isEditable() && layers < 100;
    m_layerAdd->setEnabled(growLayers);
    m_layerInsert->setEnabled(growLayers);
    m_layerDelete->setEnabled(growLayers && layers > 1);
    m_layersOrder->setEnabled(editable && layers > 1);
    m_layerProperties->setEnabled(editable);
    m_helpContext->setEnabled(true);
    m_helpAbout->setEnabled(true);

    m_penWidthBox->setUnit(m_view->unit(), 5.0f);
    // Reads the state given to the unit menu further up, so it has to come after that step.
    // Without a menu, editable stands in for it.
    const bool unitMenuEnabled = m_unitMenu ? m_unitMenu->isEnabled() : editable;
    m_horizontalRuler->setToolTip(unitMenuEnabled ? tr("Einheit des Lineals per Kontextmenü änderbar.")
                                                  : tr("Das Dokument ist nicht editierbar."));
    m_cornerRuler->setToolTip(m_horizontalRuler->toolTip());
    // The marks are worked out before update(), which only schedules the repaint; the painting
    // that follows finds them ready.
    for (PvRuler *ruler : {m_horizontalRuler, m_verticalRuler, m_cornerRuler}) {
        ruler->computeSelectionMarks();
        ruler->update();
    }
    // The 'g' format drops trailing zeros: a step of 15.0 turns into "15° links drehen", one of
    // 22.5 into "22.5° links drehen".
    const QString step = QString::number(fieldValue("rotateStep"), 'g', -1);
    const QString factor = QString::number(fieldValue("sizeFactor"), 'g', -1);
    // Looking up a missing key gives a null pointer, so an action that was not built is passed
    // over; the same goes for the three lookups below.
    if (PvAction *left = m_geometryActions.value(QStringLiteral("angleRotateLeft"))) {
        left->setText(tr("%1° links drehen").arg(step));
        left->setIconText(tr("%1° links").arg(step));
        left->setToolTip(tr("Um %1° nach links drehen").arg(step));
    }
    if (PvAction *right = m_geometryActions.value(QStringLiteral("angleRotateRight"))) {
        right->setText(tr("%1° rechts drehen").arg(step));
        right->setIconText(tr("%1° rechts").arg(step));
        right->setToolTip(tr("Um %1° nach rechts drehen").arg(step));
    }
    if (PvAction *up = m_geometryActions.value(QStringLiteral("sizeUp"))) {
        up->setText(tr("Um Faktor %1 vergrößern").arg(factor));
        up->setToolTip(up->text());
    }
    if (PvAction *down = m_geometryActions.value(QStringLiteral("sizeDown"))) {
        down->setText(tr("Um Faktor %1 verkleinern").arg(factor));
        down->setToolTip(down->text());
    }

    // updateSelection() may just have switched off the tab of this state, which happens when pen,
    // brush and font are all undefined and there is no other page to turn to. The tab in force is
    // switched on again; a state without a tab is ignored.
    const int styleState = m_view->styleState();
    if (styleState >= 0 && styleState < m_styleToolBar->tabWidget()->count())
        m_styleToolBar->tabWidget()->setTabEnabled(styleState, true);
    updatePageSelector();
    // Qt shows the mark at the [*] placeholder of the window title. Without a document the window
    // counts as unmodified.
    setWindowModified(document && document->isModified());
}

// Works straight from the view, with no fallback to m_document: without a document in the view
// editable is false, and what is derived from it is off. Commands on items, style bar, geometry
// fields and node commands are set first, and the values are filled in at the end.
void PvMainWindow::updateSelection()
{
    if (!PvApplication::started)
        return;
    PvDocument *document = m_view->document();
    PvPage *page = m_view->page();
    const bool editable = document && document->isEditable();
    const int count = m_view->selectedItems().size();
    // editable is part of selected, and through it of one and several, so the commands below need
    // not ask for it again. It also means that copying items is off in a document that cannot be
    // edited.
    const bool selected = editable && m_view->hasSelection();
    const bool one = selected && count == 1;
    const bool several = selected && count > 1;
    const bool groups = editable && m_view->selectionAllGroups();
    const bool openGroup = editable && page && m_view->isEditable() && m_view->openGroup();
    const Pv::ToolState tool = m_view->tool();

    if (tool == Pv::ToolEdit || tool == Pv::ToolText) {
        // In the text tools, cut and copy work on the text marked inside the item, so a selected
        // item is not enough. With no text item, or nothing marked in it, both are off.
        PvItem *text = m_view->textEditItem();
        const bool textSelected = page && m_view->isEditable() && text && text->hasSelection();
        m_editCut->setEnabled(textSelected);
        m_editCopy->setEnabled(textSelected);
        m_editSelectAll->setEnabled(editable);
        m_editClearSelect->setEnabled(editable);
        m_editDuplicate->setEnabled(false);
    } else {
        m_editCut->setEnabled(selected);
        m_editCopy->setEnabled(selected);
        m_editClearSelect->setEnabled(selected);
        m_editDuplicate->setEnabled(selected);
        // The node tool deletes the selected nodes, so it needs some.
        m_editDelete->setEnabled(selected && (tool != Pv::ToolNode || m_view->nodeCounters()[0] > 0));
        m_editSelectAll->setEnabled(editable);
        m_editItemProperties->setEnabled(one);

        {
            // Disabling the current tab makes a QTabWidget turn to another one and emit
            // currentChanged. The two blockers keep that from reaching the slots as if the user
            // had turned the page; they last until the end of this block.
            const QSignalBlocker blocker(m_styleToolBar);
            const QSignalBlocker tabBlocker(m_styleToolBar->tabWidget());
            m_styleToolBar->setEnabled(editable);
            // The index is the style state, with 0 for the pen, 1 for the brush and 2 for the
            // font. The tabs and the rows of the order table below rely on the same numbering.
            const bool enabled[3] = {m_view->penDefined(), m_view->brushDefined(), m_view->fontDefined()};
            for (int i = 0; i < 3 && i < m_styleToolBar->tabWidget()->count(); ++i)
                m_styleToolBar->tabWidget()->setTabEnabled(i, enabled[i]);
            // "None" can be chosen with nothing selected or with a single item that is not a
            // group; several items or one group rule it out. first() is reached only with a count
            // of 1, never on an empty list.
            const bool noneAllowed =
                count == 0 || (count == 1 && m_view->selectedItems().first()->type() != PvItem::GroupKind);
            m_penStyleBox->setNoneAllowed(noneAllowed);
            m_brushStyleBox->setNoneAllowed(noneAllowed);
            // A page the selection cannot show gives way to the next one that it can.
            static const int order[3][2] = {{Pv::StyleBrush, Pv::StyleFont},
                                            {Pv::StylePen, Pv::StyleFont},
                                            {Pv::StylePen, Pv::StyleBrush}};
            // Suppose the state is 0, the pen, and only the font is defined: row 0 tries the
            // brush, finds it off, and goes on to the font, which becomes the new state. If none
            // of the three is defined, the state stays as it is.
            const int state = m_view->styleState();
            if (state >= 0 && state < 3 && !enabled[state]) {
                for (int next : order[state]) {
                    if (enabled[next]) {
                        m_view->setStyleState(Pv::StyleState(next));
                        break;
                    }
                }
            }
        }
    }

    for (PvAction *action : {m_zoomSelection, m_groupCreate, m_arrangeToFront, m_arrangeToBack, m_arrangeForward,
                             m_arrangeBackward, m_alignLeftGuideLine, m_alignHCenterGuideLine,
                             m_alignRightGuideLine, m_alignTopGuideLine, m_alignVCenterGuideLine,
                             m_alignBottomGuideLine})
        action->setEnabled(selected);
    // Aligning items with each other and reversing their order need at least two of them, while
    // the guide-line variants above make do with one.
    for (PvAction *action : {m_arrangeReverse, m_alignLeft, m_alignHCenter, m_alignRight, m_alignTop, m_alignVCenter,
                             m_alignBottom})
        action->setEnabled(several);
    m_groupDestroy->setEnabled(groups);
    m_groupOpen->setEnabled(groups && one);
    const PvLayer *layer = page ? page->layers()->currentLayer() : nullptr;
    // A group stays open while its layer is locked. Without a page there is no layer to ask, but
    // openGroup is false then as well.
    m_groupClose->setEnabled(openGroup && !(layer && layer->isLocked()));

    m_geometryToolBar->setEnabled(editable);
    // Names without a field in the map are skipped. The fields of the node page, such as nodeX,
    // are not in this list and keep their state.
    for (const char *name : {"angle", "rotateStep", "sizeX", "sizeY", "sizeWidth", "sizeHeight", "sizeFactor",
                             "originX", "originY", "scaleX", "shearY", "shearX", "scaleY"}) {
        if (PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name)))
            field->setEnabled(selected);
    }
    for (const char *key : {"angleRotate90Left", "angleRotate90Right", "angleRotateLeft", "angleRotateRight",
                            "reflectHoriz", "reflectVert", "sizeUp", "sizeDown", "sizeDouble", "sizeHalf"}) {
        if (PvAction *action = m_geometryActions.value(QLatin1String(key)))
            action->setEnabled(selected);
    }
    m_originBox->setEnabled(selected);
    m_geometryActions.value(QStringLiteral("transformReset"))->setEnabled(m_view->selectionTransformed());

    // The node statistics: selected nodes, polygon nodes, straight and curved segments, inner
    // nodes, open ends, nodes at curves, one-part and several-part closed polygons.
    const int *c = m_view->nodeCounters();
    const auto node = [this](const char *key, bool on) {
        if (PvAction *action = m_geometryActions.value(QLatin1String(key)))
            action->setEnabled(on);
    };
    node("nodeAdd", c[2] + c[3] > 0);
    node("nodeBreakLine", c[2] + c[3] > 0);
    node("nodeDelete", c[1] > 0);
    // A join takes two open ends, so a single one is not enough.
    node("nodeJoin", c[5] > 1);
    node("nodeJoinLine", c[5] > 1);
    node("nodeBreak", c[4] > 0);
    node("nodeToCurve", c[2] > 0);
    node("nodeToLine", c[3] > 0);
    node("nodeCurveCusp", c[6] > 0);
    node("nodeCurveSmooth", c[6] > 0);
    node("nodeCurveSymetric", c[6] > 0);
    node("nodeConvertToPath", m_view->convertibleCount() > 0);
    // Merging takes two closed polygons of either kind, resolving only ones with several parts.
    // With one of each, c[7] + c[8] is 2 and merging is on, while resolving is off because c[7] is
    // not 0.
    node("nodeMerge", c[7] + c[8] > 1);
    node("nodeResolve", c[8] > 0 && c[7] == 0);

    m_layersMoveSelection->setEnabled(selected && page && page->layers()->count() > 1);

    m_horizontalRuler->updateSelection();
    m_verticalRuler->updateSelection();
    // Has to run before updateGeometryToolBar(), as it sets the flags that decide which values the
    // node page asks the view for. The other way round, the flags would still be those of the
    // former selection.
    updateNodePage();
    updateItemCount();
    updateGeometryToolBar();
}

// The view gets the tool first, because updateUi() reads it back from there to set hints,
// shortcuts and ticks. The range test further down relies on the order of the tool values, so a
// new tool's place in that order decides whether it turns the bars.
void PvMainWindow::updateTool(Pv::ToolState tool)
{
    m_view->setTool(tool);
    // Drawing and editing tools turn the geometry bar unless it is locked; the pipette, zoom and
    // placement tools leave both bars as they are.
    if (tool >= Pv::ToolTransform && tool <= Pv::ToolPixmap) {
        // Only the wanted page is stored here; the tab itself turns in updateToolBarPages(),
        // called by the updateUi() below. Choosing the text tool stores the node page and the font
        // page, or with the lock on just the font page.
        if (!m_geometryLock->isChecked())
            m_view->storeGeometryState(tool == Pv::ToolTransform ? Pv::GeometryPosSize : Pv::GeometryNodes);
        if (tool == Pv::ToolEdit || tool == Pv::ToolText)
            m_view->storeStyleState(Pv::StyleFont);
    }
    updateUi();
}

// The number of the tool travels in the action's data, so an action put into the group has to
// carry it; without data toInt() gives 0, and the tool with that value would be chosen.
void PvMainWindow::toolGroupTriggered(QAction *action)
{
    updateTool(Pv::ToolState(action->data().toInt()));
}

// Fills in only the page the view's geometry state names. Fields on the other pages keep their old
// values until their state is current and this runs again.
void PvMainWindow::updateGeometryToolBar()
{
    if (!PvApplication::started || !m_view)
        return;
    const PvCurrentViewScope current(m_view);
    PvDocument *document = m_view->document();
    m_geometryToolBar->setEnabled(document && document->isEditable());
    const auto set = [this](const char *name, double value) {
        if (PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name)))
            field->setMixedValue(value);
    };
    switch (m_view->geometryState()) {
    case Pv::GeometryPosSize:
        set("sizeX", m_view->selectionXPos());
        set("sizeY", m_view->selectionYPos());
        set("sizeWidth", m_view->selectionWidth());
        set("sizeHeight", m_view->selectionHeight());
        break;
    // The angle is asked for only with a scene, an editable view and a selection; in other cases
    // the field shows 0.
    case Pv::GeometryAngle:
        set("angle", m_view->scene() && m_view->isEditable() && m_view->hasSelection() ? m_view->rotationAngle()
                                                                                         : 0.0);
        break;
    case Pv::GeometryOrigin:
        set("originX", m_view->selectionXPos());
        set("originY", m_view->selectionYPos());
        m_originBox->setCurrentData(m_view->selectionOriginState());
        break;
    // The pairing follows Qt's transformation matrix, in which m12 is the vertical shear and m21
    // the horizontal one. shearY therefore belongs to M12 and shearX to M21, which is easily
    // swapped by mistake.
    case Pv::GeometryTransform:
        set("scaleX", m_view->selectionTransformM11());
        set("shearY", m_view->selectionTransformM12());
        set("shearX", m_view->selectionTransformM21());
        set("scaleY", m_view->selectionTransformM22());
        break;
    case Pv::GeometryNodes:
        set("nodeX", m_view->nodeXPos());
        set("nodeY", m_view->nodeYPos());
        // These flags come from updateNodePage() and match the kind of item selected. A polygon
        // gets its deltas besides the position, an ellipse the rectangle size and both angles.
        if (m_showNodeDelta) {
            set("nodeDeltaX", m_view->nodeDeltaX());
            set("nodeDeltaY", m_view->nodeDeltaY());
        }
        if (m_showRectSize) {
            set("rectWidth", m_view->rectWidth());
            set("rectHeight", m_view->rectHeight());
        }
        if (m_showCornerRadius)
            set("roundRectRadius", m_view->roundRectRadius());
        if (m_showArcAngles) {
            set("ellipseStartAngle", m_view->ellipseStartAngle());
            set("ellipseStopAngle", m_view->ellipseStopAngle());
        }
        break;
    }
}

// Turns the tabs to the states the view keeps, then sets the unit labels and the number of
// decimals. It follows the states and does not change them, so a caller stores a new state first,
// as updateTool() does.
void PvMainWindow::updateToolBarPages()
{
    // A page the program turns to is not the user's choice; the bars' flag tells the slots so.
    const struct { PvToolBar *bar; int page; } bars[] = {
        {m_styleToolBar, m_view->styleState()},
        {m_geometryToolBar, m_view->geometryState()},
    };
    for (const auto &entry : bars) {
        QTabWidget *tabs = entry.bar ? entry.bar->tabWidget() : nullptr;
        // A bar without tabs, a state without a tab and a page already in front are passed over,
        // so the flag is raised only around a real change.
        if (!tabs || entry.page < 0 || entry.page >= tabs->count() || entry.page == tabs->currentIndex())
            continue;
        // currentChanged is emitted inside setCurrentIndex(), so the slots run between these two
        // calls and find the flag set. It has to be cleared straight away, or the user's next
        // click would be taken for the program's.
        entry.bar->setUpdating(true);
        tabs->setCurrentIndex(entry.page);
        entry.bar->setUpdating(false);
    }
    const QString unit = QStringLiteral(" [%1] ").arg(m_view->unitName());
    for (QLabel *label : qAsConst(m_geometryUnitLabels))
        label->setText(unit);
    PvPage *page = m_view->page();
    // Unit and grid density decide how many decimals make sense; without a page there is nothing
    // to ask and 1 is used. updateUi() gets here before the values are written, which matters
    // because a double spin box rounds a value to the decimals in force when it is set.
    const int decimals = page ? Pv::unitDecimals(m_view->unit(), page->settings().grid.docGrid) : 1;
    for (const char *name : {"sizeX", "sizeY", "sizeWidth", "sizeHeight", "originX", "originY", "nodeX", "nodeY",
                             "nodeDeltaX", "nodeDeltaY"}) {
        if (PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name)))
            field->setDecimals(decimals);
    }
}

// Shapes the node page for the kind of item selected and records the choice in four flags for
// updateGeometryToolBar(). A text item, for example, gets position, rectangle size and corner
// radius, but no deltas, angles or node commands.
void PvMainWindow::updateNodePage()
{
    const int type = m_view->selectionItemType();
    const bool polygon = type == PvItem::PolygonKind;
    const bool ellipse = type == PvItem::EllipseKind;
    const bool rounded = type == PvItem::RoundRectKind || type == PvItem::TextKind || type == PvItem::PixmapKind;
    m_showNodeDelta = polygon;
    m_showRectSize = !polygon;
    m_showCornerRadius = rounded;
    m_showArcAngles = ellipse;

    PvToolBar *page = m_geometryPages.at(Pv::GeometryNodes);
    // A label and its field share one key in their two maps, so they appear and vanish as a pair.
    const auto show = [this, page](const char *name, bool visible) {
        page->setWidgetVisible(m_geometryLabels.value(QLatin1String(name)), visible);
        page->setWidgetVisible(m_geometryFields.value(QLatin1String(name)), visible);
    };
    show("nodeX", true);
    show("nodeY", true);
    show("nodeDeltaX", m_showNodeDelta);
    show("nodeDeltaY", m_showNodeDelta);
    show("rectWidth", m_showRectSize);
    show("rectHeight", m_showRectSize);
    show("roundRectRadius", m_showCornerRadius);
    show("ellipseStopAngle", m_showArcAngles);
    show("ellipseStartAngle", m_showArcAngles);
    page->setWidgetVisible(m_nodeDegreeLabel, m_showArcAngles);
    page->setWidgetVisible(m_geometryUnitLabels.at(2), true);
    // The first separator belongs to the arc angles, the others to the node commands. The list may
    // be empty or hold a single entry, in which case the loop below does not run.
    if (!m_nodeGroupSeparators.isEmpty())
        PvToolBar::setActionVisible(m_nodeGroupSeparators.at(0), m_showArcAngles);
    for (int i = 1; i < m_nodeGroupSeparators.size(); ++i)
        PvToolBar::setActionVisible(m_nodeGroupSeparators.at(i), m_showNodeDelta);
    for (const char *key : {"nodeAdd", "nodeDelete", "nodeJoin", "nodeJoinLine", "nodeBreak", "nodeBreakLine",
                            "nodeToCurve", "nodeToLine", "nodeCurveCusp", "nodeCurveSmooth", "nodeCurveSymetric",
                            "nodeMerge", "nodeResolve"})
        m_geometryActions.value(QLatin1String(key))->setVisible(m_showNodeDelta);
    // The counterpart of the node commands above: those need a polygon, this one is for an item
    // that is not one yet.
    m_geometryActions.value(QStringLiteral("nodeConvertToPath"))->setVisible(!m_showNodeDelta);
}

// Decides from the entry chosen in m_penStyleBox which of the other boxes are shown. updatePen()
// therefore has to set that box before it calls this.
void PvMainWindow::updatePenControls()
{
    PvDocument *document = m_view->document();
    PvToolBar *page = m_stylePages.at(Pv::StylePen);
    page->setEnabled(document && document->isEditable());
    const QList<QWidget *> others = {m_penWidthBox,       m_penColorBox, m_penBkColorBox, m_penTransparencyBox,
                                     m_penCapBox,         m_penJoinBox,  m_penAntialiasingBox};
    // An undefined pen hides the style box too, leaving nothing on the page that could be set.
    if (!m_view->penDefined()) {
        page->setWidgetVisible(m_penStyleBox, false);
        for (QWidget *box : others)
            page->setWidgetVisible(box, false);
    } else {
        page->setWidgetVisible(m_penStyleBox, true);
        const int style = m_penStyleBox->dataAtOr(m_penStyleBox->currentIndex(), 0);
        // Both ends of the range rely on the order of the style values. A style outside it leaves
        // the boxes as they are.
        if (style >= PvPen::UndefinedStyle && style <= PvPen::DashDotDotLine) {
            const bool line = style != PvPen::NoLine;
            // Styles beyond SolidLine have a background colour to choose, a solid line has none.
            // For an undefined style the comparison would say nothing, so the view's pen is asked
            // instead.
            const bool background = style == PvPen::UndefinedStyle ? m_view->currentPen().hasBackground()
                                                                   : style > PvPen::SolidLine;
            for (QWidget *box : others)
                page->setWidgetVisible(box, box == m_penBkColorBox ? background : line);
        }
    }
    // A docked bar is laid out by the main window. A floating one is a window of its own and would
    // keep its old size after boxes have come or gone.
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

// Works like updatePenControls(), with one list of boxes for each fill style. It reads the style
// box, the direction box and the colour mode box, so updateBrush() has to set all three
// beforehand.
void PvMainWindow::updateBrushControls()
{
    PvDocument *document = m_view->document();
    PvToolBar *page = m_stylePages.at(Pv::StyleBrush);
    page->setEnabled(document && document->isEditable());
    const QList<QWidget *> others = {
        m_brushPatternBox,        m_brushGradientDirectionBox, m_brushGradientBox,          m_brushTextureBox,
        m_brushColorBox,          m_brushPatternColorBox,      m_brushPatternBkColorBox,    m_brushGradientColorsBox,
        m_brushGradientColor1Box, m_brushGradientLightnessBox, m_brushGradientColor2Box,    m_brushTransparencyBox};
    if (!m_view->brushDefined()) {
        page->setWidgetVisible(m_brushStyleBox, false);
        for (QWidget *box : others)
            page->setWidgetVisible(box, false);
    } else {
        page->setWidgetVisible(m_brushStyleBox, true);
        const int style = m_brushStyleBox->dataAtOr(m_brushStyleBox->currentIndex(), 0);
        QList<QWidget *> shown;
        switch (style) {
        case PvBrush::UndefinedFill:
        case PvBrush::SolidFill:
            shown = {m_brushColorBox, m_brushTransparencyBox};
            break;
        case PvBrush::PatternFill:
            shown = {m_brushPatternBox, m_brushPatternColorBox, m_brushPatternBkColorBox, m_brushTransparencyBox};
            break;
        case PvBrush::GradientFill:
            // Mode 0 of the colours box combines the first colour with a lightness, the other mode
            // with a second colour, so just one of the two last boxes is on show. updateBrush()
            // chooses mode 0 for a brush of a single colour.
            shown = {m_brushGradientBox, m_brushGradientDirectionBox, m_brushGradientColorsBox,
                     m_brushGradientColor1Box, m_brushTransparencyBox,
                     m_brushGradientColorsBox->currentIndex() == 0 ? static_cast<QWidget *>(m_brushGradientLightnessBox)
                                                                  : m_brushGradientColor2Box};
            break;
        case PvBrush::TextureFill:
            shown = {m_brushTextureBox, m_brushTransparencyBox};
            break;
        default:
            break;
        }
        // For a style outside the range the shown list is empty; without this test the loop would
        // hide all boxes but the style box.
        if (style >= PvBrush::UndefinedFill && style <= PvBrush::TextureFill) {
            if (style == PvBrush::GradientFill) {
                page->setWidgetVisible(m_brushGradientDirectionBox, true);
                // Entries of the box count from 0 and directions from 1, so entry 2 means
                // direction 3. updateBrush() goes the opposite way with direction - 1.
                m_brushGradientBox->setDirection(m_brushGradientDirectionBox->currentIndex() + 1);
            }
            for (QWidget *box : others)
                page->setWidgetVisible(box, shown.contains(box));
        }
    }
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

// Copies the view's pen into the boxes and then lets updatePenControls() choose which are shown.
// Painting of the page is off in between, so the half-filled state is not drawn; a return added
// before the last line would leave it off for good.
void PvMainWindow::updatePen()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StylePen);
    page->setUpdatesEnabled(false);
    const PvPen &pen = m_view->currentPen();
    // The pen may have no line although the list lacks that entry. It is put in at the top so that
    // the next line finds something to select, and the look at entry 0 keeps it from being added
    // twice.
    if (pen.style == PvPen::NoLine && m_penStyleBox->dataAt(0) != PvPen::NoLine)
        m_penStyleBox->insertStyle(0, PvPen::NoLine);
    m_penStyleBox->setCurrentData(pen.style);
    m_penWidthBox->setCurrentRealData(pen.width);
    m_penColorBox->setColor(pen.color);
    m_penBkColorBox->setColor(pen.bkColor);
    m_penTransparencyBox->setCurrentNearestData(pen.color.alpha());
    m_penCapBox->setCurrentData(pen.cap);
    m_penJoinBox->setCurrentData(pen.join);
    m_penAntialiasingBox->setCurrentData(pen.antialiasing);
    updatePenControls();
    page->setUpdatesEnabled(true);
}

// Follows the same steps as updatePen(), with painting of the page switched off and on around
// them.
void PvMainWindow::updateBrush()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StyleBrush);
    page->setUpdatesEnabled(false);
    const PvBrush &brush = m_view->currentBrush();
    m_brushStyleBox->setBrushStyle(brush.style);
    m_brushPatternBox->setCurrentData(brush.pattern);
    const int direction = brush.gradientDirection();
    m_brushGradientDirectionBox->setCurrentIndex(direction - 1);
    m_brushGradientBox->setDirection(direction);
    m_brushGradientBox->setCurrentData(brush.gradient);
    m_brushTextureBox->setCurrentData(brush.texture);
    // What color and bkColor mean depends on the style, so only the boxes belonging to the current
    // style are filled. The others keep the colours they showed last.
    switch (brush.style) {
    case PvBrush::UndefinedFill:
    case PvBrush::SolidFill:
        m_brushColorBox->setColor(brush.color);
        break;
    case PvBrush::PatternFill:
        m_brushPatternColorBox->setColor(brush.color);
        m_brushPatternBkColorBox->setColor(brush.bkColor);
        break;
    case PvBrush::GradientFill:
        m_brushGradientColor1Box->setColor(brush.color);
        // Setting the mode is part of the result, not just display: updateBrushControls() reads
        // this index to choose between the lightness box and the second colour box.
        if (brush.isSingleColor()) {
            m_brushGradientColorsBox->setCurrentIndex(0);
            m_brushGradientLightnessBox->setColor(brush.bkColor);
        } else {
            m_brushGradientColorsBox->setCurrentIndex(1);
            m_brushGradientColor2Box->setColor(brush.bkColor);
        }
        break;
    default:
        break;
    }
    m_brushTransparencyBox->setCurrentNearestData(brush.color.alpha());
    // Comes after the boxes are filled because it goes by their entries, not by the brush.
    updateBrushControls();
    page->setUpdatesEnabled(true);
}

// Fills the font page from the view's current font. Painting of the page is off until the last
// line, so no return may be added in between.
void PvMainWindow::updateFont()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StyleFont);
    page->setUpdatesEnabled(false);
    const PvFont &font = m_view->currentFont();
    m_fontFamilyBox->setCurrentFamily(font.family);
    // Turns pixels at 96 to the inch into points at 72 to the inch, which is a factor of 0.75: 16
    // pixels read as 12 points, and 15 pixels come to 11.25 and read as 11.
    const int pixels = qRound(double(font.pixelSize));
    m_fontSizeBox->setSize(qRound(pixels * 72.0 / 96.0));
    m_fontColorBox->setColor(font.foreground);
    m_fontBackgroundBox->setColor(font.background);
    // A flag the selected texts do not share is off and carries -1.
    const auto showFlag = [](PvAction *action, quint8 flag) {
        const int value = flag == PvFont::undefinedFlag ? -1 : int(flag);
        action->setData(value);
        action->setChecked(value == 1);
    };
    showFlag(m_fontBold, font.bold);
    showFlag(m_fontItalic, font.italic);
    showFlag(m_fontUnderline, font.underline);
    m_fontNarrow->setData(font.stretch);
    // Any positive stretch but 100 ticks the action: 75 does, 100 does not, and neither does zero
    // or a negative value.
    m_fontNarrow->setChecked(font.stretch > 0 && font.stretch != 100);
    showFlag(m_fontFixedSize, font.fixedSize);
    // Goes by the tick that showFlag() has just set, so this has to follow it. Texts that differ
    // in this flag have no tick, and both alignment buttons are off for them.
    const bool fixed = m_fontFixedSize->isChecked();
    m_hAlignButton->setEnabled(fixed);
    m_vAlignButton->setEnabled(fixed);
    const QHash<int, PvAction *> hAligns = {{Qt::AlignLeft, m_fontLeft}, {Qt::AlignRight, m_fontRight},
                                            {Qt::AlignHCenter, m_fontHCenter}, {Qt::AlignJustify, m_fontJustify}};
    const QHash<int, PvAction *> vAligns = {{Qt::AlignTop, m_fontTop}, {Qt::AlignBottom, m_fontBottom},
                                            {Qt::AlignVCenter, m_fontVCenter}};
    const QHash<int, PvAction *> scripts = {{QTextCharFormat::AlignNormal, m_fontNormalScript},
                                            {QTextCharFormat::AlignSuperScript, m_fontSuperScript},
                                            {QTextCharFormat::AlignSubScript, m_fontSubScript}};
    // An alignment without an entry in its table gives a null action, and that is what the setter
    // is handed, so it has to be able to take one. The same goes for the two calls below.
    setCurFontHAlign(hAligns.value(font.hAlign));
    setCurFontVAlign(vAligns.value(font.vAlign));
    setCurFontScript(scripts.value(font.verticalAlign));
    m_textCharMap->setEnabled(m_view->textEditItem() != nullptr);
    // A shown character map follows the text font and finds its selection in the new list.
    if (m_charDialog && m_charDialog->isVisible() && m_charDialog->charWidget()->setFont(font)
        && m_charDialog->charWidget()->currentChar() >= 0)
        m_charDialog->setCurrentChar(QChar(m_charDialog->charWidget()->currentChar()));
    page->setUpdatesEnabled(true);
}

// An edit can change undo texts, layers and the modified mark as well as the values of the
// selection, so it takes the full pass.
void PvMainWindow::viewModified()
{
    if (!PvApplication::started)
        return;
    updateUi();
    updateItemCount();
    updateGeometryToolBar();
}

void PvMainWindow::viewChanged()
{
    autoUpdateHost();
}

// Two reports share this slot. With selectionChanged the marks, the count and the values are
// refreshed and pos is ignored; without it only the cursor marks in the rulers move. pos may be
// null, which sends -1 to both rulers, and it is not kept after the call.
void PvMainWindow::updateSelectionSize(bool selectionChanged, QPoint *pos)
{
    if (!PvApplication::started)
        return;
    if (selectionChanged) {
        m_horizontalRuler->updateSelection();
        m_verticalRuler->updateSelection();
        updateItemCount();
        updateGeometryToolBar();
    } else {
        m_horizontalRuler->setCursorPos(pos ? pos->x() : -1);
        m_verticalRuler->setCursorPos(pos ? pos->y() : -1);
    }
}

// The places of the marks depend on the scale, so they are worked out again before the repaint.
// The corner ruler is left to updateUi().
void PvMainWindow::updateScale()
{
    if (!PvApplication::started)
        return;
    for (PvRuler *ruler : {m_horizontalRuler, m_verticalRuler}) {
        ruler->computeSelectionMarks();
        ruler->update();
    }
}

void PvMainWindow::updateUndoRedo()
{
    if (!PvApplication::started)
        return;
    PvDocument *document = m_view->document();
    const bool editable = document && document->isEditable();
    const bool page = m_view->page() != nullptr;
    bool canUndo = false;
    if (page) {
        // While a text is being edited, its own undo steps count and the document's stack is not
        // asked. Without a text item it is the stack that decides, and a missing manager or stack
        // means there is nothing to undo.
        if (PvItem *text = m_view->textEditItem()) {
            canUndo = text->canUndo();
        } else if (document) {
            const PvUndoManager *manager = document->undoManager();
            canUndo = manager && manager->stack() && manager->stack()->canUndo();
        }
    }
    const bool canRedo = page && m_view->canRedo();
    // Long command texts would stretch the menu; the tips keep them whole.
    const auto cut = [](QString text) {
        // A text of 40 characters stays whole; a longer one is cut to 40 and ends up 44 long with
        // the four added.
        if (text.size() > 40)
            text = text.left(40) + QStringLiteral(" ...");
        return text;
    };
    m_editUndo->setEnabled(editable && canUndo);
    m_editUndo->setText(cut(m_view->undoText(false)));
    // The tip names the step only if there is one to undo; otherwise a general text takes its
    // place, so the tip is not left over from an earlier step. Redo works the same way below.
    const QString undoTip = page && canUndo ? m_view->undoText(true) : tr("Letzte Aktion rückgängig machen");
    m_editUndo->setToolTip(undoTip);
    m_editUndo->setStatusTip(undoTip);
    m_editRedo->setEnabled(editable && canRedo);
    m_editRedo->setText(cut(m_view->redoText(false)));
    const QString redoTip = page && canRedo ? m_view->redoText(true) : tr("Letzte Aktion wiederherstellen");
    m_editRedo->setToolTip(redoTip);
    m_editRedo->setStatusTip(redoTip);
}

void PvMainWindow::updateEditMode()
{
    if (!PvApplication::started)
        return;
    updateUi();
}

// Decides between three cases: a document that cannot be edited, a text tool, which needs text on
// the clipboard, and other tools, for which Pv::canPaste() has the say. Each case sets its own
// reason for the disabled state, since the one from the former case would otherwise remain.
void PvMainWindow::updatePasteAction()
{
    if (!PvApplication::started)
        return;
    // Cleared before the early return below, so that updateUi() takes up its own checks again even
    // if the document cannot be edited.
    m_pasteCheckDeferred = false;
    PvDocument *document = m_view->document();
    const bool page = m_view->page() != nullptr;
    if (!document || !document->isEditable()) {
        m_editPaste->setEnabled(false);
        m_editPaste->setDisabledStatusTip(tr("Die Zeichnung ist nicht editierbar!"));
        return;
    }
    const Pv::ToolState tool = m_view->tool();
    if (tool == Pv::ToolEdit || tool == Pv::ToolText) {
        // The data may be null, which is why it is tested before hasText() and counts as a
        // clipboard without text.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        m_editPaste->setEnabled(page && data && data->hasText());
        m_editPaste->setDisabledStatusTip(tr("Die Zwischenablage enthält keinen Text!"));
    } else {
        m_editPaste->setEnabled(page && Pv::canPaste());
        m_editPaste->setDisabledStatusTip(tr("Die Zwischenablage ist leer!"));
    }
}
