/*
 * Remembers the visible flag when built and exchanges it with the container's flag in restore.
 * Build the command before calling setVisible; otherwise hasEffect sees equal flags and reports no
 * change. If the container is not a PvGuideLines, nothing happens.
 */
#include "PvGuideLinesVisibleCommand.h"

#include "PvCommandIds.h"
#include "PvGuideLines.h"

PvGuideLinesVisibleCommand::PvGuideLinesVisibleCommand(PvGuideLines *lines, const QString &text)
    : PvObjectsPropertiesCommand(lines)
    , m_visible(lines->isVisible())
{
    if (!macro())
        setText(text);
}

int PvGuideLinesVisibleCommand::id() const
{
    return Pv::GuideLinesVisibleCommandId;
}

bool PvGuideLinesVisibleCommand::hasEffect() const
{
    const auto *lines = qobject_cast<const PvGuideLines *>(container());
    return lines && lines->isVisible() != m_visible;
}

void PvGuideLinesVisibleCommand::restore()
{
    auto *lines = qobject_cast<PvGuideLines *>(container());
    if (!lines)
        return;
    const bool current = lines->isVisible();
    lines->setVisible(m_visible);
    m_visible = current;
}
