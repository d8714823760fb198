#include "PvOnOffToolButton.h"

PvOnOffToolButton::PvOnOffToolButton(QWidget *parent)
    : QToolButton(parent)
{
    // Connected first, so the face has changed when the owner's slot reads it.
    connect(this, &QToolButton::clicked, this, &PvOnOffToolButton::toggleOnOff);
}

void PvOnOffToolButton::setOn(bool on)
{
    m_on = on;
    applyFace();
}

void PvOnOffToolButton::toggleOnOff()
{
    m_on = !m_on;
    applyFace();
}

void PvOnOffToolButton::applyFace()
{
    setIcon(m_on ? m_onIcon : m_offIcon);
    setText(m_on ? m_onText : m_offText);
}
