/*
 * Copies the line's properties when built and puts them back on the object that restoreObject is
 * given, ignoring other types.
 */
#include "PvGuideLineCreateCommand.h"

PvGuideLineCreateCommand::PvGuideLineCreateCommand(PvGuideLine *line, const QString &text)
    : PvObjectCreateCommand(line)
    , m_properties(line->properties())
{
    if (!macro())
        setText(text);
}

void PvGuideLineCreateCommand::restoreObject(PvObject *object)
{
    if (auto *line = qobject_cast<PvGuideLine *>(object))
        line->setProperties(m_properties);
}
