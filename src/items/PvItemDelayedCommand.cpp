/*
 * Turns the first redo, run by the push, into apply().
 */
#include "PvItemDelayedCommand.h"

void PvItemDelayedCommand::redo()
{
    if (!m_done) {
        m_done = true;
        apply();
        return;
    }
    restore();
}
