#pragma once

#include <QString>
#include <QStringRef>
#include <QVector>

// The vocabulary of the native format: every element and attribute name a reader or writer uses
// is an id of this table. Ids never appear in a file, so their values are fixed and must not be
// renumbered; only the spellings are written.
class PvXmlKeywords
{
public:
    // The clipboard and drag-and-drop format of a native fragment.
    static QString fragmentMimeType() { return QStringLiteral("text/plen-vo"); }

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
    // name reference so that no string is built for a lookup; the reader asks once for every
    // element and attribute of a file, so the lookup stays inline and allocates nothing.
    int token(const QStringRef &spelling) const { return token(spelling.unicode(), spelling.size()); }
    int token(const QString &spelling) const { return token(spelling.unicode(), spelling.size()); }
    int token(const QChar *chars, int size) const
    {
        if (size <= 0 || size > MaxSpelling)
            return Undef;
        const unsigned h = hash(chars, size);
        unsigned slot = h & (SlotCount - 1);
        // Open addressing: the table is kept less than half full, so a miss ends soon. The
        // slots hold the spellings themselves, so a lookup touches one small table only.
        for (;; slot = (slot + 1) & (SlotCount - 1)) {
            const Slot &entry = m_slots[slot];
            if (entry.id < 0)
                return Undef;
            if (entry.hash == h && entry.size == size && sameChars(entry.text, chars, size))
                return entry.id;
        }
    }

    int count() const { return m_spellings.size(); }

private:
    // The longest spelling of the table has 16 characters.
    static constexpr int MaxSpelling = 16;
    static constexpr unsigned SlotCount = 512;
    struct Slot
    {
        unsigned hash = 0;
        qint16 id = -1;
        quint8 size = 0;
        char text[MaxSpelling] = {};
    };

    // Length, first, middle and last character tell the spellings of the table well enough
    // apart, in the same few steps for every name.
    static unsigned hash(const QChar *chars, int size)
    {
        const unsigned h = unsigned(size) * 0x9E37u + chars[0].unicode() * 0x85EBu
                           + chars[size - 1].unicode() * 0xC2B2u + chars[size / 2].unicode() * 0x27D4u;
        return h ^ (h >> 9);
    }
    static bool sameChars(const char *latin, const QChar *chars, int size)
    {
        for (int i = 0; i < size; ++i) {
            if (ushort(uchar(latin[i])) != chars[i].unicode())
                return false;
        }
        return true;
    }
    void add(const char *spelling, int id);

    // Each spelling lives once on the heap, for name().
    QVector<QString *> m_spellings;
    Slot m_slots[SlotCount];
};

namespace Pv {
// Built before main and never changed afterwards.
extern const PvXmlKeywords xmlKeywords;
} // namespace Pv
