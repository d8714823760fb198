#pragma once

#include <QMainWindow>

// The window the start-up shows until the program's main window exists: an empty main window
// with the program's name and version in its status bar. It has no document, so it never holds
// a recovery copy.
class PvStartWindow : public QMainWindow
{
    Q_OBJECT
public:
    PvStartWindow();

    // Writes a recovery copy of a changed document; false when nothing was written.
    bool saveBackup(bool showMessages);
    // True when the current document has a recovery copy on disk.
    bool hasRecoveryCopy() const;
};
