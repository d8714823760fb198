/*
 * Keeps one full set of line properties and exchanges it with the line's current set in restore.
 * Each call thus reverses the one before, for a move as well as for the dialog.
 */
#include "PvGuideLinePropertiesCommand.h"

PvGuideLinePropertiesCommand::PvGuideLinePropertiesCommand(PvGuideLine *line, int commandId,
                                                           const QString &text)
    : PvObjectPropertiesCommand(line->relatedObject(commandId), line)
    , m_commandId(commandId)
    , m_properties(line->properties())
{
    if (!macro())
        setText(text);
}

void PvGuideLinePropertiesCommand::restore()
{
    auto *line = qobject_cast<PvGuideLine *>(restoreName());
    if (!line)
        return;
    const PvGuideLineProperties current = line->properties();
    line->setProperties(m_properties);
    m_properties = current;
}
