// The status bar, the menu bar and the context menus.

#include "PvMainWindow.h"

#include "KvStatusBar.h"
#include "PvAction.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>

void PvMainWindow::createStatusBar()
{
    auto *bar = new KvStatusBar(this);
    setStatusBar(bar);
    bar->setStyleSheet(QStringLiteral("QStatusBar::item {border: none;}"));
    bar->setFixedHeight(bar->fontMetrics().height() + 8);
    // Right of the messages: what is selected, then how many items the page holds, each after
    // a thin separator; both are hidden until there is something to show.
    const auto separator = [bar]() {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Sep"));
        label->setFrameShape(QFrame::VLine);
        label->setFrameShadow(QFrame::Sunken);
        label->hide();
        bar->addPermanentWidget(label);
        return label;
    };
    m_selectionSeparator = separator();
    m_selectionLabel = new QLabel(bar);
    m_selectionLabel->hide();
    bar->addPermanentWidget(m_selectionLabel);
    m_itemCountSeparator = separator();
    m_itemCountLabel = new QLabel(bar);
    m_itemCountLabel->hide();
    bar->addPermanentWidget(m_itemCountLabel);
    m_statusBarBuilt = true;
}

void PvMainWindow::createMenus()
{
    // The menu bar and the unit menu are built with the menus of the window. Until then the
    // window itself carries the file commands that no tool bar shows, so that their shortcuts
    // work.
    for (QAction *action : {m_fileNew, m_fileOpen, m_fileSaveAs, m_fileExit})
        addAction(action);
}

void PvMainWindow::showContextMenu(QMenu &menu, QPoint pos)
{
    menu.exec(pos);
}

void PvMainWindow::showContextMenuMessage(QAction *action)
{
    if (action)
        statusBar()->showMessage(action->statusTip());
}

void PvMainWindow::showContextNodeMenu()
{
}

void PvMainWindow::showContextItemMenu()
{
}

void PvMainWindow::showContextEditMenu()
{
}

void PvMainWindow::showContextGuideLineMenu()
{
}

void PvMainWindow::showContextDefaultMenu(Pv::PageArea)
{
}

void PvMainWindow::showContextRulerCornerMenu()
{
    if (!m_unitMenu || !m_unitMenu->isEnabled())
        return;
    // The unit menu's own actions, so their check marks and enabled states are the real ones.
    QMenu menu;
    menu.addActions(m_unitMenu->actions());
    connect(&menu, SIGNAL(hovered(QAction *)), this, SLOT(showContextMenuMessage(QAction *)));
    menu.exec(QCursor::pos());
}

void PvMainWindow::showContextPageMenu()
{
}

void PvMainWindow::showContextLayerMenu()
{
}

void PvMainWindow::guideLineMenu()
{
}
