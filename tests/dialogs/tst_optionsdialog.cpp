/*
 * Checks the options dialog against the global option variables, which it reads when it is built
 * and writes when OK is accepted. A table links control names to their variables, so one
 * data-driven test can follow a value from variable to control, through a user's change and back.
 * Other tests cover what goes beyond a single control: missing folders that block OK, the tab
 * carried over to the next dialog, and the language choice with its restart question. As the
 * variables are shared by the whole process, they are saved before a test and put back after it,
 * and a test has to set them before it builds its dialog.
 */
#include "PvTest.h"

#include "Path_selection_widget.h"
#include "PvAnswers.h"
#include "PvFolders.h"
#include "PvOptionsDialog.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <functional>
#include <map>

namespace {

// One option variable, read and assigned as a QVariant.
struct Option
{
    // The two functions hide the variable's own type, so that number, text and yes/no options fit
    // into one table.
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
};

template <typename T>
Option option(T &variable)
{
    // Captures the variable by reference, so it has to outlive the table; the globals passed in
    // do. On assignment the variant is converted to the variable's type T.
    return {[&variable] { return QVariant::fromValue(variable); },
            [&variable](const QVariant &value) { variable = value.value<T>(); }};
}

// The option variable behind each control of the dialog.
const std::map<QString, Option> &options()
{
    // Built once, at the first call. The keys are also the object names that controls() passes to
    // findChild(), so they have to match the form letter for letter, "clearClipboadCheck"
    // included.
    static const std::map<QString, Option> table = {
        {"useNativeFileDialogCheck", option(Pv::useNativeFileDialog)},
        {"openRecentFileCheck", option(Pv::openRecentFileOption)},
        {"clearClipboadCheck", option(Pv::clearClipboardCheck)},
        {"focusLostApplyBehaviour", option(Pv::focusLostApplyBehaviour)},
        {"autoCheckUpdatesCheck", option(Pv::updateAutoCheckOption)},
        {"autoUpdateIntervalSpinBox", option(Pv::updateIntervalOption)},
        {"autoBackupCheck", option(Pv::autoBackupOption)},
        {"autoBackupIntervalEdit", option(Pv::autoBackupIntervalOption)},
        {"userNameEdit", option(Pv::userName)},
        {"userInitialsEdit", option(Pv::userInitials)},
        {"userAddressEdit", option(Pv::userAddress)},
        {"userEMailEdit", option(Pv::userEMail)},
        {"userCompanyEdit", option(Pv::userCompany)},
        {"workspaceChooser", option(Pv::workspaceDirOption)},
        {"libraryChooser", option(Pv::libraryDirOption)},
        {"templateChooser", option(Pv::templateDirOption)},
        {"demoChooser", option(Pv::demoDirOption)},
    };
    return table;
}

// What a control shows, and a user's change of it, as a QVariant.
QVariant shown(QWidget *control)
{
    if (auto *check = qobject_cast<QCheckBox *>(control))
        return check->isChecked();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    // Whatever is neither check box nor spin box has to be a QLineEdit, the folder choosers
    // included, since the result of the cast is used unchecked.
    return qobject_cast<QLineEdit *>(control)->text();
}

void change(QWidget *control, const QVariant &value)
{
    // The chooser is tried before the plain line edit: QLineEdit::setText is not virtual, so a
    // setText of the chooser's own class is reached only through that type.
    if (auto *check = qobject_cast<QCheckBox *>(control))
        check->setChecked(value.toBool());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(value.toInt());
    else if (auto *chooser = qobject_cast<Path_selection_widget *>(control))
        chooser->setText(value.toString());
    else
        qobject_cast<QLineEdit *>(control)->setText(value.toString());
}

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void controls_data();
    void controls();
    void lastCheck_data();
    void lastCheck();
    void intervalFollowsTheCheck();
    void missingFolderBlocksOk();
    void okReturnsOnceAllFoldersAreValid_data();
    void okReturnsOnceAllFoldersAreValid();
    void resetGivesTheFolderInEffect();
    void freshSetUpAppliesWithTheComputedFolders();
    void missingFolderIsSaidBesideItsField_data();
    void missingFolderIsSaidBesideItsField();
    void tabIsRemembered();
    void languageFromTheCommandLine();
    void language_data();
    void language();
    void screenshots();

private:
    // "%A" and "%B" stand for two existing folders, "%D" for the computed default of the row's
    // chooser.
    QString expand(QString text, const QString &control = QString()) const
    {
        text.replace(QLatin1String("%A"), m_a.path()).replace(QLatin1String("%B"), m_b.path());
        // Without a control name "%D" would end at the demo folder, so callers with such a text
        // pass the name of the chooser.
        if (text.contains(QLatin1String("%D")))
            text.replace(QLatin1String("%D"), computedFolder(control));
        return text;
    }
    // Rows with "%D" rely on these calls giving the default even while the option holds another
    // folder. Any name other than the first three gets the demo folder.
    static QString computedFolder(const QString &control)
    {
        if (control == QLatin1String("workspaceChooser"))
            return Pv::workspaceDir(true);
        if (control == QLatin1String("libraryChooser"))
            return Pv::libraryDir(true);
        if (control == QLatin1String("templateChooser"))
            return Pv::templatesDir(true);
        return Pv::demoDir(true);
    }
    QVariant expanded(const QVariant &value, const QString &control) const
    {
        // Numbers, booleans and the invalid variant of an untouched control pass through
        // unchanged; only strings can hold a placeholder.
        return value.userType() == QMetaType::QString ? QVariant(expand(value.toString(), control)) : value;
    }
    static QPushButton *ok(PvOptionsDialog &dialog) { return dialog.buttonBox->button(QDialogButtonBox::Ok); }

    PvTest::TemporarySettings m_settings;
    // m_a is the folder all four choosers start with; m_b is a second existing one to change to.
    // Both are removed with the test object.
    QTemporaryDir m_a;
    QTemporaryDir m_b;
    QMap<QString, QVariant> m_saved;
    // The language and the time of the last check have no entry in options(), so they are saved
    // separately from m_saved.
    QString m_savedLanguage;
    QDateTime m_savedLastCheck;
};

void TestOptionsDialog::initTestCase()
{
    // A failure in initTestCase() makes QtTest skip the test functions, so none of them runs
    // without its folders.
    QVERIFY(m_settings.isValid());
    QVERIFY(m_a.isValid() && m_b.isValid());
    // Both "sub" and "sub " exist, so the text with the trailing blank is a valid folder as typed
    // and the trimming shows in the written value alone.
    QVERIFY(QDir(m_a.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QDir(m_a.path()).mkdir(QStringLiteral("sub ")));
    // The computed folders, so that an empty option stands for a folder that exists.
    for (const char *control : {"workspaceChooser", "libraryChooser", "templateChooser", "demoChooser"})
        QVERIFY(QDir().mkpath(computedFolder(QLatin1String(control))));
    // A restart question answered Yes closes every window; the test goes on without them.
    QApplication::setQuitOnLastWindowClosed(false);
    // The last-check times below are local times of this zone.
    qputenv("TZ", "Europe/Berlin");
}

void TestOptionsDialog::init()
{
    // Saving comes first, as the lines below overwrite some of the same variables.
    for (const auto &entry : options())
        m_saved.insert(entry.first, entry.second.get());
    m_savedLanguage = Pv::languageOrigin;
    m_savedLastCheck = Pv::updateLastCheckOption;
    // Existing folders in all four options let a dialog open with OK enabled; tests of missing
    // folders then replace just the ones they need.
    Pv::workspaceDirOption = m_a.path();
    Pv::libraryDirOption = m_a.path();
    Pv::templateDirOption = m_a.path();
    Pv::demoDirOption = m_a.path();
    Pv::languageOrigin = QStringLiteral("de");
    // The remembered tab outlives a dialog, so without this the first tab shown would depend on
    // which test ran before.
    PvOptionsDialog::setRememberedTab(0);
}

void TestOptionsDialog::cleanup()
{
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        options().at(it.key()).set(it.value());
    Pv::languageOrigin = m_savedLanguage;
    Pv::updateLastCheckOption = m_savedLastCheck;
    // Accepting the restart question sets this flag, and the next language row expects to start
    // without it.
    Pv::restartPending = false;
}

void TestOptionsDialog::form()
{
    PvOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(dialog.size(), QSize(634, 485));
    QCOMPARE(dialog.windowFlags(), PvDialog::FixedFrameFlags);
    QStringList tabs;
    for (int i = 0; i < dialog.tabWidget->count(); ++i)
        tabs.append(dialog.tabWidget->tabText(i));
    // Other tests address the tabs by index, so a change of this order also affects
    // tabIsRemembered() and screenshots().
    QCOMPARE(tabs, QStringList({"Allgemein", "Verzeichnisse", "Speichern", "Benutzer", "Sprache"}));
    // The first opening of a run shows the first tab.
    QCOMPARE(dialog.tabWidget->currentIndex(), 0);
    QVERIFY(ok(dialog)->isEnabled());
    // Column 1 of the grid holds the choosers, one row each, in the order workspace, library,
    // template, demo.
    QCOMPARE(dialog.gridLayout->itemAtPosition(0, 1)->widget(), dialog.workspaceChooser());
    QCOMPARE(dialog.gridLayout->itemAtPosition(1, 1)->widget(), dialog.libraryChooser());
    QCOMPARE(dialog.gridLayout->itemAtPosition(2, 1)->widget(), dialog.templateChooser());
    QCOMPARE(dialog.gridLayout->itemAtPosition(3, 1)->widget(), dialog.demoChooser());
}

// Each row: the option's value → what its control shows → (what the user makes of it) → what
// OK writes back. An invalid "typed" leaves the control as it opened.
void TestOptionsDialog::controls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("written");

    const QVariant none;
    QTest::newRow("native dialog on") << "useNativeFileDialogCheck" << QVariant(true) << QVariant(true) << none
                                      << QVariant(true);
    QTest::newRow("native dialog switched on") << "useNativeFileDialogCheck" << QVariant(false) << QVariant(false)
                                               << QVariant(true) << QVariant(true);
    QTest::newRow("recent file off") << "openRecentFileCheck" << QVariant(false) << QVariant(false) << none
                                     << QVariant(false);
    // -1 stands for an option that was never stored. It shows as on, and OK turns it into a
    // definite 1 even if the user touches nothing.
    QTest::newRow("clipboard never stored") << "clearClipboadCheck" << QVariant(-1) << QVariant(true) << none
                                            << QVariant(1);
    QTest::newRow("clipboard off") << "clearClipboadCheck" << QVariant(0) << QVariant(false) << none << QVariant(0);
    // Any value other than 0 shows as on, here 7; what is written back is 0 or 1, not the old
    // number.
    QTest::newRow("clipboard switched off") << "clearClipboadCheck" << QVariant(7) << QVariant(true)
                                            << QVariant(false) << QVariant(0);
    QTest::newRow("focus loss on") << "focusLostApplyBehaviour" << QVariant(-1) << QVariant(true) << none
                                   << QVariant(1);
    QTest::newRow("focus loss off") << "focusLostApplyBehaviour" << QVariant(0) << QVariant(false) << none
                                    << QVariant(0);
    QTest::newRow("update check never decided") << "autoCheckUpdatesCheck" << QVariant(-1) << QVariant(true) << none
                                                << QVariant(1);
    QTest::newRow("update check off") << "autoCheckUpdatesCheck" << QVariant(0) << QVariant(false) << none
                                      << QVariant(0);
    QTest::newRow("update check switched off") << "autoCheckUpdatesCheck" << QVariant(1) << QVariant(true)
                                               << QVariant(false) << QVariant(0);
    QTest::newRow("update days") << "autoUpdateIntervalSpinBox" << QVariant(14) << QVariant(14) << QVariant(3)
                                 << QVariant(3);
    // The spin box runs from 1 to 30 and pulls a stored value into that range, so 45 shows as 30
    // and OK writes 30 without any change by the user.
    QTest::newRow("update days above 30") << "autoUpdateIntervalSpinBox" << QVariant(45) << QVariant(30) << none
                                          << QVariant(30);
    QTest::newRow("update days below 1") << "autoUpdateIntervalSpinBox" << QVariant(0) << QVariant(1) << none
                                         << QVariant(1);
    QTest::newRow("backup on") << "autoBackupCheck" << QVariant(true) << QVariant(true) << none << QVariant(true);
    QTest::newRow("backup minutes") << "autoBackupIntervalEdit" << QVariant(10) << QVariant(10) << QVariant(25)
                                    << QVariant(25);
    // The same clamping with a range of 1 to 60 minutes: 90 becomes 60, and -3 in the row below
    // becomes 1.
    QTest::newRow("backup minutes above 60") << "autoBackupIntervalEdit" << QVariant(90) << QVariant(60) << none
                                             << QVariant(60);
    QTest::newRow("backup minutes below 1") << "autoBackupIntervalEdit" << QVariant(-3) << QVariant(1) << none
                                            << QVariant(1);
    // The user's texts keep their blanks at both ends, unlike the folder fields in the last row of
    // this table.
    QTest::newRow("name with blanks") << "userNameEdit" << QVariant(" Anna Berg ") << QVariant(" Anna Berg ") << none
                                      << QVariant(" Anna Berg ");
    QTest::newRow("initials typed") << "userInitialsEdit" << QVariant("AB") << QVariant("AB") << QVariant(" ab  ")
                                    << QVariant(" ab  ");
    QTest::newRow("address") << "userAddressEdit" << QVariant("Hafenstraße 4, Kiel") << QVariant("Hafenstraße 4, Kiel")
                             << none << QVariant("Hafenstraße 4, Kiel");
    QTest::newRow("e-mail emptied") << "userEMailEdit" << QVariant("a@b.de") << QVariant("a@b.de") << QVariant("")
                                    << QVariant("");
    QTest::newRow("company") << "userCompanyEdit" << QVariant("Werk Süd") << QVariant("Werk Süd") << none
                             << QVariant("Werk Süd");
    QTest::newRow("workspace kept") << "workspaceChooser" << QVariant("%A") << QVariant("%A") << none
                                    << QVariant("%A");
    // The computed folder, shown for an empty option, stays the fallback: it is written empty.
    QTest::newRow("workspace default kept empty") << "workspaceChooser" << QVariant("") << QVariant("%D") << none
                                                  << QVariant("");
    QTest::newRow("library default kept empty") << "libraryChooser" << QVariant("") << QVariant("%D") << none
                                                << QVariant("");
    // Typing exactly the computed folder is treated like leaving the option unset: empty is
    // written instead of the path, so the option keeps following the default.
    QTest::newRow("demo default typed is the fallback") << "demoChooser" << QVariant("%A") << QVariant("%A")
                                                        << QVariant("%D") << QVariant("");
    QTest::newRow("template chosen") << "templateChooser" << QVariant("%A") << QVariant("%A") << QVariant("%B")
                                     << QVariant("%B");
    QTest::newRow("template emptied") << "templateChooser" << QVariant("%A") << QVariant("%A") << QVariant("")
                                      << QVariant("");
    // The typed text ends in a blank, and the stored path is the one without it.
    QTest::newRow("demo trimmed") << "demoChooser" << QVariant("%A") << QVariant("%A") << QVariant("%A/sub ")
                                  << QVariant("%A/sub");
}

void TestOptionsDialog::controls()
{
    QFETCH(QString, control);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, display);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, written);

    // at() throws for a name missing from the table, so a new row also needs an entry in
    // options().
    const Option &variable = options().at(control);
    // Has to happen before the dialog is built, because the controls take their values during
    // construction.
    variable.set(expanded(stored, control));
    PvOptionsDialog dialog(nullptr);
    auto *widget = dialog.findChild<QWidget *>(control);
    QVERIFY(widget);
    // Checked before the change, so that a row tests the way from variable to control separately
    // from the way back.
    QCOMPARE(shown(widget), expanded(display, control));
    if (typed.isValid())
        change(widget, expanded(typed, control));
    QVERIFY(ok(dialog)->isEnabled());
    ok(dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(variable.get(), expanded(written, control));
}

void TestOptionsDialog::lastCheck_data()
{
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QString>("text");
    // An invalid QDateTime means that no check has run yet and is shown as "Nie".
    QTest::newRow("never") << QDateTime() << "Letzte Suche nach Updates: Nie";
    // Berlin is one hour ahead of UTC in winter, so 07:05 shows as 08:05.
    QTest::newRow("winter") << QDateTime(QDate(2026, 1, 10), QTime(7, 5), Qt::UTC)
                            << "Letzte Suche nach Updates: 10.01.2026 08:05";
    // In summer the difference is two hours: 22:30 on 1 July becomes 00:30 on 2 July, so the date
    // has to be converted along with the time.
    QTest::newRow("summer, next day") << QDateTime(QDate(2026, 7, 1), QTime(22, 30), Qt::UTC)
                                      << "Letzte Suche nach Updates: 02.07.2026 00:30";
}

void TestOptionsDialog::lastCheck()
{
    QFETCH(QDateTime, last);
    QFETCH(QString, text);
    Pv::updateLastCheckOption = last;
    PvOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.autoUpdateLastCheckLabel->text(), text);
    ok(dialog)->click();
    // Accepting the options does not count as an update check, so the time stays as it was.
    QCOMPARE(Pv::updateLastCheckOption, last);
}

void TestOptionsDialog::intervalFollowsTheCheck()
{
    // Starts with the check off, so the parts have to be disabled from the opening on and not just
    // after a first click.
    Pv::updateAutoCheckOption = 0;
    PvOptionsDialog dialog(nullptr);
    const QList<QWidget *> parts = {dialog.autoUpdateLabel, dialog.autoUpdateIntervalSpinBox,
                                    dialog.autoUpdateUnitLabel};
    for (QWidget *part : parts)
        QVERIFY(!part->isEnabled());
    dialog.autoCheckUpdatesCheck->click();
    for (QWidget *part : parts)
        QVERIFY(part->isEnabled());
    dialog.autoCheckUpdatesCheck->click();
    for (QWidget *part : parts)
        QVERIFY(!part->isEnabled());
}

// A stored folder that went away: the dialog opens on its tab with OK off, and OK writes
// nothing; the folder field's text is never created.
void TestOptionsDialog::missingFolderBlocksOk()
{
    // Two missing levels, so that the check at the end also notices if just the parent folder were
    // created.
    const QString gone = m_a.path() + QStringLiteral("/gone/deeper");
    Pv::libraryDirOption = gone;
    Pv::userName = QStringLiteral("Alt");
    PvOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.tabWidget->currentWidget(), dialog.directoryTab);
    QVERIFY(!ok(dialog)->isEnabled());
    QVERIFY(!dialog.libraryChooser()->is_valid());
    // isHidden() is used because this dialog is not shown: isVisible() would be false for all its
    // children, while isHidden() tells whether the icon itself is switched off.
    QVERIFY(!dialog.libraryChooser()->findChild<QLabel *>(QStringLiteral("icon_label"))->isHidden());
    dialog.userNameEdit->setText(QStringLiteral("Neu"));
    // Moves away from the folder tab, so that the return to it can be put down to accept().
    dialog.tabWidget->setCurrentIndex(0);
    // Called directly, since the disabled button would ignore a click. It shows that accept()
    // itself refuses while a folder is missing.
    dialog.accept();
    // Rejected is also the initial result of a QDialog, so this says that the dialog was not
    // accepted, not that it was closed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.tabWidget->currentWidget(), dialog.directoryTab);
    // The name on another tab was valid, yet it is held back too: one bad folder stops the writing
    // of everything.
    QCOMPARE(Pv::userName, QStringLiteral("Alt"));
    QCOMPARE(Pv::libraryDirOption, gone);
    QVERIFY(!QFileInfo::exists(m_a.path() + QStringLiteral("/gone")));
}

// OK comes back as soon as every folder field is valid again, also when the bad one was emptied
// (which the field itself does not report).
void TestOptionsDialog::okReturnsOnceAllFoldersAreValid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The same text goes into both bad fields. An empty one counts as valid, because it stands for
    // the computed folder.
    QTest::newRow("emptied") << "" << "";
    QTest::newRow("existing folder") << "%B" << "%B";
}

void TestOptionsDialog::okReturnsOnceAllFoldersAreValid()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Two bad folders at once, so that putting one right must not be enough to enable OK.
    Pv::demoDirOption = m_a.path() + QStringLiteral("/gone");
    Pv::libraryDirOption = m_a.path() + QStringLiteral("/gone too");
    PvOptionsDialog dialog(nullptr);
    QVERIFY(!ok(dialog)->isEnabled());
    dialog.demoChooser()->setText(expand(typed));
    // The library field is still wrong.
    QVERIFY(!ok(dialog)->isEnabled());
    dialog.libraryChooser()->setText(expand(typed));
    QVERIFY(ok(dialog)->isEnabled());
    ok(dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Pv::demoDirOption, expand(written));
    QCOMPARE(Pv::libraryDirOption, expand(written));
}

void TestOptionsDialog::resetGivesTheFolderInEffect()
{
    // The option holds m_b when the dialog is built. After m_a is typed, the reset button has to
    // bring back m_b, neither the typed nor the computed folder.
    Pv::templateDirOption = m_b.path();
    PvOptionsDialog dialog(nullptr);
    Path_selection_widget *chooser = dialog.templateChooser();
    chooser->setText(m_a.path());
    chooser->findChild<QToolButton *>(QStringLiteral("reset_button"))->click();
    // The chooser shows paths with the platform's own separators, so the expected path is
    // converted before comparing.
    QCOMPARE(chooser->text(), QDir::toNativeSeparators(m_b.path()));
}

// Regression: on a fresh set-up none of the four computed folders exists yet, and OK stayed off
// on every tab until all four fields were emptied; after OK the folders were stored as set.
void TestOptionsDialog::freshSetUpAppliesWithTheComputedFolders()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_DIRS");
    // Restores the environment on any way out, including the early return of a failed QVERIFY.
    // Declared after home, it runs before the temporary folder is deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        qputenv("XDG_DATA_DIRS", savedData);
    });
    // The computed folders depend on these two variables; pointing both into an empty temporary
    // folder gives the state of a first start.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath(QStringLiteral("share"))));
    Pv::workspaceDirOption.clear();
    Pv::libraryDirOption.clear();
    Pv::templateDirOption.clear();
    Pv::demoDirOption.clear();
    const QStringList fields = {"workspaceChooser", "libraryChooser", "templateChooser", "demoChooser"};
    // A precondition of the test: if one of the folders existed, an enabled OK would prove nothing
    // about missing ones.
    for (const QString &field : fields)
        QVERIFY2(!QFileInfo::exists(computedFolder(field)), qPrintable(computedFolder(field)));

    PvOptionsDialog dialog(nullptr);
    // A stored folder that is missing opens the dialog on the folder tab; a computed one that is
    // missing must not.
    QCOMPARE(dialog.tabWidget->currentIndex(), 0);
    QVERIFY(ok(dialog)->isEnabled());
    for (const QString &field : fields) {
        auto *chooser = dialog.findChild<Path_selection_widget *>(field);
        QCOMPARE(chooser->text(), QDir::toNativeSeparators(computedFolder(field)));
        // The computed folder is valid although it does not exist, which is the difference from a
        // stored or typed one.
        QVERIFY(chooser->is_valid());
        QVERIFY(dialog.findChild<QLabel *>(field + QStringLiteral("Note"))->isHidden());
    }
    // An ordinary option is changed along with it, to see that OK really writes and does not
    // merely close the dialog.
    dialog.autoBackupIntervalEdit->setValue(33);
    ok(dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Pv::autoBackupIntervalOption, 33);
    // The options have to stay empty. Storing the computed paths would tie the user to them as if
    // they had been chosen.
    for (const QString &option : {Pv::workspaceDirOption, Pv::libraryDirOption, Pv::templateDirOption,
                                  Pv::demoDirOption})
        QCOMPARE(option, QString());
}

// A typed folder that does not exist is said in words beside its field, not only by the icon.
void TestOptionsDialog::missingFolderIsSaidBesideItsField_data()
{
    QTest::addColumn<QString>("typed");
    // "said" also decides the OK button: wherever the note appears, OK is off.
    QTest::addColumn<bool>("said");
    QTest::newRow("missing folder") << "%A/fehlt" << true;
    QTest::newRow("existing folder") << "%B" << false;
    QTest::newRow("emptied") << "" << false;
    // This folder exists, because initTestCase() created it;
    // freshSetUpAppliesWithTheComputedFolders() covers the case where it does not.
    QTest::newRow("computed folder") << "%D" << false;
}

void TestOptionsDialog::missingFolderIsSaidBesideItsField()
{
    QFETCH(QString, typed);
    QFETCH(bool, said);
    PvOptionsDialog dialog(nullptr);
    // isVisible() is true only for a widget whose window is shown, so the checks of the note need
    // the dialog on screen.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Path_selection_widget *chooser = dialog.templateChooser();
    auto *note = dialog.findChild<QLabel *>(QStringLiteral("templateChooserNote"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    // The chooser's object name is passed so that "%D" becomes the template folder.
    chooser->setText(expand(typed, chooser->objectName()));
    QCOMPARE(note->isVisible(), said);
    QCOMPARE(ok(dialog)->isEnabled(), !said);
    if (said) {
        QCOMPARE(note->text(), QStringLiteral("Verzeichnis existiert nicht"));
        // Beside its field, in the same row.
        const QRect field = chooser->geometry();
        QVERIFY(note->geometry().left() >= field.right());
        // Overlapping heights are enough for the same row; the note and the field need not share a
        // top edge.
        QVERIFY(note->geometry().top() < field.bottom() && note->geometry().bottom() > field.top());
        // Correcting the folder has to take the note away and enable OK in the same dialog.
        chooser->setText(m_b.path());
        QVERIFY(!note->isVisible());
        QVERIFY(ok(dialog)->isEnabled());
    }
}

// Leaves the dialog in three ways, by reject, by close and by OK, and opens a new one after each.
// The tabs 3, 2 and 4 differ, so a value left from an earlier step would be noticed.
void TestOptionsDialog::tabIsRemembered()
{
    {
        PvOptionsDialog dialog(nullptr);
        dialog.tabWidget->setCurrentIndex(3);
        dialog.reject();
    }
    {
        PvOptionsDialog dialog(nullptr);
        QCOMPARE(dialog.tabWidget->currentIndex(), 3);
        // QDialog turns a close into a reject only while it is visible, so the dialog is shown
        // first.
        dialog.show();
        dialog.tabWidget->setCurrentIndex(2);
        // The window's close button.
        dialog.close();
    }
    {
        PvOptionsDialog dialog(nullptr);
        QCOMPARE(dialog.tabWidget->currentIndex(), 2);
        dialog.tabWidget->setCurrentIndex(4);
        ok(dialog)->click();
    }
    PvOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.tabWidget->currentIndex(), 4);
}

void TestOptionsDialog::languageFromTheCommandLine()
{
    Pv::languageOrigin = QStringLiteral("cmdline");
    PvTest::Answers answers;
    PvOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.tabWidget->count(), 4);
    // The language page still exists as a member of the form but is not in the tab widget, which
    // leaves four tabs.
    QCOMPARE(dialog.tabWidget->indexOf(dialog.language), -1);
    ok(dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Pv::languageOrigin, QStringLiteral("cmdline"));
    // With no choice offered, OK must neither ask about a restart nor replace the "cmdline"
    // origin.
    QVERIFY(answers.boxes.isEmpty());
}

void TestOptionsDialog::language_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restart");

    // The button values of QMessageBox are not negative, so -1 can mark the rows in which no
    // question may appear.
    const int noBox = -1;
    QTest::newRow("German kept") << "de" << "langDeRadio" << "de" << noBox << false;
    QTest::newRow("system kept") << "system" << "langSystemRadio" << "system" << noBox << false;
    QTest::newRow("English kept") << "en" << "langEnRadio" << "en" << noBox << false;
    QTest::newRow("English, later") << "de" << "langEnRadio" << "en" << int(QMessageBox::No) << false;
    // The new language is stored in both cases; the answer decides only whether the program
    // restarts now.
    QTest::newRow("system, later") << "en" << "langSystemRadio" << "system" << int(QMessageBox::No) << false;
    QTest::newRow("German, restart now") << "system" << "langDeRadio" << "de" << int(QMessageBox::Yes) << true;
}

void TestOptionsDialog::language()
{
    QFETCH(QString, origin);
    QFETCH(QString, radio);
    QFETCH(QString, stored);
    QFETCH(int, answer);
    QFETCH(bool, restart);

    Pv::languageOrigin = origin;
    PvTest::Answers answers;
    // Queued before OK is clicked, as the question comes up during that click.
    if (answer >= 0)
        answers.box(QMessageBox::StandardButton(answer));
    // Another window of the program, which a restart closes with the rest.
    QWidget other;
    other.show();
    PvOptionsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(dialog.findChild<QRadioButton *>(radio));
    // The radio button to choose is already on just in the "kept" rows, where the stored value
    // equals the origin; there the next line changes nothing.
    QVERIFY(dialog.findChild<QRadioButton *>(radio)->isChecked() == (stored == origin));
    dialog.findChild<QRadioButton *>(radio)->setChecked(true);
    ok(dialog)->click();

    // The prepared answer was used up, so the question did appear where one was expected.
    QVERIFY(answers.allTaken());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Pv::languageOrigin, stored);
    QCOMPARE(Pv::restartPending, restart);
    // With Yes the other window is closed as well; with No just the dialog goes away.
    QCOMPARE(other.isVisible(), !restart);
    if (answer < 0) {
        QVERIFY(answers.boxes.isEmpty());
        return;
    }
    QCOMPARE(answers.boxes.size(), 1);
    const PvTest::Answers::Box &box = answers.boxes.first();
    QCOMPARE(box.title, QStringLiteral("Neustart erforderlich"));
    QCOMPARE(box.text, QStringLiteral("Die Änderung der Sprache wird nach einem Neustart von Plenvo wirksam! Wollen "
                                      "Sie Plenvo jetzt neustarten?"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default button, so pressing Enter by habit does not restart the program.
    QCOMPARE(box.defaultButton, QMessageBox::No);
}

void TestOptionsDialog::screenshots()
{
    // Kept in PV_SCREENSHOT_DIR when it is set (run under xvfb-run for real fonts).
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    Pv::updateLastCheckOption = QDateTime(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC);
    // The missing folder makes the dialog open on the folder tab, so that state is taken first and
    // corrected before the other tabs follow.
    Pv::libraryDirOption = m_a.path() + QStringLiteral("/Bibliothek/fehlt");
    Pv::userName = QStringLiteral("Anna Berg");
    PvOptionsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.tabWidget->currentWidget(), dialog.directoryTab);
    const auto shoot = [&](const QString &name) {
        // Handles the pending events, so that a tab or text changed just before is up to date in
        // the picture.
        QCoreApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        // Checked without a target folder too, so grabbing is tested in ordinary runs. A failure
        // leaves just this lambda, not the test.
        QVERIFY(!image.isNull());
        if (!folder.isEmpty())
            QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("options-%1.png").arg(name))));
    };
    shoot(QStringLiteral("folders-invalid"));
    // The icon of the missing folder stands inside its field, left of the text.
    Path_selection_widget *library = dialog.libraryChooser();
    auto *icon = library->findChild<QLabel *>(QStringLiteral("icon_label"));
    QVERIFY(icon->isVisible());
    // The icon's geometry is relative to its parent, which is why it is compared with the
    // chooser's rect() and not with its position in the dialog.
    QVERIFY(library->rect().contains(icon->geometry()));
    library->setText(m_b.path());
    QVERIFY(ok(dialog)->isEnabled());
    shoot(QStringLiteral("folders"));
    // In the order of the tabs, since the position in this list is used as the tab index.
    const QStringList names = {"general", "folders", "save", "user", "language"};
    for (int i = 0; i < names.size(); ++i) {
        // The folder tab was already taken above, both with the missing folder and with the
        // corrected one.
        if (i == 1)
            continue;
        dialog.tabWidget->setCurrentIndex(i);
        shoot(names.at(i));
    }
}

PV_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
