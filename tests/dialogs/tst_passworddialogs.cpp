/*
 * Drives the password dialogs through their widgets, first as bare dialogs and then through the
 * main window's fileEncrypt and fileDecrypt commands. The _data functions supply rows; a test
 * types and clicks through the helpers below, then compares the messages, the dialog result and
 * the resulting PvEncryption record. Expected message boxes are registered in PvTest::Answers
 * before the click that raises them, because the box opens and is answered while that click is
 * still running. The command tests share one main window, started by whichever of them runs first,
 * so each row writes its own record into the document before running the command.
 */
#include "PvTest.h"

#include "PvAnswers.h"
#include "PvDecryptDialog.h"
#include "PvDocument.h"
#include "PvEncryptDialog.h"
#include "PvModalAnswer.h"
#include "PvStartedMainWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The dialogs are driven as a user sees them: by the object names of their widgets.
template <class T>
T *named(QWidget *dialog, const char *name)
{
    // findChild() searches the whole widget tree below the dialog and matches both type and object
    // name, so a widget that changes its class is reported as missing just like a renamed one.
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    // qFatal() ends the whole test program, so callers can use the result without a null check.
    if (!widget)
        qFatal("%s has no %s", qPrintable(dialog->objectName()), name);
    return widget;
}

// Looks the button up by its standard role, so the test doesn't depend on the translated caption.
QPushButton *okButton(QWidget *dialog)
{
    return named<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

// Types into both fields, ticks the chosen protected actions and leaves the rest to the caller.
void fillEncrypt(QWidget *dialog, const QString &password, const QString &confirmation, int boxes)
{
    // Key events go through the field's own input handling one character at a time, which is what
    // lets noThirtyThirdCharacter see the length limit. An empty text leaves the field untouched.
    if (!password.isEmpty())
        QTest::keyClicks(named<QLineEdit>(dialog, "passwordEdit"), password);
    if (!confirmation.isEmpty())
        QTest::keyClicks(named<QLineEdit>(dialog, "confirmationEdit"), confirmation);
    // Sets each of the three boxes, so a box that the record had ticked is cleared unless its bit
    // is in boxes. With a record of Edit and Print and boxes of View and Export, Print ends up
    // unticked.
    named<QCheckBox>(dialog, "prohibitDisplayCheck")->setChecked(boxes & PvEncryption::View);
    named<QCheckBox>(dialog, "prohibitPrintCheck")->setChecked(boxes & PvEncryption::Print);
    named<QCheckBox>(dialog, "prohibitExportCheck")->setChecked(boxes & PvEncryption::Export);
}

// How a test closes the encrypt dialog.
enum Close { Ok, Encrypt, Cancel };

// click() does nothing on a disabled button, so a dialog that has disabled the chosen button stays
// open. Answers to expected messages have to be registered before this call.
void close(QWidget *dialog, Close how)
{
    if (how == Ok)
        okButton(dialog)->click();
    else if (how == Encrypt)
        named<QPushButton>(dialog, "encryptButton")->click();
    else
        named<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// Builds the starting state of a test. An empty password stands for a record without one, which
// the rows with an empty start rely on.
PvEncryption record(const QString &password, int prohibit, bool encrypted)
{
    PvEncryption result;
    result.setPassword(password);
    result.setProhibit(prohibit);
    result.setEncrypted(encrypted);
    return result;
}

// Besides being the starting password, this is the value the result is compared with to tell a
// kept password from a replaced one. At 14 characters it fits the 32 that the fields take.
const QString oldPassword = QStringLiteral("Altes Passwort");
// Compared with the whole text of the box, so a change of wording in the dialog has to be repeated
// here.
const QString tooShort = QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein!");
const QString mismatch = QStringLiteral("Passwort und bestätigtes Passwort stimmen nicht überein!");

} // namespace

// Lets Close be used as a test data column and in QFETCH. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first use of the type in addColumn().
Q_DECLARE_METATYPE(Close)

class TestPasswordDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of their declaration, so the tests on bare dialogs come
    // before those that need the main window.
    void initTestCase();
    void cleanupTestCase();

    void passwordCheck_data();
    void passwordCheck();
    void noThirtyThirdCharacter();
    void protectedActions_data();
    void protectedActions();
    void passwordSet_data();
    void passwordSet();
    void removeOnlyWithPassword();
    void decryptTries_data();
    void decryptTries();

    void encryptCommand_data();
    void encryptCommand();
    void decryptCommand_data();
    void decryptCommand();

    void screenshots();

private:
    // Runs the command while steps answer the modal dialog of type T that it opens.
    template <class T>
    void runWithDialog(void (PvMainWindow::*command)(), const std::function<void(T *)> &steps);

    // Created before any window or dialog and released only after the main window is closed.
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    // Null until encryptCommand or decryptCommand starts the window, then reused by all their
    // rows. cleanupTestCase closes it.
    PvMainWindow *m_window = nullptr;
};

void TestPasswordDialogs::initTestCase()
{
    Pv::showSplash = false;
    m_settings.reset(new PvTest::TemporarySettings);
    QVERIFY(m_settings->isValid());
}

void TestPasswordDialogs::cleanupTestCase()
{
    // The window is missing when only dialog tests were chosen on the command line.
    if (m_window)
        PvTest::closeMainWindow(m_window);
    // Released last, so the temporary settings outlive the window that was running on them.
    m_settings.reset();
}

// The answer object has to exist before the command is called: the command doesn't return until
// its modal dialog is closed, and steps run during that time. The steps must therefore end by
// closing the dialog.
template <class T>
void TestPasswordDialogs::runWithDialog(void (PvMainWindow::*command)(), const std::function<void(T *)> &steps)
{
    // The form's name of the dialog: PvEncryptDialog or PvDecryptDialog.
    PvTest::ModalAnswer<T> answer(QString::fromLatin1(T::staticMetaObject.className()), steps);
    (m_window->*command)();
    // Fails if the command never opened the expected dialog. QVERIFY returns from this helper
    // only, so the calling test goes on with its own checks although it is already marked as
    // failed.
    QVERIFY(answer.taken());
}

// An empty message marks a row that must be accepted; otherwise the row must be refused with
// exactly that text.
void TestPasswordDialogs::passwordCheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<Close>("button");
    QTest::addColumn<QString>("message");
    // Encrypting needs a password, while the next row shows that OK accepts the same empty fields.
    QTest::newRow("encrypt without password") << "" << "" << Encrypt << tooShort;
    QTest::newRow("ok without password") << "" << "" << Ok << "";
    QTest::newRow("three characters") << "abc" << "abc" << Ok << tooShort;
    QTest::newRow("three characters, encrypt") << "abc" << "abc" << Encrypt << tooShort;
    // Both rules are broken here, two characters and different texts, and only the mismatch is
    // reported. This fixes the order of the two checks.
    QTest::newRow("mismatch comes first") << "ab" << "cd" << Ok << mismatch;
    QTest::newRow("only the first field") << "abcd" << "" << Ok << mismatch;
    QTest::newRow("letter case differs") << "Abcd" << "abcd" << Encrypt << mismatch;
    QTest::newRow("four characters, ok") << "abcd" << "abcd" << Ok << "";
    QTest::newRow("four characters, encrypt") << "abcd" << "abcd" << Encrypt << "";
    // The longest password the fields can hold; noThirtyThirdCharacter covers one more.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('x')) << QString(32, QLatin1Char('x')) << Encrypt << "";
}

void TestPasswordDialogs::passwordCheck()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(Close, button);
    QFETCH(QString, message);
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(PvEncryption());
    // QDialog uses 0 for Rejected and 1 for Accepted, so a result that is still -1 afterwards
    // shows that the dialog was not closed.
    dialog.setResult(-1);
    fillEncrypt(&dialog, password, confirmation, 0);
    PvTest::Answers answers;
    if (!message.isEmpty())
        answers.box(QMessageBox::Ok);
    close(&dialog, button);
    // Comparing the whole list also catches a second message, or one in a row that expects none.
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(answers.allTaken());
    if (!message.isEmpty()) {
        // Refused: still open, with what was typed.
        QCOMPARE(dialog.result(), -1);
        QCOMPARE(answers.boxes.first().title, QStringLiteral("Datei mit Passwort schützen"));
        QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(named<QLineEdit>(&dialog, "passwordEdit")->text(), password);
        QCOMPARE(named<QLineEdit>(&dialog, "confirmationEdit")->text(), confirmation);
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const PvEncryption result = dialog.encryption();
    // Both buttons accept the dialog; the encrypted flag in the record is what tells them apart.
    QCOMPARE(result.isEncrypted(), button == Encrypt);
    QCOMPARE(result.hasPassword(), !password.isEmpty());
    // No box was ticked, so the value comes from the password alone: having one brings the Edit
    // bit, having none leaves 0.
    QCOMPARE(result.prohibit(), password.isEmpty() ? 0 : int(PvEncryption::Edit));
    if (!password.isEmpty())
        QVERIFY(result.checkPassword(password));
}

// Types 33 characters and expects both dialogs to keep the first 32. Since the cut is the same
// when setting and when entering, typing the same overlong password again still matches the stored
// one.
void TestPasswordDialogs::noThirtyThirdCharacter()
{
    const QString typed(33, QLatin1Char('q'));
    PvEncryptDialog encrypt(nullptr);
    encrypt.setEncryption(PvEncryption());
    fillEncrypt(&encrypt, typed, typed, 0);
    QCOMPARE(named<QLineEdit>(&encrypt, "passwordEdit")->text(), typed.left(32));
    QCOMPARE(named<QLineEdit>(&encrypt, "confirmationEdit")->text(), typed.left(32));
    PvTest::Answers answers;
    // Both fields are cut alike, so they still agree and no mismatch message may appear.
    close(&encrypt, Encrypt);
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(encrypt.encryption().checkPassword(typed.left(32)));

    PvDecryptDialog decrypt(nullptr);
    QLineEdit *field = named<QLineEdit>(&decrypt, "passwordEdit");
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed.left(32));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
}

void TestPasswordDialogs::protectedActions_data()
{
    // The prohibit column holds the sum of the bits. Print alone is 4, as the rows without a
    // password further down show, and Edit adds 1, giving 5. View and Export together are 10,
    // giving 11, and all three boxes come to 14 + 1 = 15.
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("prohibit");
    QTest::newRow("view and export, new password") << "" << int(PvEncryption::View | PvEncryption::Export) << 11;
    QTest::newRow("view and export, kept password") << oldPassword << int(PvEncryption::View | PvEncryption::Export)
                                                    << 11;
    QTest::newRow("print only") << "" << int(PvEncryption::Print) << 5;
    QTest::newRow("all three") << oldPassword << int(PvEncryption::View | PvEncryption::Print | PvEncryption::Export)
                               << 15;
}

void TestPasswordDialogs::protectedActions()
{
    QFETCH(QString, start);
    QFETCH(int, boxes);
    QFETCH(int, prohibit);
    PvEncryptDialog dialog(nullptr);
    // Without a password the record starts with 0, yet the edit box below must already be ticked
    // and locked: it shows what a password will bring and is not a choice.
    dialog.setEncryption(record(start, start.isEmpty() ? 0 : PvEncryption::Edit, false));
    QCheckBox *edit = named<QCheckBox>(&dialog, "prohibitEditCheck");
    QVERIFY(edit->isChecked());
    QVERIFY(!edit->isEnabled());
    // A record with a password is confirmed with both fields empty, which keeps it; only the
    // record without one needs something typed. Both ways must lead to the same bits.
    const QString typed = start.isEmpty() ? QStringLiteral("geheim") : QString();
    fillEncrypt(&dialog, typed, typed, boxes);
    PvTest::Answers answers;
    close(&dialog, Ok);
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(dialog.encryption().prohibit(), prohibit);
    // Regression: OK promised a drawing saved unprotected, yet the next save writes it protected.
    QCOMPARE(okButton(&dialog)->toolTip(), QStringLiteral("Schutz setzen und mit der Zeichnung speichern; die "
                                                          "Zeichnung bleibt zum Bearbeiten offen, bis sie "
                                                          "geschlossen wird"));
    QCOMPARE(named<QPushButton>(&dialog, "encryptButton")->toolTip(), QStringLiteral("Übernehmen und schützen"));
}

// Empty fields mean something else here than in passwordCheck: they keep the existing password, so
// even Encrypt is accepted without typing.
void TestPasswordDialogs::passwordSet_data()
{
    // The record has oldPassword, printing protected, and is encrypted.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<Close>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result"); // the password afterwards, empty for none
    QTest::addColumn<int>("prohibit");
    QTest::newRow("untouched, ok keeps it") << "" << "" << false << Ok << "" << oldPassword << 5;
    QTest::newRow("untouched, encrypt with it") << "" << "" << false << Encrypt << "" << oldPassword << 5;
    QTest::newRow("typed replaces it") << "Neu12345" << "Neu12345" << false << Ok << "" << "Neu12345" << 5;
    QTest::newRow("typed replaces it, encrypt") << "Neu12345" << "Neu12345" << false << Encrypt << "" << "Neu12345"
                                                << 5;
    // In the rows with a message, the last two values are fillers: passwordSet returns before it
    // compares them.
    QTest::newRow("typed too short") << "abc" << "abc" << false << Encrypt << tooShort << "" << 0;
    QTest::newRow("typed in one field") << "Neu12345" << "" << false << Ok << mismatch << "" << 0;
    // Text in either field is enough to count as a new password, so the old one isn't kept
    // silently when only the confirmation is filled.
    QTest::newRow("typed in the other field") << "" << "Neu12345" << false << Encrypt << mismatch << "" << 0;
    // Without a password the Edit bit goes as well: 5 (Edit and Print) becomes 4 (Print alone).
    QTest::newRow("removed with ok") << "" << "" << true << Ok << "" << "" << 4;
    // Ticking the removal discards what was typed before, so the new password must not come
    // through.
    QTest::newRow("typed, then removed") << "Neu12345" << "Neu12345" << true << Ok << "" << "" << 4;
}

void TestPasswordDialogs::passwordSet()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, remove);
    QFETCH(Close, button);
    QFETCH(QString, message);
    QFETCH(QString, result);
    QFETCH(int, prohibit);
    // Kept apart from the dialog, so that its verifier can be compared with that of the result.
    const PvEncryption start = record(oldPassword, PvEncryption::Edit | PvEncryption::Print, true);
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(start);
    dialog.setResult(-1);
    QLineEdit *passwordEdit = named<QLineEdit>(&dialog, "passwordEdit");
    QLineEdit *confirmationEdit = named<QLineEdit>(&dialog, "confirmationEdit");
    // Never filled with the password or anything standing for it; the placeholders say it is set.
    QVERIFY(passwordEdit->text().isEmpty());
    QVERIFY(confirmationEdit->text().isEmpty());
    QCOMPARE(passwordEdit->placeholderText(), QStringLiteral("Ein Passwort ist gesetzt"));
    QCOMPARE(confirmationEdit->placeholderText(), QStringLiteral("Leer lassen, um es zu behalten"));
    QVERIFY(named<QCheckBox>(&dialog, "prohibitPrintCheck")->isChecked());
    QVERIFY(!named<QCheckBox>(&dialog, "prohibitDisplayCheck")->isChecked());
    // Print is passed again because fillEncrypt would otherwise untick it, and the expected 5 or 4
    // includes its bit.
    fillEncrypt(&dialog, password, confirmation, PvEncryption::Print);
    QCheckBox *removeCheck = named<QCheckBox>(&dialog, "removePasswordCheck");
    // The dialog is never shown in this test, so isVisible() would be false for every widget.
    // isHidden() tells whether the box itself was hidden explicitly.
    QVERIFY(!removeCheck->isHidden());
    if (remove) {
        // Comes after the typing on purpose: the checks below show that the click empties fields
        // that already had text.
        removeCheck->click();
        // Nothing typed stays, and there is nothing to encrypt with.
        QVERIFY(passwordEdit->text().isEmpty() && confirmationEdit->text().isEmpty());
        QVERIFY(!passwordEdit->isEnabled() && !confirmationEdit->isEnabled());
        QVERIFY(passwordEdit->placeholderText().isEmpty());
        QVERIFY(!named<QPushButton>(&dialog, "encryptButton")->isEnabled());
    }
    PvTest::Answers answers;
    if (!message.isEmpty())
        answers.box(QMessageBox::Ok);
    close(&dialog, button);
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // A refused dialog stays open, and its record is not looked at.
        QCOMPARE(dialog.result(), -1);
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const PvEncryption chosen = dialog.encryption();
    QCOMPARE(chosen.isEncrypted(), button == Encrypt);
    QCOMPARE(chosen.prohibit(), prohibit);
    QCOMPARE(chosen.hasPassword(), !result.isEmpty());
    // An equal verifier shows that the old password was carried over unchanged. After a
    // replacement the new password has to match and the old one must no longer do so.
    if (result == oldPassword)
        QCOMPARE(chosen.passwordVerifier(), start.passwordVerifier());
    else if (!result.isEmpty())
        QVERIFY(chosen.checkPassword(result) && !chosen.checkPassword(oldPassword));
}

// Uses one dialog for two records in turn, so it also checks that a second setEncryption() brings
// the removal box and the placeholders up to date.
void TestPasswordDialogs::removeOnlyWithPassword()
{
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(PvEncryption());
    QCheckBox *removeCheck = named<QCheckBox>(&dialog, "removePasswordCheck");
    QVERIFY(removeCheck->isHidden());
    QVERIFY(named<QLineEdit>(&dialog, "passwordEdit")->placeholderText().isEmpty());
    // Removing is undone by unticking: the fields take a new password again.
    dialog.setEncryption(record(oldPassword, PvEncryption::Edit, false));
    QVERIFY(!removeCheck->isHidden());
    // The first click ticks the box and the second unticks it, which must restore the fields, the
    // placeholder and the encrypt button.
    removeCheck->click();
    removeCheck->click();
    QLineEdit *passwordEdit = named<QLineEdit>(&dialog, "passwordEdit");
    QVERIFY(passwordEdit->isEnabled());
    QCOMPARE(passwordEdit->placeholderText(), QStringLiteral("Ein Passwort ist gesetzt"));
    QVERIFY(named<QPushButton>(&dialog, "encryptButton")->isEnabled());
    // The dialog grew for the check box: the wrapped texts below it are not cut.
    dialog.show();
    // The label sizes compared below are settled only once the dialog has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"passwordInfoLabel", "prohibitInfoLabel"}) {
        QLabel *label = named<QLabel>(&dialog, name);
        // heightForWidth() gives the height the wrapped text needs at the label's present width. A
        // smaller label would cut off its last lines.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), name);
    }
    PvTest::Answers answers;
    // Encrypting with nothing typed works only if the undone removal really left the old password
    // in place.
    close(&dialog, Encrypt);
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(dialog.encryption().checkPassword(oldPassword));
}

// The result column holds -1 where the dialog must still be open. The third wrong entry closes it
// as rejected, whereas two wrong ones leave it waiting.
void TestPasswordDialogs::decryptTries_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("result");
    QTest::newRow("right at once") << QStringList{QStringLiteral("Ventil7")} << 0 << int(QDialog::Accepted);
    QTest::newRow("right after two wrong") << QStringList{QStringLiteral("a"), QStringLiteral("VENTIL7"), QStringLiteral("Ventil7")}
                                           << 2 << int(QDialog::Accepted);
    QTest::newRow("three wrong") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ventil7")}
                                 << 3 << int(QDialog::Rejected);
    QTest::newRow("two wrong, still open") << QStringList{QStringLiteral("a"), QStringLiteral("Ventil")} << 2 << -1;
}

void TestPasswordDialogs::decryptTries()
{
    QFETCH(QStringList, typed);
    QFETCH(int, messages);
    QFETCH(int, result);
    PvDecryptDialog dialog(nullptr);
    dialog.setEncryption(record(QStringLiteral("Ventil7"), PvEncryption::Edit, true));
    dialog.setResult(-1);
    PvTest::Answers answers;
    // One answer for each expected message, registered up front because the boxes open inside the
    // clicks of the loop below.
    for (int i = 0; i < messages; ++i)
        answers.box(QMessageBox::Ok);
    QLineEdit *field = named<QLineEdit>(&dialog, "passwordEdit");
    for (const QString &password : typed) {
        // A wrong entry stays in the field, so without clearing, the next one would be added to
        // it: "a" and then "VENTIL7" would be tried as "aVENTIL7".
        field->clear();
        QTest::keyClicks(field, password);
        okButton(&dialog)->click();
    }
    QCOMPARE(answers.boxes.size(), messages);
    QVERIFY(answers.allTaken());
    QCOMPARE(dialog.result(), result);
    if (messages) {
        QCOMPARE(answers.boxes.first().text, QStringLiteral("Das Passwort ist falsch!"));
        QCOMPARE(answers.boxes.first().title, QStringLiteral("Passwortschutz aufheben"));
        QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
    }
    // A wrong entry stays in the field.
    if (result == -1)
        QCOMPARE(field->text(), typed.last());
}

void TestPasswordDialogs::encryptCommand_data()
{
    // The command is offered only while the file form is off: after decrypting, a drawing that
    // has a password opens the dialog with it set.
    QTest::addColumn<QString>("start"); // the document's password before, empty for none
    QTest::addColumn<int>("startProhibit");
    QTest::addColumn<QString>("typed"); // into both fields
    QTest::addColumn<bool>("remove");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<Close>("button");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<QString>("password"); // the document's password after, empty for none
    QTest::addColumn<int>("prohibit");
    QTest::addColumn<bool>("modified");
    // The boxes replace the earlier bits and don't add to them: a record with 5 (Edit and Print)
    // confirmed with viewExport ends at 11, not 15.
    const int viewExport = PvEncryption::View | PvEncryption::Export;
    const int editPrint = PvEncryption::Edit | PvEncryption::Print;
    const int print = PvEncryption::Print;
    QTest::newRow("new password, ok") << "" << 0 << "Ventil7" << false << viewExport << Ok << false << "Ventil7" << 11
                                      << true;
    QTest::newRow("new password, encrypt") << "" << 0 << "Ventil7" << false << viewExport << Encrypt << true
                                           << "Ventil7" << 11 << true;
    // Protected actions can be set without a password. The value is then 4 without the Edit bit,
    // and the drawing still counts as modified.
    QTest::newRow("no password, ok") << "" << 0 << "" << false << print << Ok << false << "" << 4 << true;
    QTest::newRow("kept password, ok") << oldPassword << editPrint << "" << false << viewExport << Ok << false
                                       << oldPassword << 11 << true;
    QTest::newRow("kept password, encrypt") << oldPassword << editPrint << "" << false << print << Encrypt << true
                                            << oldPassword << 5 << true;
    QTest::newRow("replaced password") << oldPassword << editPrint << "Neu12345" << false << viewExport << Encrypt
                                       << true << "Neu12345" << 11 << true;
    QTest::newRow("removed password") << oldPassword << editPrint << "" << true << print << Ok << false << "" << 4
                                      << true;
    // Cancel has to leave password, bits and the modified flag as they were, whatever was typed or
    // ticked before. The expected 5 is therefore the starting value.
    QTest::newRow("cancel after typing") << oldPassword << editPrint << "Neu12345" << false << viewExport << Cancel
                                         << false << oldPassword << 5 << false;
    QTest::newRow("cancel after removing") << oldPassword << editPrint << "" << true << 0 << Cancel << false
                                           << oldPassword << 5 << false;
    QTest::newRow("cancel without password") << "" << 0 << "Ventil7" << false << viewExport << Cancel << false << ""
                                             << 0 << false;
}

void TestPasswordDialogs::encryptCommand()
{
    QFETCH(QString, start);
    QFETCH(int, startProhibit);
    QFETCH(QString, typed);
    QFETCH(bool, remove);
    QFETCH(int, boxes);
    QFETCH(Close, button);
    QFETCH(bool, encrypted);
    QFETCH(QString, password);
    QFETCH(int, prohibit);
    QFETCH(bool, modified);
    if (!m_window)
        QVERIFY(PvTest::startMainWindow(m_window));
    PvDocument *document = m_window->document();
    // encryption() gives access to the document's own record, so this assignment replaces it
    // directly, without the dialog or the command.
    document->encryption() = record(start, startProhibit, false);
    // Cleared after the record is set, so that a modified document at the end can only come from
    // the command.
    document->setModified(false);
    // Taken as a copy, since the command may change the record it comes from.
    const QString verifier = document->encryption().passwordVerifier();
    PvTest::Answers answers;
    // Set inside the steps. If the dialog never opens it stays null, and the comparison with the
    // window fails.
    QWidget *parent = nullptr;
    runWithDialog<PvEncryptDialog>(&PvMainWindow::fileEncrypt, [&](PvEncryptDialog *dialog) {
        parent = dialog->parentWidget();
        fillEncrypt(dialog, typed, typed, boxes);
        // Removal follows the typing, as in passwordSet, because ticking the box first would
        // disable the fields.
        if (remove)
            named<QCheckBox>(dialog, "removePasswordCheck")->click();
        close(dialog, button);
    });
    QCOMPARE(parent, m_window);
    QVERIFY(answers.allTaken());
    const PvEncryption &after = document->encryption();
    QCOMPARE(after.isEncrypted(), encrypted);
    QCOMPARE(after.prohibit(), prohibit);
    QCOMPARE(after.hasPassword(), !password.isEmpty());
    // Covers the kept password and also the rows that have none before and after.
    if (password == start)
        QCOMPARE(after.passwordVerifier(), verifier);
    else if (!password.isEmpty())
        QVERIFY(after.checkPassword(password));
    QCOMPARE(document->isModified(), modified);
    // The row changed the record without the window taking part, so the title is compared only
    // where an accepted command was to bring it in line.
    if (button != Cancel)
        QCOMPARE(m_window->windowTitle().contains(QStringLiteral("[GESCHÜTZT]")), encrypted);
}

void TestPasswordDialogs::decryptCommand_data()
{
    QTest::addColumn<QStringList>("typed"); // one Ok per entry
    QTest::addColumn<bool>("cancel");       // Cancel after the entries
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("right password") << QStringList{QStringLiteral("Ventil7")} << false << 0 << false;
    QTest::newRow("letter case, then right") << QStringList{QStringLiteral("ventil7"), QStringLiteral("Ventil7")}
                                             << false << 1 << false;
    // An empty entry counts as a wrong try too, so the third message comes and the dialog closes
    // with the drawing still encrypted.
    QTest::newRow("three wrong") << QStringList{QStringLiteral("VENTIL7"), QStringLiteral("x"), QStringLiteral("")}
                                 << false << 3 << true;
    QTest::newRow("cancel at once") << QStringList() << true << 0 << true;
    QTest::newRow("cancel after a wrong one") << QStringList{QStringLiteral("Ventil")} << true << 1 << true;
}

void TestPasswordDialogs::decryptCommand()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, cancel);
    QFETCH(int, messages);
    QFETCH(bool, encrypted);
    if (!m_window)
        QVERIFY(PvTest::startMainWindow(m_window));
    PvDocument *document = m_window->document();
    // Three bits that the dialog doesn't show, to prove that decrypting hands them back untouched.
    const int prohibit = PvEncryption::Edit | PvEncryption::View | PvEncryption::Print;
    document->encryption() = record(QStringLiteral("Ventil7"), prohibit, true);
    const QString verifier = document->encryption().passwordVerifier();
    PvTest::Answers answers;
    for (int i = 0; i < messages; ++i)
        answers.box(QMessageBox::Ok);
    // Every row ends the dialog in one of three ways, by the right password, the third wrong one
    // or Cancel. A row that did none of these would leave the command waiting.
    runWithDialog<PvDecryptDialog>(&PvMainWindow::fileDecrypt, [&](PvDecryptDialog *dialog) {
        QLineEdit *field = named<QLineEdit>(dialog, "passwordEdit");
        for (const QString &password : typed) {
            field->clear();
            QTest::keyClicks(field, password);
            okButton(dialog)->click();
        }
        if (cancel)
            named<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(answers.allTaken());
    // Only the file form is lifted: the password and the protected actions stay with the drawing.
    QCOMPARE(document->encryption().isEncrypted(), encrypted);
    QCOMPARE(document->encryption().passwordVerifier(), verifier);
    QCOMPARE(document->encryption().prohibit(), prohibit);
    // Checked only after success, because the record was set directly and the title need not
    // follow it until the command has changed something.
    if (!encrypted)
        QVERIFY(!m_window->windowTitle().contains(QStringLiteral("[GESCHÜTZT]")));
}

void TestPasswordDialogs::screenshots()
{
    // Pictures of both dialogs for looking at by eye: PV_SCREENSHOT_DIR names the folder.
    const QString folder = QString::fromLocal8Bit(qgetenv("PV_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        QSKIP("PV_SCREENSHOT_DIR not set");
    // The folder has to exist, since saving a picture creates none and the check then fails.
    // QVERIFY leaves only the lambda here, so the remaining pictures are still tried.
    auto save = [&](QDialog *dialog, const QString &name) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(100);
        QVERIFY(dialog->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    };
    PvEncryptDialog encrypt(nullptr);
    encrypt.setEncryption(PvEncryption());
    save(&encrypt, QStringLiteral("PvEncryptDialog"));
    PvEncryptDialog withPassword(nullptr);
    withPassword.setEncryption(record(oldPassword, PvEncryption::Edit | PvEncryption::Print, true));
    save(&withPassword, QStringLiteral("PvEncryptDialog-passwordSet"));
    // Same dialog as in the picture before, now with the removal ticked, to show the emptied and
    // disabled fields.
    named<QCheckBox>(&withPassword, "removePasswordCheck")->click();
    save(&withPassword, QStringLiteral("PvEncryptDialog-remove"));
    PvDecryptDialog decrypt(nullptr);
    save(&decrypt, QStringLiteral("PvDecryptDialog"));
}

PV_TEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
