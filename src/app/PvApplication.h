#pragma once

#include <QString>

// The application object. For now the year of the program's notices, which the page header and
// footer show as their copyright field, and the wait-cursor counter; the object itself comes
// with the shell.
class PvApplication
{
public:
    // A copy of the year text of the notices.
    static QString copyrightYear();

    // Nesting depth of the wait cursor. Long operations bracket their work with
    // beginWaitCursor and endWaitCursor, so nested brackets set the cursor once and restore it
    // once.
    static int waitCursorCount;
    // Sets the override cursor Qt::WaitCursor and lets it show at once.
    static void setWaitCursor();
    static void beginWaitCursor();
    static void endWaitCursor();

private:
    static QString s_copyrightYear;
};
