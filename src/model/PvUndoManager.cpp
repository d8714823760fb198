#include "PvUndoManager.h"

#include "PvCommand.h"

#include <QSignalBlocker>
#include <QUndoStack>

namespace {

// The outermost macro of a chain of nested macros.
PvCommand *rootMacro(PvCommand *macro)
{
    while (macro && macro->macro())
        macro = macro->macro();
    return macro;
}

} // namespace

PvUndoManager::~PvUndoManager()
{
    // A macro that was opened but never pushed belongs to nobody else.
    if (m_currentMacro) {
        PvCommand *root = rootMacro(m_currentMacro);
        m_currentMacro = nullptr;
        delete root;
    }
    delete m_stack;
}

void PvUndoManager::ensureStack()
{
    if (!m_stack) {
        m_stack = new QUndoStack;
        m_stack->setUndoLimit(UndoLimit);
    }
}

void PvUndoManager::resetMergeState()
{
    PvCommand::openMacro = nullptr;
    m_mergeIndex = 0;
    m_mergeable = false;
    PvCommand::lastMergeableMacro = nullptr;
}

void PvUndoManager::beginMacro(PvRegisteredObject *page, const QString &text, bool mergeable)
{
    ensureStack();
    m_mergeable = mergeable;
    m_mergeIndex = 0;

    if (mergeable && PvCommand::lastMergeableMacro && !PvCommand::openMacro) {
        if (m_lastMacroNumber == PvCommand::macroCounter && PvCommand::lastMergeableMacro->text() == text) {
            // The same action again: its commands are offered one by one to the children of
            // the last macro instead of opening a new one.
            return;
        }
        PvCommand::lastMergeableMacro = nullptr;
    } else if (PvCommand::lastMergeableMacro) {
        ++PvCommand::macroCounter;
        PvCommand::lastMergeableMacro = nullptr;
    }

    if (m_currentMacro && !PvCommand::openMacro) {
        // A macro left open by an undo or redo: nobody will ever close it.
        PvCommand *root = rootMacro(m_currentMacro);
        m_currentMacro = nullptr;
        delete root;
    }

    auto *macro = new PvCommand(page);
    macro->setText(text);
    m_currentMacro = macro;
    PvCommand::openMacro = macro;
}

void PvUndoManager::endMacro()
{
    if (PvCommand *macro = m_currentMacro) {
        if (macro->macro()) {
            // Nested: hand back to the parent macro; the child stays even when empty.
            m_currentMacro = macro->macro();
            PvCommand::openMacro = m_currentMacro;
        } else if (macro->childCount() == 0) {
            PvCommand::openMacro = nullptr;
            m_currentMacro = nullptr;
            delete macro;
        } else {
            PvCommand::openMacro = nullptr;
            if (m_mergeable)
                PvCommand::lastMergeableMacro = macro;
            m_currentMacro = nullptr;
            ensureStack();
            m_stack->push(macro);
        }
    }
    m_mergeIndex = 0;
    m_mergeable = false;
    m_lastMacroNumber = PvCommand::macroCounter;
}

bool PvUndoManager::push(QUndoCommand *command, bool checkEffect)
{
    ensureStack();
    m_silentUndo = false;

    // Built inside a macro: already the macro's child, done when the macro is pushed.
    auto *pvCommand = dynamic_cast<PvCommand *>(command);
    if (pvCommand && pvCommand->macro())
        return true;

    PvCommand *last = PvCommand::lastMergeableMacro;
    if (m_mergeable && last && m_mergeIndex < last->childCount()) {
        auto *child = const_cast<QUndoCommand *>(last->child(m_mergeIndex));
        if (child != command && child->mergeWith(command)) {
            ++m_mergeIndex;
            command->redo();
            delete command;
            return false;
        }
    }

    const int commandId = command->id();
    const int countBefore = m_stack->count();
    m_stack->push(command); // may merge into the top command and delete it

    if (checkEffect && m_stack->index() > 0 && m_stack->count() <= countBefore) {
        const auto *below = dynamic_cast<const PvCommand *>(m_stack->command(m_stack->index() - 1));
        if (below && below->id() == commandId && !below->hasEffect()) {
            const QSignalBlocker blocker(m_stack);
            m_stack->undo();
            m_silentUndo = true;
        }
    }
    return true;
}

bool PvUndoManager::undo()
{
    if (!m_stack)
        return false;
    resetMergeState();
    m_stack->undo();
    return true;
}

bool PvUndoManager::redo()
{
    if (!m_stack)
        return false;
    resetMergeState();
    m_stack->redo();
    return true;
}

QString PvUndoManager::undoText() const
{
    return m_stack ? m_stack->undoText() : QString();
}

QString PvUndoManager::redoText() const
{
    if (!m_stack)
        return QString();
    // Hide the step that push undid silently: redoing it would change nothing.
    if (m_silentUndo && m_stack->count() - m_stack->index() == 1)
        return QString();
    return m_stack->redoText();
}
