#pragma once

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"

#include <QUndoStack>
#include <optional>

namespace PvTest {

// A new document whose first page is shown in an edit view that stays current for the
// fixture's lifetime, as it is while the user edits. Tests derive from it for their own helpers.
struct EditedDocument
{
    EditedDocument()
    {
        view.setPage(page);
        current.emplace(&view);
    }
    virtual ~EditedDocument() = default;

    int steps() const
    {
        return document.undoManager() && document.undoManager()->stack() ? document.undoManager()->stack()->count()
                                                                           : 0;
    }
    const QUndoCommand *step(int index) const { return document.undoManager()->stack()->command(index); }
    QUndoStack *stack() { return document.ensureUndoManager()->stack(); }
    PvUndoManager *undo() { return document.ensureUndoManager(); }

    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    std::optional<PvCurrentViewScope> current;
};

} // namespace PvTest
