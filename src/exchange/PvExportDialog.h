#pragma once

#include "PvDialog.h"
#include "ui_PvExportDialog.h"

#include <QColor>
#include <QString>
#include <QStringList>

// Asks for the file name, folder, format and the format's options of an export. It starts from
// the remembered export choices and stores them again when accepted; the export itself is the
// calling command's work.
class PvExportDialog : public PvDialog, public Ui::PvExportDialog
{
    Q_OBJECT
public:
    // pageWidth and pageHeight: the first page in scene units, rounded.
    PvExportDialog(QWidget *parent, const QString &documentFile, int pageWidth, int pageHeight);

    // The names of the document's pages in page order; the question before replacing files asks
    // about the files an export of these pages writes. None: one file, filePath.
    void setPageNames(const QStringList &names) { m_pageNames = names; }

    // Folder (its placeholder when the field is empty), name and the format's suffix.
    QString filePath() const;
    // The chosen format's suffix; "plv" when none is chosen.
    QString format() const;
    // Within 1..1200.
    double bmpDpi() const;
    // 96 or 1200.
    double pdfDpi() const;
    // The none colour is transparent for PNG and white for the other formats.
    QColor backgroundColor() const;

public slots:
    void accept() override;
    void chooseDirectory();
    void updateOptions();
    void updateBmpScale();
    void updateBmpDpi();
    void updateBmpWidth();
    void updateBmpHeight();

private:
    QString directory() const;
    // Stores the dpi, clamped, and shows it in every field but the one it came from.
    void applyDpi(double dpi, QObject *source);

    // The files of the export that exist already.
    QStringList existingFiles() const;

    QStringList m_pageNames;
    int m_pageWidth;
    int m_pageHeight;
    double m_dpi = 101.6;
};
