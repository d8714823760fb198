#pragma once

#include <QString>

class QImage;

// Values that start-up fills once from the settings and the command line and that the rest of
// the program reads (GUI thread only).
namespace Pv {

// Two lower-case letters of the interface language; "system" until start-up has chosen one.
extern QString language;
// Where the language came from: the stored value itself, "cmdline" or "system".
extern QString languageOrigin;
// Cleared by "/NOSPLASH", "/PROCESSID=" and a file on the command line.
extern bool showSplash;
// The host product's process id while linked to it; 0 when the editor runs standalone.
extern int hostProcessId;
extern bool hostLinked;
// The handle of the host item whose drawing is open; 0 when none.
extern int hostItem;
// Cleared when the host closes the open item: the window then goes without the save question.
extern bool askHostSave;
// "Trevanta/AutoUpdate": the drawing goes back to the host after every change.
extern bool hostAutoUpdate;
// Set when the user accepts a restart for a language change; the main window starts the
// program anew as it goes.
extern bool restartPending;
// The automatic update check after start-up, with its first-start question; cleared where a
// window runs without anyone to answer (the tests).
extern bool autoUpdateCheck;
// The host item's background image while linked to the host (null when there is none), and
// whether and how transparently the edit view shows it (percent, 0 opaque; "Trevanta/BkImageVisible"
// and "Trevanta/BkImageOpacity").
extern QImage *hostBackgroundImage;
extern bool hostBackgroundImageVisible;
extern int hostBackgroundImageOpacity;

} // namespace Pv
