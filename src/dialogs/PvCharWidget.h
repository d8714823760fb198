#pragma once

#include "PvFont.h"

#include <QVector>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// The character map's grid: every character of the Basic Multilingual Plane from U+0020 on that
// the text font can show, 16 to a row, in square cells. By default only the European scripts
// (Common, Greek, Cyrillic, Latin) are offered. The list is rebuilt only when the font or one of
// the two flags changes: a rebuild asks the font about 65 504 code points.
class PvCharWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 16;
    static constexpr int MinimumCellSize = 24;

    explicit PvCharWidget(QWidget *parent = nullptr);
    ~PvCharWidget() override;

    // The script code of a code point by the Unicode 5.0 assignment (0 Common, 1 Greek,
    // 2 Cyrillic, 28 Inherited, 29 Latin, ...); 0 outside the Basic Multilingual Plane.
    static int scriptCode(int codePoint);
    static bool isEuropean(int codePoint);

    // The font the grid draws with; it also sets the cell size from the font's height.
    QFont displayFont();

    const PvFont &textFont() const { return m_font; }
    int currentChar() const { return m_currentChar; }
    void setCurrentChar(int codePoint);
    int cellSize() const { return m_cellSize; }
    bool noFontMerging() const { return m_noFontMerging; }
    bool onlyEuropean() const { return m_onlyEuropean; }
    // The code points shown, ascending; cell i shows element i.
    const QVector<int> &characters() const { return m_characters; }
    // The list position under a point of the widget, -1 off the characters.
    int indexAt(const QPoint &pos) const;

    QSize sizeHint() const override;

signals:
    void accepted();
    void insertChar(QChar ch);

public slots:
    // False when the font is the one already shown and the list is filled.
    bool setFont(const PvFont &font);
    void setNoFontMerging(bool noFontMerging);
    void setOnlyEuropean(bool onlyEuropean);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PvFont m_font;
    int m_currentChar = -1;
    int m_cellSize = MinimumCellSize;
    bool m_noFontMerging = false;
    bool m_onlyEuropean = true;
    QVector<int> m_characters;
};
