#pragma once

#include <QString>

// Values that start-up fills once from the settings and the command line and that the rest of
// the program reads (GUI thread only).
namespace Pv {

// Two lower-case letters of the interface language; "system" until start-up has chosen one.
extern QString language;
// Where the language came from: the stored value itself, "cmdline" or "system".
extern QString languageOrigin;
extern bool showSplash;
// The host product's process id while linked to it; 0 when the editor runs standalone.
extern int hostProcessId;
extern bool hostLinked;

} // namespace Pv
