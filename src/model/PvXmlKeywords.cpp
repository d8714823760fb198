#include "PvXmlKeywords.h"

namespace Pv {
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
    m_spellings.reserve(Count);
    m_lookup.reserve(Count);
    for (int id = 0; id < Count; ++id)
        add(spellings[id], id);
}

PvXmlKeywords::~PvXmlKeywords()
{
    m_lookup.clear();
    qDeleteAll(m_spellings);
}

QString PvXmlKeywords::name(int id) const
{
    Q_ASSERT_X(id >= 0 && id < m_spellings.size(), "PvXmlKeywords::name", "id outside the table");
    if (id < 0 || id >= m_spellings.size())
        return QString();
    return *m_spellings.at(id);
}

void PvXmlKeywords::add(const char *spelling, int id)
{
    Q_ASSERT(id == m_spellings.size());
    auto *stored = new QString(QString::fromLatin1(spelling));
    m_spellings.append(stored);
    // A later spelling that equals an earlier one takes over its hash entry ("name" ends as 166).
    m_lookup.insert(QStringRef(stored), id);
}
