#pragma once

class QUrl;

namespace Pv {

// A valid https address with a host: the only kind the program talks to, so that every peer
// is one whose certificate Qt has verified.
bool isHttpsAddress(const QUrl &url);

} // namespace Pv
