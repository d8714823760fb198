#pragma once

#include "PvDialog.h"
#include "PvPageArea.h"
#include "ui_PvPagePropertiesDialog.h"

#include <QPointer>
#include <QSizeF>

class PvPage;
class PvPenWidthComboBox;
class QComboBox;
class QDoubleValidator;
class Spinbox_synchronizer;

// The modal dialog for one page: name, description and paper on "Allgemein", the document's
// header and footer (shared by every page) on "Kopfzeile" and "Fußzeile", the page's frame on
// "Rahmen". It opens on the tab of the page area the user pointed at, else on the one shown when
// a page dialog last closed. OK writes straight into the page and its document; recording the
// undo step and refreshing the view is the caller's work.
class PvPagePropertiesDialog : public PvDialog, public Ui::PvPagePropertiesDialog
{
    Q_OBJECT
public:
    PvPagePropertiesDialog(QWidget *parent, PvPage *page, Pv::PageArea area);

    PvPage *page() const { return m_page; }

    // Fills every tab from the page and its document; the constructor calls it once.
    void setPage(PvPage *page);
    // Builds the paper list and sets the unit texts, ranges and precisions for a display unit
    // (0 px, 1 mm, 2 cm, 3 in); nothing when the unit is already set.
    void setUnit(int unitCode);
    // "A4     210 x  297 mm": the portrait size in the list's unit.
    QString paperSizeText(int paperId) const;
    void addPaperSize(int paperId);
    // Millimetres; shown in the current unit.
    void setPaperSize(double width, double height);
    // The width and height fields in millimetres, each limited to 10 .. 2000.
    QSizeF paperSize() const;

    // The fourteen field codes of a header or footer position, in the order of the list.
    static void fillFieldCombo(QComboBox *combo);

    // Created here rather than by the form: it needs its largest width.
    PvPenWidthComboBox *frameLineWidthCombo = nullptr;

    // The tab current when a page dialog last closed, by OK or Cancel; -1 before the first one.
    static int lastTab;

public slots:
    void updateGeneralTab();
    void updateFrameTab();
    void updateOrientation();
    void done(int result) override;
    void accept() override;

private:
    void prepareFrameTab();
    void fillFrameTab();
    void writeFrame();
    bool hasSeveralPages() const;
    // 4 px, 1 mm, 0.1 cm or 1/25.4 in per millimetre, in host-linked mode too.
    double unitFactor() const;
    int unitDecimals() const;

    Spinbox_synchronizer *m_marginSynchronizer = nullptr;
    // The page can go while the dialog is open (its document replaced): accept then writes nothing.
    QPointer<PvPage> m_page;
    // The size last shown in the width and height fields.
    double m_paperWidthMm = -1.0;
    double m_paperHeightMm = -1.0;
    // False while the first page's size is tied to the host product's background picture.
    bool m_sizeEditable = true;
    int m_unit = 255;
    QDoubleValidator *m_sizeValidator = nullptr;
};
