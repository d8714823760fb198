#pragma once

#include <QWidget>

class PvViewEdit;

// A ruler beside the edit view: horizontal above it, vertical to its left, or the corner piece
// between them, which shows the display unit's name. The scale follows the view's zoom and
// scrolling; the selection's extent is shown as a band and the pointer as a red line, both set
// by the main window. Pulling the mouse out of a ruler with the left button starts a guide-line
// drag, reported through initDrag, moveDrag and doneDrag with global screen positions.
class PvRuler : public QWidget
{
    Q_OBJECT
public:
    enum Orientation { Horizontal = 0, Vertical = 1, Corner = 2 };

    PvRuler(QWidget *parent, PvViewEdit *view, int orientation);

    QSize sizeHint() const override;

    // Recomputes the selection marks and repaints only the bands that changed.
    void updateSelection();
    // A view pixel coordinate; 0 or less clears the mark.
    void setCursorPos(int pos);
    void computeSelectionMarks();
    // The ruler pixel position of a value in the view's display unit.
    int positionOf(double value) const;

    int orientation() const { return m_orientation; }
    int cursorMark() const { return m_cursorMark; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }

    // The distance between two ticks in display units at a resolution, and how many ticks lie
    // between two longer ones (mediumInterval). Labels stand on every tenth tick.
    static double tickStep(double dpi, int unit, int *mediumInterval = nullptr);

signals:
    void clicked();
    void initDrag(QPoint pos, bool shiftFlag);
    void doneDrag(QPoint pos);
    void moveDrag(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The strip across the ruler from position from to position to.
    QRect band(int from, int to) const;
    void paintCorner(QPainter &painter);

    PvViewEdit *m_view;
    int m_orientation;
    int m_cursorMark = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = -1;
    bool m_outside = false;
    bool m_dragging = false;
};
