#pragma once

#include <QString>

// The program's folders. GUI thread only.
namespace Pv {

// The application's data location followed by "/Backup": where recovery copies live. Created
// with its parents on the first call of the process; later calls trust that it still exists.
// When it cannot be created the path is returned all the same and the writer of a copy reports
// the failure.
QString backupDir();

} // namespace Pv
