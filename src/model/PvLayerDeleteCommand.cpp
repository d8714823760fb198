/*
 * Reuses the create command with its directions swapped: redo deletes, undo recreates.
 */
#include "PvLayerDeleteCommand.h"

PvLayerDeleteCommand::PvLayerDeleteCommand(PvLayer *layer, const QString &text)
    : PvLayerCreateCommand(layer, text)
{
    m_deleting = true;
}
