#pragma once

namespace Pv {

// True when the clipboard holds something the program can paste: its own "text/plen-vo"
// fragment, an image or text. False without a clipboard or data on it.
bool canPaste();

} // namespace Pv
