#include "PvTest.h"

#include "KvMessageBox.h"
#include "PvModalAnswer.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(Qt::WindowModality)

namespace {

enum Helper { Critical, CriticalApp, CriticalDetails, Warning, WarningApp, Information, Question,
              QuestionAppModal, QuestionApp };

// What the open box looked like when the answer was given.
struct Seen
{
    bool found = false;
    QString title;
    QString text;
    QString detailedText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool contextHelp = false;
};

// Watches for the modal message box and answers it: with a click on `answer`, or with Escape
// when `answer` is NoButton.
std::unique_ptr<PvTest::ModalAnswer<QMessageBox>> answerWhenShown(const QString &title, QMessageBox::StandardButton answer,
                                                                   Seen *seen, const std::function<void()> &beforeAnswer = nullptr)
{
    return std::unique_ptr<PvTest::ModalAnswer<QMessageBox>>(new PvTest::ModalAnswer<QMessageBox>(title, [=](QMessageBox *box) {
        seen->found = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->detailedText = box->detailedText();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->defaultButton = box->standardButton(box->defaultButton());
        seen->parent = box->parentWidget();
        seen->modality = box->windowModality();
        seen->contextHelp = box->windowFlags() & Qt::WindowContextHelpButtonHint;
        if (beforeAnswer)
            beforeAnswer();
        if (answer == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(answer)->click();
    }));
}

// Records the box's announcements and whether a modal box was up when each arrived.
class EventWatcher : public QObject
{
public:
    QStringList seen;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && (event->type() == KvMessageBox::BoxCreated
                                || event->type() == KvMessageBox::BoxRunning)) {
            const bool modal = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            seen << QStringLiteral("%1%2").arg(int(event->type())).arg(modal ? " modal" : "");
        }
        return false;
    }
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void helpers_data();
    void helpers();
    void announcesItselfToTheApplication();
    void parentDestroyedWhileOpen();

private:
    QWidget m_window;
};

void TestMessageBox::helpers_data()
{
    using B = QMessageBox;
    QTest::addColumn<int>("helper");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QString>("detailedText");
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<Qt::WindowModality>("modality");
    QTest::addColumn<QMessageBox::StandardButton>("result");

    const B::StandardButtons ok = B::Ok;
    const B::StandardButtons yesNo = B::Yes | B::No;
    const QString app = QStringLiteral("Plenvo");
    QTest::newRow("critical") << int(Critical) << B::Ok << "Titel" << B::Critical << ok << B::Ok
                              << "" << true << Qt::WindowModal << B::Ok;
    QTest::newRow("critical escaped") << int(Critical) << B::NoButton << "Titel" << B::Critical
                                      << ok << B::Ok << "" << true << Qt::WindowModal << B::Ok;
    QTest::newRow("criticalApp") << int(CriticalApp) << B::Ok << app << B::Critical << ok << B::Ok
                                 << "" << true << Qt::WindowModal << B::Ok;
    QTest::newRow("criticalDetails") << int(CriticalDetails) << B::Ok << app << B::Critical << ok
                                     << B::Ok << "Einzelheiten" << true << Qt::WindowModal << B::Ok;
    QTest::newRow("warning given buttons") << int(Warning) << B::Yes << "Titel" << B::Warning
                                           << (B::Yes | B::No | B::Cancel) << B::Cancel << ""
                                           << true << Qt::WindowModal << B::Yes;
    QTest::newRow("warningApp without parent") << int(WarningApp) << B::Ok << app << B::Warning
                                               << ok << B::Ok << "" << false << Qt::WindowModal
                                               << B::Ok;
    QTest::newRow("information") << int(Information) << B::Ok << "Titel" << B::Information << ok
                                 << B::Ok << "" << true << Qt::WindowModal << B::Ok;
    QTest::newRow("question yes") << int(Question) << B::Yes << "Titel" << B::Question << yesNo
                                  << B::No << "" << true << Qt::WindowModal << B::Yes;
    QTest::newRow("question application-modal") << int(QuestionAppModal) << B::No << "Titel"
                                                 << B::Question << yesNo << B::No << "" << true
                                                 << Qt::ApplicationModal << B::No;
    QTest::newRow("questionApp escaped is No") << int(QuestionApp) << B::NoButton << app
                                               << B::Question << yesNo << B::No << "" << true
                                               << Qt::WindowModal << B::No;
}

void TestMessageBox::helpers()
{
    QFETCH(int, helper);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QString, detailedText);
    QFETCH(bool, hasParent);
    QFETCH(Qt::WindowModality, modality);
    QFETCH(QMessageBox::StandardButton, result);

    using B = KvMessageBox;
    const QString text = QStringLiteral("Nachricht");
    QWidget *parent = &m_window;
    Seen seen;
    const auto answering = answerWhenShown(title, answer, &seen);
    B::StandardButton got = B::NoButton;
    switch (Helper(helper)) {
    case Critical: got = B::critical(parent, "Titel", text); break;
    case CriticalApp: got = B::criticalApp(parent, text); break;
    case CriticalDetails: got = B::criticalDetails(parent, text, "Einzelheiten"); break;
    case Warning: got = B::warning(parent, "Titel", text, B::Yes | B::No | B::Cancel, B::Cancel); break;
    case WarningApp: got = B::warningApp(text); break;
    case Information: got = B::information(parent, "Titel", text); break;
    case Question: got = B::question(parent, "Titel", text, false, B::Yes | B::No); break;
    case QuestionAppModal: got = B::question(parent, "Titel", text, true, B::Yes | B::No); break;
    case QuestionApp: got = B::questionApp(parent, text); break;
    }
    QVERIFY(seen.found);
    QCOMPARE(got, result);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.detailedText, detailedText);
    QCOMPARE(seen.parent, hasParent ? parent : nullptr);
    QCOMPARE(seen.modality, modality);
    if (modality == Qt::WindowModal)
        QVERIFY(!seen.contextHelp);
}

void TestMessageBox::announcesItselfToTheApplication()
{
    // The splash screen hides on the second event, so it has to arrive while the box waits.
    EventWatcher watcher;
    qApp->installEventFilter(&watcher);
    Seen seen;
    const auto answering = answerWhenShown(QStringLiteral("Titel"), QMessageBox::Ok, &seen,
                                           [&] { watcher.seen << QStringLiteral("answered"); });
    KvMessageBox::information(&m_window, "Titel", "Nachricht");
    qApp->removeEventFilter(&watcher);
    QCOMPARE(watcher.seen, QStringList({"2001 modal", "2002 modal", "answered"}));
}

void TestMessageBox::parentDestroyedWhileOpen()
{
    // A window closed under an open box takes the box with it; the helper must not touch it.
    QPointer<QWidget> window = new QWidget;
    PvTest::ModalAnswer<QMessageBox> closing(QStringLiteral("Plenvo"), [&](QMessageBox *) { delete window; });
    QCOMPARE(KvMessageBox::questionApp(window, "Nachricht"), QMessageBox::NoButton);
    QVERIFY(!window);
}

PV_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
