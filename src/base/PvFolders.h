#pragma once

#include <QString>

// The program's folders. GUI thread only.
namespace Pv {

// The application's data location followed by "/Backup": where recovery copies live. Created
// with its parents on the first call of the process; later calls trust that it still exists.
// When it cannot be created the path is returned all the same and the writer of a copy reports
// the failure.
QString backupDir();

// The folders of the symbol library, of the templates (one per interface language) and of the
// demo drawings, in native separators and computed afresh on every call: the user's folder from
// the options when one is set and defaultOnly is false, else the computed folder below the
// shared data location. A folder that does not exist is returned all the same.
QString libraryDir(bool defaultOnly);
QString templatesDir(bool defaultOnly);
QString demoDir(bool defaultOnly);

// The resource folders of the icon pictures, of the larger images and of the cursor pictures.
QString iconsPrefix();
QString resourceImagesPrefix();
QString cursorPrefix();

} // namespace Pv
