#pragma once

#include <QString>

class PvCommand;
class PvRegisteredObject;
class QUndoCommand;
class QUndoStack;

// The undo manager of one document: a lazily created undo stack (limit 1000) with macros that
// group the commands of one user action under one text, and merging of repeated actions.
class PvUndoManager
{
public:
    enum { UndoLimit = 1000 };

    PvUndoManager() = default;
    ~PvUndoManager();
    PvUndoManager(const PvUndoManager &) = delete;
    PvUndoManager &operator=(const PvUndoManager &) = delete;

    void beginMacro(PvRegisteredObject *page, const QString &text, bool mergeable);
    void endMacro();
    // False when the command was merged into an earlier one and deleted.
    bool push(QUndoCommand *command, bool checkEffect = false);

    // Leave every open merge state, then step the stack; false when there is nothing to step.
    bool undo();
    bool redo();

    QString undoText() const;
    QString redoText() const;

    QUndoStack *stack() const { return m_stack; }
    int lastMacroNumber() const { return m_lastMacroNumber; }
    int mergeIndex() const { return m_mergeIndex; }
    bool isMergeable() const { return m_mergeable; }
    bool silentUndo() const { return m_silentUndo; }
    PvCommand *currentMacro() const { return m_currentMacro; }

private:
    void ensureStack();
    void resetMergeState();

    QUndoStack *m_stack = nullptr;
    int m_lastMacroNumber = 0;
    int m_mergeIndex = 0;
    bool m_mergeable = false;
    bool m_silentUndo = false;
    PvCommand *m_currentMacro = nullptr;
};
