#include "PvToolBar.h"

#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

PvToolBar::PvToolBar(QWidget *parent)
    : QToolBar(parent)
{
}

QAction *PvToolBar::addGroup()
{
    auto *group = new QActionGroup(this);
    group->setExclusive(false);
    QAction *separator = addSeparator();
    auto *before = new QLabel(this);
    before->setFixedSize(2, 2);
    QAction *beforeAction = insertWidget(separator, before);
    widgetActionHash(before, beforeAction);
    auto *after = new QLabel(this);
    after->setFixedSize(1, 1);
    QAction *afterAction = addWidget(after);
    widgetActionHash(after, afterAction);
    group->addAction(beforeAction);
    group->addAction(separator);
    group->addAction(afterAction);
    return separator;
}

QAction *PvToolBar::addLabel(int size)
{
    const QList<QAction *> existing = actions();
    auto *label = new QLabel(this);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    QAction *action = addWidget(label);
    widgetActionHash(label, action);
    if (!existing.isEmpty())
        action->setParent(existing.last());
    return action;
}

void PvToolBar::widgetActionHash(QWidget *widget, QAction *action)
{
    m_widgetActions.insert(widget, action);
}

void PvToolBar::setActionVisible(QAction *action, bool visible)
{
    if (!action)
        return;
    action->setVisible(visible);
    const QList<QAction *> children = action->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *child : children)
        child->setVisible(visible);
}

void PvToolBar::setWidgetVisible(QWidget *widget, bool visible)
{
    if (QAction *action = m_widgetActions.value(widget))
        setActionVisible(action, visible);
}

PvToolBar *PvToolBar::addTab(const QIcon &icon, const QString &text, const QString &toolTip)
{
    if (!m_tabWidget) {
        m_tabWidget = new QTabWidget(this);
        m_tabWidget->tabBar()->installEventFilter(this);
        connect(m_tabWidget, &QTabWidget::currentChanged, this, &PvToolBar::currentChanged);
        widgetActionHash(m_tabWidget, addWidget(m_tabWidget));
    }
    auto *page = new PvToolBar(this);
    const bool blocked = m_tabWidget->blockSignals(true);
    const int index = m_tabWidget->addTab(page, icon, text);
    m_tabWidget->setTabToolTip(index, toolTip);
    m_tabWidget->blockSignals(blocked);
    return page;
}

bool PvToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the tab bar is the bar's own gesture (the main window locks the page).
    if (m_tabWidget && watched == m_tabWidget->tabBar() && event->type() == QEvent::MouseButtonDblClick)
        emit doubleClicked();
    return QToolBar::eventFilter(watched, event);
}
