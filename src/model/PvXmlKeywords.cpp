/*
 * Fills the two structures behind the vocabulary: a list from id to spelling for name(), and an
 * open-addressed hash table from spelling to id that token() searches. The constructor adds the
 * spellings in id order; add() must hash and probe exactly as token() does, or stored names would
 * not be found.
 */
#include "PvXmlKeywords.h"

namespace Pv {
// Its constructor reads the spellings array defined below; that works because an array of literal
// addresses is initialised before any constructor runs.
const PvXmlKeywords xmlKeywords;
} // namespace Pv

namespace {

// In id order: position n is the spelling of id n. "childs", "eMail" and "bkcolor" are the
// format's own spellings and must stay as they are.
const char *const spellings[PvXmlKeywords::Count] = {
    "undef", "i", "c", "f", "b", "s", "x", "y", "w", "h",
    "mm", "m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33",
    "style", "width", "height", "color", "bkcolor", "cap", "join", "antialiasing", "pattern", "gradient",
    "color1", "color2", "texture", "alpha", "visible", "enabled", "orientation", "document", "version", "template",
    "polyline", "polygon", "rectangle", "ellipse", "text", "pixmap", "group", "page", "items", "childs",
    "properties", "dpi", "pos", "type", "value", "transform", "flags", "name", "info", "pen",
    "brush", "font", "point", "points", "data", "family", "bold", "italic", "underline", "strikeout",
    "halign", "valign", "foreground", "background", "paperSize", "paperOrientation", "paperWidth",
    "paperHeight", "gridUnit", "gridType",
    "gridBase", "gridOrigin", "gridInterval", "docGrid", "gridLayer", "gridVisibleLayer", "gridColor",
    "snapEnabled", "snapPos", "snapPoints",
    "horizScrollPos", "vertScrollPos", "textMarginLeft", "textMarginTop", "textFontSizeUnit",
    "startAngle", "stopAngle", "closed", "size", "radius",
    "textWidth", "textVAlign", "selectionPos", "guideLines", "guideLine", "onTop", "fixed", "layers",
    "layer", "current",
    "options", "locked", "printable", "autoInvisible", "autoLocked", "autoGray", "encrypted",
    "password", "option", "prohibit",
    "title", "keywords", "author", "initials", "address", "eMail", "company", "comment",
    "customProperties", "customProperty",
    "customNames", "customName", "recovery", "fileName", "fileTime", "frame", "borderLeft",
    "borderTop", "borderRight", "borderBottom",
    "frameWidth", "sectorSize", "sectorLines", "lineColor", "lineWidth", "backgroundColor",
    "logoPos", "header", "footer", "entireLeft",
    "left", "center", "right", "entireRight", "fontName", "fontSize", "fontColor", "contents",
    "product", "specification",
    "property", "minValue", "maxValue", "reference", "code", "category", "name",
};

} // namespace

PvXmlKeywords::PvXmlKeywords()
{
    // With 167 ids in 512 slots at least 345 stay free. Probing ends only at a match or a free
    // slot, so a full table would loop forever on an unknown name.
    static_assert(2 * Count < int(SlotCount), "the keyword table must stay less than half full");
    m_spellings.reserve(Count);
    for (int id = 0; id < Count; ++id)
        add(spellings[id], id);
}

PvXmlKeywords::~PvXmlKeywords()
{
    qDeleteAll(m_spellings);
}

QString PvXmlKeywords::name(int id) const
{
    Q_ASSERT_X(id >= 0 && id < m_spellings.size(), "PvXmlKeywords::name", "id outside the table");
    // Release builds drop the assertion, so a bad id yields a null string here.
    if (id < 0 || id >= m_spellings.size())
        return QString();
    return *m_spellings.at(id);
}

void PvXmlKeywords::add(const char *spelling, int id)
{
    // The list position is the id, so spellings must arrive without gaps.
    Q_ASSERT(id == m_spellings.size());
    auto *stored = new QString(QString::fromLatin1(spelling));
    m_spellings.append(stored);
    Q_ASSERT(stored->size() <= MaxSpelling);
    // A later spelling that equals an earlier one takes over its slot ("name" ends as 166).
    const unsigned h = hash(stored->unicode(), stored->size());
    // Masking equals modulo only because SlotCount is a power of two; slot 511 is followed by slot
    // 0.
    unsigned slot = h & (SlotCount - 1);
    // For the second "name" this stops at the slot of id 57, which 166 then overwrites; name(57)
    // still works through the list.
    while (m_slots[slot].id >= 0 && *m_spellings.at(m_slots[slot].id) != *stored)
        slot = (slot + 1) & (SlotCount - 1);
    Slot &entry = m_slots[slot];
    entry.hash = h;
    entry.id = qint16(id);
    // The text has no terminator, as a 16-character spelling such as "gridVisibleLayer" fills it
    // completely; the size marks its end.
    entry.size = quint8(stored->size());
    for (int i = 0; i < stored->size(); ++i)
        entry.text[i] = char(stored->at(i).unicode());
}
