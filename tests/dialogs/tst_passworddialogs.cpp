#include "PvTest.h"

#include "PvAnswers.h"
#include "PvDecryptDialog.h"
#include "PvEncryptDialog.h"

#include <QPushButton>

class TestPasswordDialogs : public QObject
{
    Q_OBJECT
private slots:
    void passwordCheck_data();
    void passwordCheck();
    void protectedActions();
    void keptPassword();
    void removedPassword();
    void decryptTries_data();
    void decryptTries();
    void screenshots();
};

void TestPasswordDialogs::passwordCheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<QString>("message");
    const QString tooShort = QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein!");
    QTest::newRow("encrypt without password") << "" << "" << true << tooShort;
    QTest::newRow("ok without password") << "" << "" << false << "";
    QTest::newRow("three characters") << "abc" << "abc" << false << tooShort;
    QTest::newRow("mismatch comes first") << "ab" << "cd" << false
                                          << "Passwort und bestätigtes Passwort stimmen nicht überein!";
    QTest::newRow("four characters") << "abcd" << "abcd" << true << "";
    QTest::newRow("32 characters") << QString(32, QLatin1Char('x')) << QString(32, QLatin1Char('x')) << true << "";
}

void TestPasswordDialogs::passwordCheck()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, encrypt);
    QFETCH(QString, message);
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(PvEncryption());
    dialog.passwordEdit->setText(password);
    dialog.confirmationEdit->setText(confirmation);
    PvTest::Answers answers;
    if (!message.isEmpty())
        answers.box(QMessageBox::Ok);
    if (encrypt)
        dialog.encryptButton->click();
    else
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (message.isEmpty()) {
        const PvEncryption result = dialog.encryption();
        QCOMPARE(result.isEncrypted(), encrypt);
        QCOMPARE(result.hasPassword(), !password.isEmpty());
        QCOMPARE(bool(result.prohibit() & PvEncryption::Edit), !password.isEmpty());
        if (!password.isEmpty())
            QVERIFY(result.checkPassword(password));
    } else {
        QCOMPARE(answers.boxes.first().title, QStringLiteral("Datei verschlüsseln"));
    }
    QCOMPARE(dialog.passwordEdit->maxLength(), 32);
}

void TestPasswordDialogs::protectedActions()
{
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(PvEncryption());
    QVERIFY(dialog.prohibitEditCheck->isChecked());
    QVERIFY(!dialog.prohibitEditCheck->isEnabled());
    dialog.passwordEdit->setText(QStringLiteral("geheim"));
    dialog.confirmationEdit->setText(QStringLiteral("geheim"));
    dialog.prohibitDisplayCheck->setChecked(true);
    dialog.prohibitExportCheck->setChecked(true);
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.encryption().prohibit(), 11);
    QCOMPARE(dialog.buttonBox->button(QDialogButtonBox::Ok)->toolTip(), QStringLiteral("Übernehmen ohne zu verschlüsseln"));
}

void TestPasswordDialogs::keptPassword()
{
    PvEncryption record;
    record.setPassword(QStringLiteral("Altes Passwort"));
    record.setProhibit(PvEncryption::Edit | PvEncryption::Print);
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(record);
    QVERIFY(dialog.prohibitPrintCheck->isChecked());
    QVERIFY(!dialog.prohibitExportCheck->isChecked());
    // The fields never hold the password itself.
    QVERIFY(!dialog.passwordEdit->text().contains(QStringLiteral("Altes")));
    PvTest::Answers answers;
    dialog.encryptButton->click();
    QVERIFY(answers.boxes.isEmpty());
    const PvEncryption result = dialog.encryption();
    QVERIFY(result.isEncrypted());
    QCOMPARE(result.passwordVerifier(), record.passwordVerifier());
    QCOMPARE(result.prohibit(), int(PvEncryption::Edit | PvEncryption::Print));
}

void TestPasswordDialogs::removedPassword()
{
    PvEncryption record;
    record.setPassword(QStringLiteral("Altes Passwort"));
    record.setProhibit(PvEncryption::Edit);
    PvEncryptDialog dialog(nullptr);
    dialog.setEncryption(record);
    QTest::keyClick(dialog.passwordEdit, Qt::Key_A);
    dialog.passwordEdit->clear();
    dialog.confirmationEdit->clear();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.encryption().hasPassword());
    QCOMPARE(dialog.encryption().prohibit(), 0);
}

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
}

void TestPasswordDialogs::decryptTries()
{
    QFETCH(QStringList, typed);
    QFETCH(int, messages);
    QFETCH(int, result);
    PvEncryption record;
    record.setPassword(QStringLiteral("Ventil7"));
    PvDecryptDialog dialog(nullptr);
    dialog.setEncryption(record);
    dialog.setResult(-1);
    PvTest::Answers answers;
    for (int i = 0; i < messages; ++i)
        answers.box(QMessageBox::Ok);
    for (const QString &password : typed) {
        dialog.passwordEdit->setText(password);
        dialog.accept();
    }
    QCOMPARE(answers.boxes.size(), messages);
    QVERIFY(answers.allTaken());
    QCOMPARE(dialog.result(), result);
    if (messages)
        QCOMPARE(answers.boxes.first().text, QStringLiteral("Das Passwort ist falsch!"));
}

void TestPasswordDialogs::screenshots()
{
    // Pictures of both dialogs for looking at by eye: PV_SCREENSHOT_DIR names the folder.
    const QString folder = QString::fromLocal8Bit(qgetenv("PV_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        QSKIP("PV_SCREENSHOT_DIR not set");
    PvEncryptDialog encrypt(nullptr);
    encrypt.setEncryption(PvEncryption());
    PvDecryptDialog decrypt(nullptr);
    for (QDialog *dialog : {static_cast<QDialog *>(&encrypt), static_cast<QDialog *>(&decrypt)}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::qWait(100);
        QVERIFY(dialog->grab().save(folder + QLatin1Char('/') + dialog->objectName() + QStringLiteral(".png")));
    }
}

PV_TEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
