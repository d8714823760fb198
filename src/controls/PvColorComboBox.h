#pragma once

#include "PvComboBox.h"

#include <QColor>
#include <QList>

class QMouseEvent;
class QPaintEvent;

// The colour chooser of the style tool bar and the dialogs. A palette box lists "Keine" (when
// none is allowed), the named palette, the user colours and " Bearbeiten...", which opens the
// colour dialog; a grey box lists black and the grey scale. The user colours are shared by every
// box of the process: a change rebuilds the user section of every live palette box at once.
class PvColorComboBox : public PvComboBox
{
    Q_OBJECT
public:
    // The edge of the swatch pictures and the icon size of every colour box, in pixels.
    static constexpr int swatchSize = 20;

    // A box that shows the colour's name; empty until fillPalette() or fillGreys().
    explicit PvColorComboBox(QWidget *parent);
    // An icon-only tool-bar box, filled with the palette. iconMode 0 shows a swatch, 1 to 4 a
    // colour bar under the pen, brush, can or text picture.
    PvColorComboBox(QWidget *parent, int iconMode, bool noneAllowed);
    ~PvColorComboBox() override;

    void fillPalette();
    void fillGreys();
    void fillUserColors();

    void setColor(const QColor &c);
    // Pv::mixedColor for the edit entry and for a row without a colour.
    QColor color(int index) const;
    void setTransparentAllowed(bool allowed);

    // The chosen colour, or Pv::mixedColor when the dialog was cancelled or its colour cannot be
    // listed.
    QColor editUserColors();

    // Adds c unless it is a sentinel, black, white, all but black, or already listed. No limit
    // here: the boxes list only the first QColorDialog::customCount() colours.
    static void addUserColor(const QColor &c);
    static void refreshAll();

    bool isItemItalic(int index) const override;

    int iconMode() const { return m_iconMode; }
    bool isPaletteMode() const { return m_paletteMode; }
    bool isNoneAllowed() const { return m_noneAllowed; }
    int userStart() const { return m_userStart; }
    QColor rememberedColor() const { return m_rememberedColor; }
    bool hasEditEntry() const { return m_userStart < count(); }

    // Shared by every box and kept for the whole run; the settings store loads and saves it.
    static QList<QColor> userColors;
    static QList<PvColorComboBox *> instances;

signals:
    void activatedColor(const QColor &color);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void emitActivatedColor(int index);

private:
    void installDelegate();
    // The user entries a palette box lists: at most QColorDialog::customCount().
    static int listedUserColors();
    static bool mayBeUserColor(const QColor &c);
    // Every live palette box remembers its current row and drops its user entries.
    static void removeAllUserSections();
    static void fillAllUserSections();

    int m_savedIndex = 0;
    QColor m_rememberedColor = QColor(Qt::black);
    int m_userStart = 0;
    int m_iconMode = 0;
    bool m_paletteMode = false;
    bool m_noneAllowed = false;
};
