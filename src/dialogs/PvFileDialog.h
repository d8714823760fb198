#pragma once

#include <QFileDialog>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <functional>

class PvFileIconProvider;
class PvFilePreview;
class QToolButton;

// The program's file dialog: Qt's file dialog, always in its widget form, with a sidebar of
// places chosen by the bits of a places word, the program's icons and, on request, a preview
// panel at the right of the file list with a button beside Qt's navigation buttons. While
// "Options/General/UseNativeFileDialog" is on, the static functions hand over to Qt's standard
// static dialogs instead. The static functions build the dialog on their stack and run it
// modally, so one file dialog exists at a time; a dialog with a panel hands its position, size
// and panel state on to the next one of the run.
class PvFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    // places: 1 computer, 2 home, 4 documents, 8 desktop, 16 pictures, 32 symbol library,
    // 64 templates, 128 demos; higher bits are ignored. Without Qt's row of navigation buttons
    // (another Qt layout) the dialog works without preview.
    PvFileDialog(QWidget *parent, int places, bool withPreview = false);
    ~PvFileDialog() override;

    // The panel is 270 pixels wide with its spacing; the dialog grows and shrinks by that.
    static constexpr int previewWidth = 270;
    // The panel follows the current file this long after its last change.
    static constexpr int previewDelay = 250;

    // Null without a panel.
    PvFilePreview *previewPanel() const { return m_preview; }
    QToolButton *previewButton() const { return m_previewButton; }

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
    // The folder that the user chose, or an empty text. Places 15, no preview; the remembered
    // geometry stays as it is.
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);

    // Where the next dialog with a panel opens: (0, 0) and (-1, -1) until one has closed. Kept
    // for the run only.
    static QPoint rememberedPosition();
    static QSize rememberedSize();

    // What one of the static functions was asked to show.
    struct Request
    {
        QFileDialog::AcceptMode mode;
        QString caption;
        // The start folder of an open dialog, the proposed path of a save dialog.
        QString path;
        QString filter;
        int places;
        // ExistingFile to open, AnyFile to save, Directory for a folder.
        QFileDialog::FileMode fileMode;
    };
    // While a responder is set (by tests), the static functions show nothing and return its
    // answer instead. An empty function removes it.
    using Responder = std::function<QString(const Request &request)>;
    static void setResponder(const Responder &responder);

public slots:
    // On every change of the current file: the panel follows once the changes pause.
    void updatePreview(const QString &path);
    void updatePreview();
    // On the preview button: the panel appears with the dialog widened, or goes.
    void showPreview();

private:
    bool addPreview();

    PvFileIconProvider *m_iconProvider = nullptr;
    PvFilePreview *m_preview = nullptr;
    QToolButton *m_previewButton = nullptr;
    QTimer m_previewTimer;
    QString m_pendingPath;
};
