#include "PvToolBar.h"

#include <QActionGroup>
#include <QLabel>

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
