#pragma once

#include <QString>

class PvXmlStreamReader;
class PvXmlStreamWriter;

// The document-level text settings: the margins and the font-size unit under which the texts of
// the document or fragment being read were positioned. The reader sets them before every
// document or fragment, a document's own settings elements override them, and the text item
// reads them to place and scale the texts it reads. Process-wide, GUI thread only.
namespace Pv {

extern double textMarginLeft;   // scene units
extern double textMarginTop;    // scene units
extern QString textFontSizeUnit; // "pt" or "px"

// Whole documents written before these settings existed used 0, 0 and point sizes; fragments
// are always written with the program's own layout, 2 units left margin and pixel sizes.
void resetTextSettings(bool wholeDocument);

// The unit in which the program writes font sizes: "px".
QString defaultFontSizeUnit();
// The three settings elements every document states: the program's own layout, not the
// process-wide values, which describe the file read last.
void writeTextSettings(PvXmlStreamWriter &writer);
// Takes "textMarginLeft", "textMarginTop" and "textFontSizeUnit" into the process-wide values
// and skips the rest of the element; false, with nothing read, for any other element.
bool readTextSettings(PvXmlStreamReader &reader);

} // namespace Pv
