/*
 * Binds new undo commands to the open macro and looks their page up by id on each call.
 */
#include "PvCommand.h"

#include "PvPage.h"
#include "PvRegisteredObject.h"

PvCommand *PvCommand::openMacro = nullptr;
PvCommand *PvCommand::lastMergeableMacro = nullptr;
int PvCommand::macroCounter = 0;

PvCommand::PvCommand(PvRegisteredObject *page)
    : QUndoCommand(openMacro)
    , m_macro(openMacro)
    , m_pageId(page ? page->id() : 0)
    , m_macroNumber(macroCounter)
{
}

PvCommand::~PvCommand()
{
    // Left set, this would give the next command built a deleted parent.
    if (openMacro == this)
        openMacro = nullptr;
    if (lastMergeableMacro == this)
        lastMergeableMacro = nullptr;
}

PvRegisteredObject *PvCommand::pageObject() const
{
    // Id 0 means the command was built without a page, so no lookup is made.
    return m_pageId ? PvRegisteredObject::object(m_pageId) : nullptr;
}

PvPage *PvCommand::page() const
{
    return qobject_cast<PvPage *>(pageObject());
}
