#pragma once

#include <QApplication>
#include <QString>

// The program's one QApplication, on the stack of the start-up. It registers the enums that
// travel through queued connections, takes the system's message font, records the file to open,
// holds the started flag and the wait-cursor counter, and catches what an event handler throws
// (Qt 5 does not carry exceptions out of exec(): the loop is ended with -1 instead and the
// start-up runs its catch-all). The static members also serve code that runs without this
// object (tests, tools).
class PvApplication : public QApplication
{
    Q_OBJECT
public:
    PvApplication(int &argc, char **argv);
    ~PvApplication() override;

    // The one application object, or null when the program runs on a plain QApplication.
    static PvApplication *instance();

    // Paths are kept with forward slashes.
    void setFileToOpen(const QString &path);
    QString fileToOpen() const;

    // The year of the program's notices, shown by the page header and footer, the splash screen
    // and the About text.
    static QString copyrightYear();
    static void setCopyrightYear(const QString &year);

    // False until the main window has finished its setup; refreshes wait for it.
    static bool started;

    // Nesting depth of the wait cursor. Long operations bracket their work with
    // beginWaitCursor and endWaitCursor, so nested brackets set the cursor once and restore it
    // once; dropWaitCursor ends every bracket at once.
    static int waitCursorCount;
    // Sets the override cursor Qt::WaitCursor and lets it show at once.
    static void setWaitCursor();
    static void beginWaitCursor();
    static void endWaitCursor();
    static void dropWaitCursor();

    // True once an event handler has thrown; the event loop then ends with -1.
    bool exceptionCaught() const { return m_exceptionCaught; }

    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    // On aboutToQuit: offers to clear the program's objects from the clipboard (not while linked
    // to the host product, and not after a caught exception).
    void processBeforeQuit();

protected:
    bool event(QEvent *event) override;

private:
    QString m_fileToOpen;
    bool m_exceptionCaught = false;
    static QString s_copyrightYear;
};
