/*
 * Turns a create command into a deleting one by setting m_deleting.
 */
#include "PvGuideLineDeleteCommand.h"

PvGuideLineDeleteCommand::PvGuideLineDeleteCommand(PvGuideLine *line, const QString &text)
    : PvGuideLineCreateCommand(line, text)
{
    m_deleting = true;
}
