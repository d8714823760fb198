// The tool bars but the style and geometry bars, and how all of them look.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvToolBar.h"
#include "PvZoomComboBox.h"

#include <QApplication>

namespace {

// Just two sizes exist, 16 and 24 pixels square; viewToolSmallIcons() picks one and hands it to
// the window and to the bars alike.
QSize toolIconSize(bool small)
{
    return small ? QSize(16, 16) : QSize(24, 24);
}

} // namespace

// The create methods here build their bars through this one. It docks the bar and enters it in
// m_toolBars, the list that viewToolSmallIcons() and viewToolBarLocked() walk; a bar left out of
// that list would miss changes of icon size, texts and locking. Docking makes the window the bar's
// parent, so the window owns it.
PvToolBar *PvMainWindow::newToolBar(const QString &title, const QString &name, Qt::ToolBarAreas areas,
                                    Qt::ToolBarArea area)
{
    auto *bar = new PvToolBar(this);
    bar->setWindowTitle(title);
    // Unlike the title, the name is not translated: QMainWindow's saveState() and restoreState()
    // tell bars apart by object name, so it has to be unique and the same in each language.
    bar->setObjectName(name);
    bar->setIconSize(m_toolBarIconSize);
    bar->setAllowedAreas(areas);
    if (area == Qt::TopToolBarArea)
        addToolBar(bar);
    else
        addToolBar(area, bar);
    // However a bar is shown or hidden, by its menu entry or by its own close button, the signal
    // leads to updateUi(), which sets the tick of the menu entry from the bar.
    connect(bar, SIGNAL(visibilityChanged(bool)), this, SLOT(updateUi()));
    m_toolBars.append(bar);
    return bar;
}

// The order of the calls is the order on screen, as each bar is added behind the earlier ones of
// its area. The actions have to exist before this runs, because the create methods put the action
// members straight into the bars.
void PvMainWindow::createToolBars()
{
    createFileToolBar();
    createEditToolBar();
    createUndoToolBar();
    createZoomToolBar();
    createGroupToolBar();
    createArrangeToolBar();
    createAlignToolBar();
    addToolBarBreak(Qt::TopToolBarArea);
    createStyleToolBar();
    createGeometryToolBar();
    createSnapToolBar();
    createGridToolBar();
    // Ends the first column at the left edge, which holds snapping and grid; the tool and extra
    // bars start a second one.
    addToolBarBreak(Qt::LeftToolBarArea);
    createToolToolBar();
    createViewToolBar();
    // Has to stay last: it restyles the bars entered in m_toolBars so far, and a bar created after
    // it would go without the text settings.
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

void PvMainWindow::createFileToolBar()
{
    m_fileToolBar = newToolBar(tr("Datei"), QStringLiteral("File"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    // With a host process the bar offers saving and leaving only, so new, open and print have no
    // button here.
    if (Pv::hostProcessId != 0) {
        m_fileToolBar->addActions({m_fileSave, m_fileExit});
    } else {
        m_fileToolBar->addActions({m_fileNewPopup, m_fileOpenPopup, m_fileSave, m_filePrint});
    }
}

void PvMainWindow::createEditToolBar()
{
    m_editToolBar = newToolBar(tr("Bearbeiten"), QStringLiteral("Edit"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_editToolBar->addActions({m_editCut, m_editCopy, m_editPaste});
}

void PvMainWindow::createUndoToolBar()
{
    m_undoToolBar = newToolBar(tr("Rückgängig"), QStringLiteral("Undo"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_undoToolBar->addActions({m_editUndo, m_editRedo});
}

void PvMainWindow::createZoomToolBar()
{
    m_zoomToolBar = newToolBar(tr("Zoom"), QStringLiteral("Zoom"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_zoomToolBar->addActions({m_zoomMinus, m_zoomPlus});
    // In a QToolBar an added widget is shown and hidden through the action that addWidget()
    // returns, not through the widget itself, so the bar is given both as a pair.
    m_zoomToolBar->widgetActionHash(m_zoomComboBox, m_zoomToolBar->addWidget(m_zoomComboBox));
    m_zoomToolBar->addActions({m_zoomPage, m_zoom1_1});
}

void PvMainWindow::createGroupToolBar()
{
    m_groupToolBar = newToolBar(tr("Gruppe"), QStringLiteral("Group"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    m_groupToolBar->addActions({m_groupCreate, m_groupDestroy, m_groupOpen, m_groupClose});
}

void PvMainWindow::createArrangeToolBar()
{
    m_arrangeToolBar = newToolBar(tr("Anordnen"), QStringLiteral("Arrange"),
                                  Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea);
    m_arrangeToolBar->addActions({m_arrangeToFront, m_arrangeToBack, m_arrangeForward, m_arrangeBackward,
                                  m_arrangeReverse});
}

void PvMainWindow::createAlignToolBar()
{
    m_alignToolBar = newToolBar(tr("Ausrichten"), QStringLiteral("Align"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    m_alignToolBar->addActions({m_alignLeft, m_alignHCenter, m_alignRight, m_alignTop, m_alignVCenter, m_alignBottom});
}

void PvMainWindow::createSnapToolBar()
{
    m_snapToolBar = newToolBar(tr("Einrasten"), QStringLiteral("Snap"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_snapToolBar->addActions({m_snapToNode, m_snapToIntersection, m_snapToPath, m_snapToCenter, m_snapToBoundingNode,
                               m_snapToBoundingRect, m_snapToGuide, m_snapToGrid});
}

void PvMainWindow::createGridToolBar()
{
    m_gridToolBar = newToolBar(tr("Gitter"), QStringLiteral("Grid"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_gridToolBar->addActions({m_gridFullDensity, m_gridHalfDensity, m_gridQuarterDensity});
}

void PvMainWindow::createToolToolBar()
{
    m_toolToolBar = newToolBar(tr("Werkzeuge"), QStringLiteral("Tools"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_toolToolBar->addActions({m_toolTransform, m_toolNode, m_toolEdit});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolLine, m_toolCurve, m_toolFreeLine});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolRect, m_toolEllipse, m_toolText});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolZoom, m_pipette});
}

void PvMainWindow::createViewToolBar()
{
    m_viewToolBar = newToolBar(tr("Zusätzlich"), QStringLiteral("Extra"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_viewToolBar->addActions({m_viewToolRotate, m_viewToolShear, m_viewToolTransRect});
    m_viewToolBar->addGroup();
    m_viewToolBar->addActions({m_viewShowOutline, m_gridVisible, m_viewGuideLinesSetVisible, m_snapEnabled});

    // A right click on the grid, snapping or guide-line button opens its dialog or menu.
    const struct { QAction *action; const char *slot; Qt::ConnectionType type; } menus[] = {
        {m_gridVisible, SLOT(viewGridProperties()), Qt::QueuedConnection},
        {m_snapEnabled, SLOT(viewSnapToProperties()), Qt::QueuedConnection},
        {m_viewGuideLinesSetVisible, SLOT(guideLineMenu()), Qt::AutoConnection},
    };
    for (const auto &menu : menus) {
        // The button exists only once addActions() above has put the action into the bar, so the
        // loop cannot move further up. An action without a widget is skipped.
        QWidget *button = m_viewToolBar->widgetForAction(menu.action);
        if (!button)
            continue;
        // Qt emits customContextMenuRequested only under this policy.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // A queued slot runs after the button has finished handling the click, once control is
        // back in the event loop; guideLineMenu() runs directly, within the click.
        connect(button, SIGNAL(customContextMenuRequested(QPoint)), this, menu.slot, menu.type);
    }
}

// This slot and its siblings below only switch the bar. The menu tick follows by way of
// visibilityChanged and updateUi(); setting a tick to the state it already has emits nothing, so
// the chain ends there.
void PvMainWindow::viewShowFileToolBar(bool on) { m_fileToolBar->setVisible(on); }

void PvMainWindow::viewShowEditToolBar(bool on) { m_editToolBar->setVisible(on); }

void PvMainWindow::viewShowUndoToolBar(bool on) { m_undoToolBar->setVisible(on); }

void PvMainWindow::viewShowZoomToolBar(bool on) { m_zoomToolBar->setVisible(on); }

void PvMainWindow::viewShowGroupToolBar(bool on) { m_groupToolBar->setVisible(on); }

void PvMainWindow::viewShowArrangeToolBar(bool on) { m_arrangeToolBar->setVisible(on); }

void PvMainWindow::viewShowAlignToolBar(bool on) { m_alignToolBar->setVisible(on); }

void PvMainWindow::viewShowToolToolBar(bool on) { m_toolToolBar->setVisible(on); }

void PvMainWindow::viewShowViewToolBar(bool on) { m_viewToolBar->setVisible(on); }

void PvMainWindow::viewShowSnapToolBar(bool on) { m_snapToolBar->setVisible(on); }

void PvMainWindow::viewShowGridToolBar(bool on) { m_gridToolBar->setVisible(on); }

void PvMainWindow::viewShowStyleToolBar(bool on) { m_styleToolBar->setVisible(on); }

void PvMainWindow::viewShowGeometryToolBar(bool on) { m_geometryToolBar->setVisible(on); }

// Applies size and texts together, reading the text settings from their actions. With large icons
// and both text settings on, the file bar gets 24 pixels, true, true and the grid bar 24 pixels,
// false, false.
void PvMainWindow::viewToolSmallIcons(bool on)
{
    m_toolBarIconSize = toolIconSize(on);
    setIconSize(m_toolBarIconSize);
    // The tool and extra bars, snapping and grid never show texts.
    const bool showText = m_viewToolIconText->isChecked();
    const bool smallText = m_viewToolSmallIconText->isChecked();
    for (PvToolBar *bar : qAsConst(m_toolBars)) {
        const bool plain =
            bar == m_toolToolBar || bar == m_viewToolBar || bar == m_snapToolBar || bar == m_gridToolBar;
        bar->restyle(m_toolBarIconSize, showText && !plain, smallText && !plain);
    }
}

// The argument is not needed, since viewToolSmallIcons() reads the action's own state; passing on
// the current small-icon tick keeps the icon size as it is.
void PvMainWindow::viewToolIconText(bool)
{
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

void PvMainWindow::viewToolSmallIconText(bool)
{
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

// Movable covers dragging a bar between areas, floatable its life as a window of its own, so both
// have to go for a locked bar.
void PvMainWindow::viewToolBarLocked(bool on)
{
    for (PvToolBar *bar : qAsConst(m_toolBars)) {
        bar->setMovable(!on);
        bar->setFloatable(!on);
    }
}
