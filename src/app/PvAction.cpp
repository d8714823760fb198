/*
 * Swaps the base action's status tip between two stored texts, with m_enabledFlag holding the last
 * requested state. The setters hide non-virtual QAction functions, so calls through a QAction
 * pointer bypass them.
 */
#include "PvAction.h"

PvAction::PvAction(QObject *parent)
    : QAction(parent)
{
}

PvAction::PvAction(const QString &text, QObject *parent)
    : QAction(text, parent)
{
}

void PvAction::setStatusTip(const QString &tip)
{
    m_statusTip = tip;
    QAction::setStatusTip(tip);
}

void PvAction::setDisabledStatusTip(const QString &tip)
{
    m_disabledStatusTip = tip;
    // Going straight to the base class leaves m_statusTip intact for the return to the enabled
    // state.
    if (!isEnabled())
        QAction::setStatusTip(tip);
}

void PvAction::setEnabled(bool on)
{
    if (!isEnabled() && on != m_enabledFlag)
        QAction::setStatusTip(m_statusTip);
    m_enabledFlag = on;
    QAction::setEnabled(on);
}
