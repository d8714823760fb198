#pragma once

#include <QUndoCommand>

class PvPage;
class PvRegisteredObject;

// Base of every undo command. A command keeps the id of the page it concerns (never a pointer)
// and the number of the macro it was built in; commands of one kind merge only when their
// macro numbers agree. A command built while a macro is open becomes that macro's child at once.
class PvCommand : public QUndoCommand
{
public:
    explicit PvCommand(PvRegisteredObject *page = nullptr);
    ~PvCommand() override;

    // Whether applying the command still changes its object; a merged step that returned its
    // object to where it started reports false and is dropped.
    virtual bool hasEffect() const { return true; }
    // Exchanges the stored state with the object's current one; serves undo and redo alike.
    virtual void restore() {}

    PvCommand *macro() const { return m_macro; }
    int pageId() const { return m_pageId; }
    int macroNumber() const { return m_macroNumber; }
    PvRegisteredObject *pageObject() const;
    // The page registered under the page id; null for 0, an id no longer registered, or an
    // object that is not a page.
    PvPage *page() const;

    // Program-wide macro state, shared by every document's undo manager (GUI thread only).
    static PvCommand *openMacro;          // parent of new commands; null outside macros
    static PvCommand *lastMergeableMacro; // the last mergeable top-level macro pushed
    static int macroCounter;              // copied into every new command

private:
    PvCommand *m_macro;
    int m_pageId;
    int m_macroNumber;
};
