#pragma once

#include "PvStyle.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

class QFont;

// The text attribute exchanged between text items, the edit view, the font controls and the
// exporters. Every field has an undefined marker (setUndefined), so that one font can summarise
// a selection (merge) or carry a change of a single field (apply).
class PvFont
{
public:
    // Resolves the default family, so it needs the application's font system.
    PvFont();
    // pixelSize wins when above 0, otherwise pointSize is taken at 96 dpi.
    PvFont(float pixelSize, float pointSize, const QString &family, const QColor &foreground,
           const QColor &background, quint8 bold, quint8 italic, quint8 underline, quint8 strikeOut,
           qint32 stretch, qint32 hAlign, qint32 vAlign, qint32 verticalAlign, quint8 fixedSize);

    bool operator==(const PvFont &other) const;

    // "PT Sans" as the font system resolves it, looked up once per run.
    static QString defaultFamily();

    QFont toQFont() const;

    void setUndefined();
    void normalize();
    void apply(const PvFont &change);
    void merge(const PvFont &other);

    static constexpr float defaultPixelSize = 13.333333f; // 10 pt at 96 dpi
    // The largest size the font-size box offers. Sizes that come in from files, fragments and
    // pasted HTML are bounded by it: Qt's text layout stalls once a text grows millions of
    // pixels tall, which a few lines of a huge font do.
    static constexpr int maxPointSize = 999;
    static constexpr int maxPixelSize = maxPointSize * 96 / 72; // 1332
    static constexpr quint8 undefinedFlag = 255;

    QString family = defaultFamily();
    float pixelSize = defaultPixelSize;
    QColor foreground = QColor(Qt::black);
    QColor background = Pv::noColor; // noColor: no background
    quint8 bold = 0;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    qint32 stretch = 100;   // percent, 50..200; the narrow width is 75
    qint32 hAlign = 0x01;   // Qt::AlignLeft; horizontal bits only
    qint32 vAlign = 0x80;   // Qt::AlignVCenter inside the text box; vertical bits only
    qint32 verticalAlign = 0; // QTextCharFormat::VerticalAlignment: super- or subscript
    quint8 fixedSize = 0;   // the text box keeps its size
};
