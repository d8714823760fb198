#include "PvTextAdvances.h"

#include <QGlyphRun>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace {

// As wide as the widest line a layout of the text measures; wider lines are not summed.
constexpr double longestLine = 100000.0;
// Longer lines are shaped in several runs.
constexpr int longestSummedLine = 1000;
// Bounds of the tables: a cleared table only costs the measuring again.
constexpr int maxAdvances = 20000;
constexpr int maxConfirmed = 50000;

// qHash(quint64) folds the upper half onto the lower one shifted by a bit, which would lay the
// fields of a key onto each other and give the runs of ordinary text a few hash values only. A
// key is multiplied by an odd number first: one to one, and every field reaches the upper bits.
quint64 spreadKey(quint64 key)
{
    return key * Q_UINT64_C(0x9e3779b97f4a7c15);
}

quint64 advanceKey(int lineClass, ushort character, ushort next)
{
    return spreadKey((quint64(lineClass) << 32) | (quint64(character) << 16) | next);
}

quint64 runKey(int lineClass, ushort previous, ushort character, ushort next)
{
    return spreadKey((quint64(lineClass) << 48) | (quint64(previous) << 32) | (quint64(character) << 16) | next);
}

// Lays out one unbroken line.
QTextLine layOut(QTextLayout &layout, const QString &text)
{
    layout.setText(text);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(longestLine);
    layout.endLayout();
    return line;
}

} // namespace

PvTextAdvances::PvTextAdvances(const QFont &font)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    m_layout.setFont(font);
    m_layout.setTextOption(option);
    const QTextLine line = layOut(m_layout, QStringLiteral("n"));
    m_lineHeight = line.height();
    m_usable = m_layout.glyphRuns().size() == 1;
}

PvTextAdvances::LineClass PvTextAdvances::lineClass(const QChar *line, int length)
{
    if (length <= 0 || length > longestSummedLine)
        return MixedLine;
    LineClass result = MixedLine;
    for (int i = 0; i < length; ++i) {
        const ushort c = line[i].unicode();
        // Tabs advance to the next stop and soft hyphens show at a line's end only.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c > 0x24F)
            return MixedLine;
        // Printable ASCII is Latin for its letters and common for the rest.
        const QChar::Script script = c < 0x80 ? (((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? QChar::Script_Latin
                                                                                           : QChar::Script_Common)
                                              : QChar::script(c);
        if (script == QChar::Script_Latin) {
            if (i == 0)
                result = LatinLine;
            else if (result != LatinLine)
                return MixedLine;
        } else if (script == QChar::Script_Common) {
            if (i == 0)
                result = CommonLine;
        } else {
            return MixedLine;
        }
    }
    return result;
}

double PvTextAdvances::advance(LineClass lineClass, ushort character, ushort next)
{
    const quint64 key = advanceKey(lineClass, character, next);
    auto found = m_advances.constFind(key);
    if (found != m_advances.constEnd())
        return *found;
    if (m_advances.size() >= maxAdvances)
        m_advances.clear();
    const double value = measure(lineClass, character, next);
    m_advances.insert(key, value);
    return value;
}

double PvTextAdvances::measure(LineClass lineClass, ushort character, ushort next)
{
    // Between characters of the line's script, so that the run is shaped as in the line; the
    // neighbours' own advances are not read.
    const QChar around = lineClass == LatinLine ? QLatin1Char('n') : QLatin1Char('0');
    QString text(around);
    text += QChar(character);
    if (next) {
        text += QChar(next);
        text += around;
    }
    const QTextLine line = layOut(m_layout, text);
    // A glyph for every character, all of them from the font itself, or the sum is unknown.
    const QList<QGlyphRun> runs = m_layout.glyphRuns();
    if (runs.size() != 1 || runs.first().glyphIndexes().size() != text.size() || line.height() != m_lineHeight)
        return std::numeric_limits<double>::quiet_NaN();
    if (next)
        return line.cursorToX(2) - line.cursorToX(1);
    return m_layout.maximumWidth() - line.cursorToX(1);
}

QSizeF PvTextAdvances::size(const QString &text, bool *confirmed)
{
    *confirmed = m_usable;
    if (!m_usable)
        return QSizeF();
    const QChar *data = text.constData();
    const int n = text.size();
    double width = 0.0;
    int lines = 0;
    for (int from = 0; from <= n;) {
        int end = from;
        while (end < n && data[end] != QLatin1Char('\n'))
            ++end;
        const LineClass kind = lineClass(data + from, end - from);
        if (kind == MixedLine)
            return QSizeF();
        double sum = 0.0;
        ushort previous = 0;
        for (int i = from; i < end; ++i) {
            const ushort c = data[i].unicode();
            const ushort next = i + 1 < end ? data[i + 1].unicode() : 0;
            const double a = advance(kind, c, next);
            if (std::isnan(a))
                return QSizeF();
            sum += a;
            if (*confirmed && !m_confirmed.contains(runKey(kind, previous, c, next)))
                *confirmed = false;
            previous = c;
        }
        width = qMax(width, sum);
        ++lines;
        from = end + 1;
    }
    if (!(width < longestLine))
        return QSizeF();
    return QSizeF(width, lines * m_lineHeight);
}

void PvTextAdvances::confirm(const QString &text, const QSizeF &summed, const QSizeF &laidOut)
{
    if (!m_usable || !summed.isValid())
        return;
    if (summed.width() != laidOut.width() || summed.height() != laidOut.height()) {
        forget();
        return;
    }
    if (m_confirmed.size() >= maxConfirmed)
        m_confirmed.clear();
    const QChar *data = text.constData();
    const int n = text.size();
    for (int from = 0; from <= n;) {
        int end = from;
        while (end < n && data[end] != QLatin1Char('\n'))
            ++end;
        const LineClass kind = lineClass(data + from, end - from);
        ushort previous = 0;
        for (int i = from; i < end; ++i) {
            const ushort c = data[i].unicode();
            m_confirmed.insert(runKey(kind, previous, c, i + 1 < end ? data[i + 1].unicode() : 0));
            previous = c;
        }
        from = end + 1;
    }
}

void PvTextAdvances::forget()
{
    m_usable = false;
    m_advances = QHash<quint64, double>();
    m_confirmed = QSet<quint64>();
}
