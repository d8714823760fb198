#pragma once

namespace Pv {

// The part of a page under a point, which the page tells and the edit view and the main window
// pass on with their page-menu and page-properties requests.
enum PageArea { AreaOutside = 0, AreaPage = 1, AreaHeader = 2, AreaFooter = 3, AreaLogo = 4, AreaFrame = 5 };

} // namespace Pv
