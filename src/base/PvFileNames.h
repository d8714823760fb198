#pragma once

#include <QString>

// File names made from page and document names, and removal of folder trees.
namespace Pv {

// False for an empty name, a name with a control character or one of ? * : ; | /, a reserved
// device name (PRN, AUX, CLOCK$, NUL, CON, COM0..9, LPT0..9, capitals only) with or without an
// extension, and a name beginning with a dot.
bool isValidFileName(const QString &name);

// The name with every character that Windows or Linux refuses in a file name (and ';', which
// the test above refuses) replaced by "_"; prefixed with "_" when it is still not valid, as for
// a device name. The result is always accepted by isValidFileName.
QString sanitizedFileName(const QString &name);

// Deletes the folder with its contents; true when nothing is left (also when there was no such
// folder). Symbolic links and junctions are removed as links and never followed, so that a
// link inside the tree cannot take the deletion elsewhere. Stops at the first failure.
bool removeDirRecursively(const QString &path);

} // namespace Pv
