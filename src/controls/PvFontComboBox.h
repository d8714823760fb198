#pragma once

#include "PvComboBox.h"
#include "PvFontComboBoxItem.h"

#include <QList>

// The editable font family box of the style tool bar: every family of the system, each shown as
// a preview of its name in its own font, the program's own families ("PT Sans", "PT Serif")
// first under a heading. The family lists and their previews are shared by every box and kept
// to the end of the process. A choice is reported by QComboBox's activated(QString).
class PvFontComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvFontComboBox(QWidget *parent);

    // Fills the lists and renders the first 99 previews; called once during start-up.
    static void preloadFonts();
    static void fillFontLists();
    // Renders the missing previews of rows first .. first + count - 1.
    void renderPreviews(int first, int count);
    // Fixes the box to the tool bar's width x 26; a screen at most 1280 pixels wide makes the
    // width 100 for good.
    void setToolBarSize();
    // The same for any widget of the tool bar that should match the family box.
    static void setToolBarSize(QWidget *widget);
    // The family's entry, the default family's for one not listed, none for an empty name.
    void setCurrentFamily(const QString &family);

    // The shared item of a row; null for heading rows.
    PvFontComboBoxItem *itemAt(int index) const;

    // Whether the last input was a key (true) or a mouse press (false): the main window gives
    // the focus back to the drawing only after a mouse choice.
    bool keyboardInput() const { return m_keyboardInput; }
    int defaultIndex() const { return m_defaultIndex; }

    QSize sizeHint() const override;
    bool eventFilter(QObject *object, QEvent *event) override;

    static QList<PvFontComboBoxItem> programFonts;
    static QList<PvFontComboBoxItem> systemFonts;
    static int toolBarWidth;

private:
    void appendItems(QList<PvFontComboBoxItem> &items);

    bool m_keyboardInput = false;
    int m_defaultIndex = -1;
};
