/*
 * Gives page reordering its own command id and, outside a macro, the caller's text.
 */
#include "PvPagesOrderCommand.h"

#include "PvCommandIds.h"
#include "PvDocument.h"

PvPagesOrderCommand::PvPagesOrderCommand(PvDocument *document, const QString &text)
    : PvObjectsOrderCommand(document)
{
    if (!macro())
        setText(text);
}

int PvPagesOrderCommand::id() const
{
    return Pv::PagesOrderCommandId;
}
