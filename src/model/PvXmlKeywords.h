#pragma once

#include <QHash>
#include <QString>
#include <QStringRef>
#include <QVector>

// The vocabulary of the native format: every element and attribute name a reader or writer uses
// is an id of this table. Ids never appear in a file, so their values are fixed and must not be
// renumbered; only the spellings are written.
class PvXmlKeywords
{
public:
    enum Token {
        Undef = 0, I, C, F, B, S, X, Y, W, H,
        Mm = 10, M11, M12, M13, M21, M22, M23, M31, M32, M33,
        Style = 20, Width, Height, Color, BkColor, Cap, Join, Antialiasing, Pattern, Gradient,
        Color1 = 30, Color2, Texture, Alpha, Visible, Enabled, Orientation, Document, Version, Template,
        Polyline = 40, Polygon, Rectangle, Ellipse, Text, Pixmap, Group, Page, Items, Childs,
        Properties = 50, Dpi, Pos, Type, Value, Transform, Flags, Name, Info, Pen,
        Brush = 60, Font, Point, Points, Data, Family, Bold, Italic, Underline, Strikeout,
        HAlign = 70, VAlign, Foreground, Background, PaperSize, PaperOrientation, PaperWidth,
        PaperHeight, GridUnit, GridType,
        GridBase = 80, GridOrigin, GridInterval, DocGrid, GridLayer, GridVisibleLayer, GridColor,
        SnapEnabled, SnapPos, SnapPoints,
        HorizScrollPos = 90, VertScrollPos, TextMarginLeft, TextMarginTop, TextFontSizeUnit,
        StartAngle, StopAngle, Closed, Size, Radius,
        TextWidth = 100, TextVAlign, SelectionPos, GuideLines, GuideLine, OnTop, Fixed, Layers,
        Layer, Current,
        Options = 110, Locked, Printable, AutoInvisible, AutoLocked, AutoGray, Encrypted, Password,
        Option, Prohibit,
        Title = 120, Keywords, Author, Initials, Address, EMail, Company, Comment, CustomProperties,
        CustomProperty,
        CustomNames = 130, CustomName, Recovery, FileName, FileTime, Frame, BorderLeft, BorderTop,
        BorderRight, BorderBottom,
        FrameWidth = 140, SectorSize, SectorLines, LineColor, LineWidth, BackgroundColor, LogoPos,
        Header, Footer, EntireLeft,
        Left = 150, Center, Right, EntireRight, FontName, FontSize, FontColor, Contents, Product,
        PropertyRange,
        Property = 160, MinValue, MaxValue, Reference, Code, Category,
        // "name" a second time. The lookup answers this id for every "name", so a reader that
        // dispatches on Name must accept ProductName as well.
        ProductName = 166,
        Count = 167
    };

    PvXmlKeywords();
    ~PvXmlKeywords();
    PvXmlKeywords(const PvXmlKeywords &) = delete;
    PvXmlKeywords &operator=(const PvXmlKeywords &) = delete;

    // The spelling of an id in 0..166; a shared copy of the stored string.
    QString name(int id) const;
    // The id of a spelling, 0 when it is not in the table (case-sensitive). Takes the reader's
    // name reference so that no string is built for a lookup.
    int token(const QStringRef &spelling) const { return m_lookup.value(spelling, Undef); }
    int token(const QString &spelling) const { return token(QStringRef(&spelling)); }

    int count() const { return m_spellings.size(); }

private:
    void add(const char *spelling, int id);

    // Each spelling lives once on the heap; the hash keys refer to these strings, so they
    // must never move.
    QVector<QString *> m_spellings;
    QHash<QStringRef, int> m_lookup;
};

namespace Pv {
// Built before main and never changed afterwards.
extern const PvXmlKeywords xmlKeywords;
} // namespace Pv
