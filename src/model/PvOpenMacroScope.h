#pragma once

#include "PvCommand.h"

#include <QtGlobal>

// Makes a command the open macro for one scope, so that every command built meanwhile becomes
// its child, and gives the previous open macro back on leaving, also on an early return or an
// exception.
class PvOpenMacroScope
{
public:
    explicit PvOpenMacroScope(PvCommand *macro)
        : m_saved(PvCommand::openMacro)
    {
        PvCommand::openMacro = macro;
    }
    ~PvOpenMacroScope() { PvCommand::openMacro = m_saved; }
    Q_DISABLE_COPY(PvOpenMacroScope)

private:
    PvCommand *m_saved;
};
