#pragma once

#include "PvComboBox.h"

// The editable font size box: the standard point sizes and any typed size from 1 to 999, which is
// applied when Return or Enter is released. The item data is the point size.
class PvFontSizeComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvFontSizeComboBox(QWidget *parent);

    // Replaces the entries by the standard sizes up to the maximum.
    void fillSizes(double maximum);
    // Selects the size's entry; an unlisted size from 1 to 998 still shows in the line edit.
    void setSize(int pointSize);

    float pixelSizeAt(int index) const;
    // The line edit's text as a point size, 0 when it is no number.
    int editedPointSize() const;
    float editedPixelSize() const;

    // Whether the last input was Return or Enter (true) or a mouse press (false).
    bool keyboardInput() const { return m_keyboardInput; }

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void activatedPointSize(int pointSize);
    void activatedPixelSize(float pixelSize);

private slots:
    void emitActivatedSize(int index);

private:
    bool m_keyboardInput = false;
};
