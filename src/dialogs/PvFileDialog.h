#pragma once

#include <QFileDialog>
#include <QList>
#include <QUrl>

#include <functional>

// The program's file dialog: Qt's file dialog, always in its widget form, with a sidebar of
// places chosen by the bits of a places word. While "Options/General/UseNativeFileDialog" is on,
// the static functions hand over to Qt's standard static dialogs instead. The static functions
// build the dialog on their stack and run it modally, so one file dialog exists at a time.
class PvFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    // places: 1 computer, 2 home, 4 documents, 8 desktop, 16 pictures, 32 symbol library,
    // 64 templates, 128 demos; higher bits are ignored.
    PvFileDialog(QWidget *parent, int places);

    // The sidebar entries of a places word in bit order: local-file URLs, the product's names
    // for the folders in their user-info part.
    static QList<QUrl> placeUrls(int places);

    // The absolute path of one existing file that the user chose, or an empty text when the
    // dialog was cancelled. The filter uses Qt's syntax (filters separated by ";;").
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, QFileDialog::Options options,
                                   int places);
    // The path that the user chose to save to, or an empty text when the dialog was cancelled.
    // The dialog offers the native drawings ("Plenvo 2 (*.plv)") with places 239 and starts on
    // the folder of path with its file-name part in the name field; a path ending in "/" names
    // the folder alone. The selected filter is not filled in.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                                   QString *selectedFilter, QFileDialog::Options options);

    // What one of the static functions was asked to show.
    struct Request
    {
        QFileDialog::AcceptMode mode;
        QString caption;
        // The start folder of an open dialog, the proposed path of a save dialog.
        QString path;
        QString filter;
        int places;
    };
    // While a responder is set (by tests), the static functions show nothing and return its
    // answer instead. An empty function removes it.
    using Responder = std::function<QString(const Request &request)>;
    static void setResponder(const Responder &responder);
};
