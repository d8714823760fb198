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

// A key is never 0: a line holds no character below the blank.
quint64 advanceKey(int lineClass, ushort character, ushort next)
{
    return (quint64(lineClass) << 32) | (quint64(character) << 16) | next;
}

quint64 runKey(int lineClass, ushort previous, ushort character, ushort next)
{
    return (quint64(lineClass) << 48) | (quint64(previous) << 32) | (quint64(character) << 16) | next;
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

inline int PvTextAdvances::Table::slotOf(quint64 key) const
{
    // The multiplication by an odd number carries every field of the key into the top bits.
    return int((key * Q_UINT64_C(0x9e3779b97f4a7c15)) >> m_shift);
}

inline const double *PvTextAdvances::Table::find(quint64 key) const
{
    if (m_size == 0)
        return nullptr;
    const int mask = int(m_slots.size()) - 1;
    for (int i = slotOf(key);; i = (i + 1) & mask) {
        const Slot &slot = m_slots[size_t(i)];
        if (slot.key == key)
            return &slot.value;
        if (slot.key == 0)
            return nullptr;
    }
}

void PvTextAdvances::Table::insert(quint64 key, double value)
{
    if (2 * (m_size + 1) > int(m_slots.size())) {
        std::vector<Slot> old;
        old.swap(m_slots);
        const int bits = old.empty() ? 6 : 65 - m_shift;
        m_slots.assign(size_t(1) << bits, Slot{0, 0.0});
        m_shift = 64 - bits;
        m_size = 0;
        for (const Slot &slot : old) {
            if (slot.key != 0)
                insert(slot.key, slot.value);
        }
    }
    const int mask = int(m_slots.size()) - 1;
    for (int i = slotOf(key);; i = (i + 1) & mask) {
        Slot &slot = m_slots[size_t(i)];
        if (slot.key == key) {
            slot.value = value;
            return;
        }
        if (slot.key == 0) {
            slot = Slot{key, value};
            ++m_size;
            return;
        }
    }
}

void PvTextAdvances::Table::clear()
{
    m_slots = std::vector<Slot>();
    m_shift = 64;
    m_size = 0;
}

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
    if (const double *found = m_advances.find(key))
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
            // A confirmed run keeps its advance, which was a number: one look-up for most.
            const double *known = *confirmed ? m_confirmed.find(runKey(kind, previous, c, next)) : nullptr;
            if (!known)
                *confirmed = false;
            const double a = known ? *known : advance(kind, c, next);
            if (std::isnan(a))
                return QSizeF();
            sum += a;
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
            const ushort next = i + 1 < end ? data[i + 1].unicode() : 0;
            m_confirmed.insert(runKey(kind, previous, c, next), advance(kind, c, next));
            previous = c;
        }
        from = end + 1;
    }
}

void PvTextAdvances::forget()
{
    m_usable = false;
    m_advances.clear();
    m_confirmed.clear();
}
