/*
 * Builds modal message boxes and returns the user's choice. The static helpers for each kind of
 * box fill in their fixed values and end in run(), which gets the box from create(), finishes its
 * settings, asks for the answer and deletes it. The answer comes from the modal loop, or from the
 * responder if one is set. The application learns of a box through posted events, which it
 * receives when its event loop next runs.
 */
#include "KvMessageBox.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Built on first use, so it is ready whatever the order in which the program's static objects are
// set up.
KvMessageBox::Responder &responder()
{
    static KvMessageBox::Responder answer;
    return answer;
}

void postToApplication(QEvent::Type type)
{
    // Without an application object no event is made. Otherwise postEvent() takes ownership of it,
    // so it must come from the heap and is not deleted here.
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(type));
}

} // namespace

KvMessageBox::KvMessageBox(QWidget *parent)
    : QMessageBox(parent)
{
    postToApplication(BoxCreated);
}

KvMessageBox::~KvMessageBox() = default;

int KvMessageBox::exec()
{
    // Posted before the call below, which blocks until the box is closed; the modal loop then
    // delivers it.
    postToApplication(BoxRunning);
    return QMessageBox::exec();
}

QMessageBox::StandardButton KvMessageBox::critical(QWidget *parent, const QString &title,
                                                   const QString &text)
{
    return run(parent, title, Critical, text, Ok, Ok, QString(), false);
}

QMessageBox::StandardButton KvMessageBox::criticalApp(QWidget *parent, const QString &text)
{
    return critical(parent, QCoreApplication::applicationName(), text);
}

QMessageBox::StandardButton KvMessageBox::criticalDetails(QWidget *parent, const QString &text,
                                                          const QString &detailedText)
{
    return run(parent, QCoreApplication::applicationName(), Critical, text, Ok, Ok, detailedText,
               false);
}

QMessageBox::StandardButton KvMessageBox::warning(QWidget *parent, const QString &title,
                                                  const QString &text, StandardButtons buttons,
                                                  StandardButton defaultButton)
{
    return run(parent, title, Warning, text, buttons, defaultButton, QString(), false);
}

QMessageBox::StandardButton KvMessageBox::warningApp(const QString &text)
{
    return run(nullptr, QCoreApplication::applicationName(), Warning, text, Ok, Ok, QString(),
               false);
}

QMessageBox::StandardButton KvMessageBox::information(QWidget *parent, const QString &title,
                                                      const QString &text)
{
    return run(parent, title, Information, text, Ok, Ok, QString(), false);
}

QMessageBox::StandardButton KvMessageBox::question(QWidget *parent, const QString &title,
                                                   const QString &text, bool applicationModal,
                                                   StandardButtons buttons)
{
    // No is the default, so Return alone does not confirm. It takes effect only if the buttons
    // passed in include No.
    return run(parent, title, Question, text, buttons, No, QString(), applicationModal);
}

QMessageBox::StandardButton KvMessageBox::questionApp(QWidget *parent, const QString &text)
{
    return run(parent, QCoreApplication::applicationName(), Question, text, Yes | No, No,
               QString(), false);
}

KvMessageBox *KvMessageBox::create(QWidget *parent, const QString &title, Icon icon,
                                   const QString &text, StandardButtons buttons,
                                   StandardButton defaultButton)
{
    auto *box = new KvMessageBox(parent);
    box->setWindowFlags(Qt::WindowStaysOnTopHint);
    // The message box's own modality setter makes it a dialog of its parent again, so the
    // stay-on-top request above does not survive it.
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(title);
    box->setIcon(icon);
    box->setText(text);
    box->setStandardButtons(buttons);
    // Has to follow the standard buttons: a default button that the box does not hold yet is
    // ignored.
    box->setDefaultButton(defaultButton);
    return box;
}

QMessageBox::StandardButton KvMessageBox::run(QWidget *parent, const QString &title, Icon icon,
                                              const QString &text, StandardButtons buttons,
                                              StandardButton defaultButton,
                                              const QString &detailedText, bool applicationModal)
{
    // The parent may be destroyed while the box waits for its answer, taking the box with it.
    QPointer<KvMessageBox> box = create(parent, title, icon, text, buttons, defaultButton);
    if (!detailedText.isEmpty())
        box->setDetailedText(detailedText);
    box->activateWindow();
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    box->raise();
    if (applicationModal)
        box->setWindowModality(Qt::ApplicationModal);
    // exec() is skipped on this path, so BoxRunning is not posted; BoxCreated has been, by the
    // constructor.
    if (responder()) {
        const StandardButton answer = responder()(*box);
        delete box;
        return answer;
    }
    box->exec();
    // The box went with its parent: there is no answer to read and nothing to delete. Callers must
    // expect NoButton.
    if (!box)
        return NoButton;
    const StandardButton answer = box->standardButton(box->clickedButton());
    delete box;
    return answer;
}

void KvMessageBox::setResponder(const Responder &answer)
{
    responder() = answer;
}
