#pragma once

namespace Pv {

// Loads the host product's client/server library and its entry points. The host product and
// its library exist only on Windows; here the load always fails, so "/PROCESSID=" reports the
// failure and the program runs standalone.
bool loadHostLibrary();

} // namespace Pv
