#pragma once

#include "PvDialog.h"

class CharScrollArea;
class PvCharWidget;
class QCheckBox;

// The character map "Zeichentabelle": modeless, created once by the main window and kept,
// hidden or shown, for the life of the window. A click on a character asks for it to be
// inserted into the text being edited; a double click also hides the dialog.
class PvCharDialog : public PvDialog
{
    Q_OBJECT
public:
    explicit PvCharDialog(QWidget *parent);

    PvCharWidget *charWidget() const { return m_charWidget; }
    CharScrollArea *scrollArea() const { return m_scrollArea; }
    QCheckBox *noFontMergingCheck() const { return m_noFontMergingCheck; }

    // Selects the character, scrolls it into the middle when the grid lists it, and shows the
    // dialog when it is hidden.
    void setCurrentChar(QChar ch);

    void setVisible(bool visible) override;

signals:
    void insertChar(QChar ch);

private:
    CharScrollArea *m_scrollArea = nullptr;
    PvCharWidget *m_charWidget = nullptr;
    QCheckBox *m_noFontMergingCheck = nullptr;
};
