#pragma once

#include <QEvent>
#include <QMessageBox>

#include <functional>

// Every message box of the program: a QMessageBox that announces itself to the application by
// posting the event types BoxCreated and BoxRunning (the splash screen hides itself on the
// latter), and static helpers that fix the title, icon, buttons and default button of each kind
// of box, run it modally and return the button chosen. Closing a box with Escape or its close
// button counts as its escape button (No in a Yes/No box, Ok in an Ok box). GUI thread only.
class KvMessageBox : public QMessageBox
{
public:
    // Posted at the end of the constructor.
    static constexpr QEvent::Type BoxCreated = QEvent::Type(2001);
    // Posted by exec() before the modal loop starts.
    static constexpr QEvent::Type BoxRunning = QEvent::Type(2002);

    explicit KvMessageBox(QWidget *parent = nullptr);
    ~KvMessageBox() override;

    int exec() override;

    // Titled with the given title, or with the application name at the moment of the call
    // (the ...App forms).
    static StandardButton critical(QWidget *parent, const QString &title, const QString &text);
    static StandardButton criticalApp(QWidget *parent, const QString &text);
    static StandardButton criticalDetails(QWidget *parent, const QString &text,
                                          const QString &detailedText);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons, StandardButton defaultButton);
    // A box without parent.
    static StandardButton warningApp(const QString &text);
    static StandardButton information(QWidget *parent, const QString &title, const QString &text);
    // The default button is always No.
    static StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                   bool applicationModal, StandardButtons buttons);
    static StandardButton questionApp(QWidget *parent, const QString &text);

    // A new window-modal box owned by the caller.
    static KvMessageBox *create(QWidget *parent, const QString &title, Icon icon,
                                const QString &text, StandardButtons buttons,
                                StandardButton defaultButton);
    // Builds, runs and deletes one box; an empty detailed text leaves the box without its
    // detail area.
    static StandardButton run(QWidget *parent, const QString &title, Icon icon,
                              const QString &text, StandardButtons buttons,
                              StandardButton defaultButton, const QString &detailedText,
                              bool applicationModal);

    // While a responder is set (by tests), run() hands it the finished box in place of running
    // it and returns the responder's answer as the button chosen. An empty function removes it.
    using Responder = std::function<StandardButton(KvMessageBox &box)>;
    static void setResponder(const Responder &responder);
};
