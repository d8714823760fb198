#pragma once

#include <QString>

namespace Pv {

// The address template of the update check, "%1" the processor type, "%2" the operating system
// and "%3" the major version. The built-in template, unless "urls.ini" beside the program names
// another under "updater"; only an https address is taken from there, so that the check never
// falls back to a connection anyone on the way could answer.
QString updateUrl();
// The same rule for a given urls.ini.
QString updateUrlFrom(const QString &iniFile);

} // namespace Pv
