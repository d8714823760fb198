#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <vector>

// The size of plain lines in one font as a text layout of each line gives it (the widest line by
// the sum of the line heights), summed from the advances of the characters instead of shaping
// every line: an advance is taken once for each character and right-hand neighbour, so kerning
// counts. Shaping need not add up like that (ligatures, contextual forms), so a neighbour pair
// that the font joins or takes from another font is never summed, and a line only where each of
// its runs of three characters (its ends included) was part of a line whose sum the layout
// confirmed. One sum the layout contradicts ends the summing for the font for good.
//
// Summed are lines of Latin and common characters (no tabs, no soft hyphens) that shape as one
// run: beginning with a Latin letter, or made of common characters only.
class PvTextAdvances
{
public:
    explicit PvTextAdvances(const QFont &font);

    // The summed size of the text, lines split at line feeds; invalid where it cannot be
    // summed. confirmed tells whether the sum may stand for the layout: else the caller lays the
    // text out and passes both sizes to confirm.
    QSizeF size(const QString &text, bool *confirmed);
    void confirm(const QString &text, const QSizeF &summed, const QSizeF &laidOut);
    // False once a sum was wrong.
    bool usable() const { return m_usable; }

private:
    // A line shapes as one run of Latin script, or of common characters only.
    enum LineClass { LatinLine = 0, CommonLine = 1, MixedLine = 2 };
    static LineClass lineClass(const QChar *line, int length);
    // The advance of the character followed by next (0: the line's end) in a line of that class;
    // NaN where it cannot be summed.
    double advance(LineClass lineClass, ushort character, ushort next);
    double measure(LineClass lineClass, ushort character, ushort next);
    void forget();

    // Non-zero keys with a value each, by open addressing: summing looks up every character of
    // every line, which costs a multiplication and mostly one probe here.
    class Table
    {
    public:
        const double *find(quint64 key) const;
        void insert(quint64 key, double value);
        int size() const { return m_size; }
        void clear();

    private:
        struct Slot
        {
            quint64 key; // 0: empty
            double value;
        };
        int slotOf(quint64 key) const;
        std::vector<Slot> m_slots; // a power of two of them, at most half full
        int m_shift = 64;
        int m_size = 0;
    };

    QTextLayout m_layout;
    double m_lineHeight = -1.0;
    bool m_usable = true;
    Table m_advances;
    // Runs of three characters (0 for a line's start and end) that confirmed lines held, with
    // the advance of the middle one.
    Table m_confirmed;
};
