/*
 * Shows the program's options, held in variables of the Pv namespace, and writes them back on
 * accept. Four folder choosers report through path_valid and textChanged; from their state the
 * dialog shows a note beside each bad folder and enables or disables OK. start_verify asks all
 * four to check themselves, once at opening and again before anything is stored. A changed
 * language leads to a question about restarting, and done remembers the open tab for the next
 * opening.
 */
#include "PvOptionsDialog.h"

#include "KvMessageBox.h"
#include "Path_selection_widget.h"
#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>

// Shared by all instances, so the tab survives the dialog but not the program run.
int PvOptionsDialog::s_rememberedTab = 0;

namespace {

// The value of Pv::languageOrigin when the language came from the command line; the language
// choice is then neither shown nor stored.
const QLatin1String commandLine("cmdline");

} // namespace

PvOptionsDialog::PvOptionsDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    // The form's own size holds: the dialog is not fitted to its layout.
    setupUi(this);

    m_workspace = new Path_selection_widget(this, QDir::toNativeSeparators(Pv::workspaceDir(false)));
    m_library = new Path_selection_widget(this, QDir::toNativeSeparators(Pv::libraryDir(false)));
    m_demo = new Path_selection_widget(this, QDir::toNativeSeparators(Pv::demoDir(false)));
    m_template = new Path_selection_widget(this, QDir::toNativeSeparators(Pv::templatesDir(false)));
    m_workspace->setObjectName(QStringLiteral("workspaceChooser"));
    m_library->setObjectName(QStringLiteral("libraryChooser"));
    m_demo->setObjectName(QStringLiteral("demoChooser"));
    m_template->setObjectName(QStringLiteral("templateChooser"));
    // A field showing the computed folder stands for nothing set: on a fresh set-up those
    // folders need not exist yet, and OK keeps the option empty so that the computation holds.
    m_workspace->set_fallback_path(QDir::toNativeSeparators(Pv::workspaceDir(true)));
    m_library->set_fallback_path(QDir::toNativeSeparators(Pv::libraryDir(true)));
    m_demo->set_fallback_path(QDir::toNativeSeparators(Pv::demoDir(true)));
    m_template->set_fallback_path(QDir::toNativeSeparators(Pv::templatesDir(true)));
    gridLayout->addWidget(m_workspace, 0, 1);
    gridLayout->addWidget(m_library, 1, 1);
    gridLayout->addWidget(m_template, 2, 1);
    gridLayout->addWidget(m_demo, 3, 1);
    // The grid shows the template row above the demo row, while choosers() lists demo first: index
    // 2, the demo field, gets its note in row 3.
    const int rows[] = {0, 1, 3, 2}; // in the order of choosers()
    for (int i = 0; i < 4; ++i) {
        auto *note = new QLabel(tr("Verzeichnis existiert nicht"), this);
        note->setObjectName(choosers().at(i)->objectName() + QStringLiteral("Note"));
        note->setStyleSheet(QStringLiteral("color: rgb(190, 0, 0);"));
        note->hide();
        gridLayout->addWidget(note, rows[i], 2);
        m_notes.append(note);
    }
    for (Path_selection_widget *chooser : choosers()) {
        connect(chooser, &Abstract_selection_widget::path_valid, this, &PvOptionsDialog::change_accept);
        connect(this, &PvOptionsDialog::start_verify, chooser, &Abstract_selection_widget::verify_path);
        // An emptied field turns valid without a signal of its own; its text change is the news.
        connect(chooser, &QLineEdit::textChanged, this, &PvOptionsDialog::chooserTextChanged);
    }
    // setChecked does not emit clicked, so the constructor calls the slot itself once the box is
    // filled.
    connect(autoCheckUpdatesCheck, &QCheckBox::clicked, this, &PvOptionsDialog::toggleUpdateIntervalSpinBox);

    useNativeFileDialogCheck->setChecked(Pv::useNativeFileDialog);
    openRecentFileCheck->setChecked(Pv::openRecentFileOption);
    clearClipboadCheck->setChecked(Pv::clearClipboardCheck != 0);
    focusLostApplyBehaviour->setChecked(Pv::focusLostApplyBehaviour != 0);
    // -1, never decided, shows as on: that is what the first start offers.
    autoCheckUpdatesCheck->setChecked(Pv::updateAutoCheckOption != 0);
    autoUpdateIntervalSpinBox->setValue(Pv::updateIntervalOption);
    autoBackupCheck->setChecked(Pv::autoBackupOption);
    autoBackupIntervalEdit->setValue(Pv::autoBackupIntervalOption);

    const QDateTime lastCheck = Pv::updateLastCheckOption;
    autoUpdateLastCheckLabel->setText(
        tr("Letzte Suche nach Updates: %1")
            .arg(lastCheck.isValid() ? lastCheck.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) : tr("Nie")));
    toggleUpdateIntervalSpinBox();

    userNameEdit->setText(Pv::userName);
    userInitialsEdit->setText(Pv::userInitials);
    userAddressEdit->setText(Pv::userAddress);
    userEMailEdit->setText(Pv::userEMail);
    userCompanyEdit->setText(Pv::userCompany);

    if (Pv::languageOrigin != commandLine) {
        // Kept as the value at opening; accept compares the new choice with it to see whether a
        // restart is needed.
        m_languageOrigin = Pv::languageOrigin;
        if (m_languageOrigin == QLatin1String("system"))
            langSystemRadio->setChecked(true);
        else if (m_languageOrigin == QLatin1String("en"))
            langEnRadio->setChecked(true);
        else if (m_languageOrigin == QLatin1String("de"))
            langDeRadio->setChecked(true);
    } else {
        // A language given on the command line holds for this start; there is nothing to choose.
        tabWidget->removeTab(4);
    }

    // Set after a possible removeTab, so that the index counts the tabs that are really there.
    tabWidget->setCurrentIndex(s_rememberedTab);
    // Comes after the connections and after the tab is restored: a field that reports a bad folder
    // makes change_accept bring the directory tab forward in place of the remembered one.
    emit start_verify();
    updateNotes();
}

// The order is relied on: the notes and their grid rows are matched to the fields by index.
QList<Path_selection_widget *> PvOptionsDialog::choosers() const
{
    return {m_workspace, m_library, m_demo, m_template};
}

void PvOptionsDialog::updateNotes()
{
    const QList<Path_selection_widget *> fields = choosers();
    // Bounded by both lists, because the notes are a separate list filled one by one in the
    // constructor.
    for (int i = 0; i < fields.size() && i < m_notes.size(); ++i)
        m_notes.at(i)->setVisible(!fields.at(i)->is_valid());
}

bool PvOptionsDialog::allChoosersValid() const
{
    for (const Path_selection_widget *chooser : choosers()) {
        if (!chooser->is_valid())
            return false;
    }
    return true;
}

void PvOptionsDialog::toggleUpdateIntervalSpinBox()
{
    const bool on = autoCheckUpdatesCheck->isChecked();
    autoUpdateLabel->setEnabled(on);
    autoUpdateUnitLabel->setEnabled(on);
    autoUpdateIntervalSpinBox->setEnabled(on);
}

// Receives one field's verdict. A bad folder is enough to disable OK, but a good one enables it
// only if the other fields are valid too: with the workspace good and the library bad, the
// workspace's report leaves OK as it is.
void PvOptionsDialog::change_accept(bool enable)
{
    updateNotes();
    QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok);
    if (enable) {
        if (allChoosersValid())
            ok->setEnabled(true);
        return;
    }
    ok->setEnabled(false);
    // Brings the faulty field into view, as OK would otherwise be disabled for no visible reason
    // when another tab is open.
    tabWidget->setCurrentWidget(directoryTab);
}

// Unlike change_accept it sets OK in both directions from the state of all fields, and it does not
// switch tabs.
void PvOptionsDialog::chooserTextChanged()
{
    // The field has checked its new text before this runs.
    updateNotes();
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(allChoosersValid());
}

void PvOptionsDialog::accept()
{
    // The slots run before emit returns, so the check below sees fresh results, for instance when
    // a folder was deleted while the dialog was open.
    emit start_verify();
    // Leaves before the first option is written, so a bad folder keeps the dialog open with all
    // options unchanged.
    if (!allChoosersValid())
        return;

    Pv::useNativeFileDialog = useNativeFileDialogCheck->isChecked();
    Pv::openRecentFileOption = openRecentFileCheck->isChecked();
    Pv::clearClipboardCheck = clearClipboadCheck->isChecked() ? 1 : 0;
    Pv::focusLostApplyBehaviour = focusLostApplyBehaviour->isChecked() ? 1 : 0;
    // Ends the undecided state: a -1 that was shown as ticked becomes 1 on OK, or 0 if the user
    // unticked it.
    Pv::updateAutoCheckOption = autoCheckUpdatesCheck->isChecked() ? 1 : 0;
    Pv::updateIntervalOption = autoUpdateIntervalSpinBox->value();
    // A field left at the computed folder keeps its option empty, so that the computation
    // holds; any other folder is written as typed.
    const auto folder = [](const Path_selection_widget *chooser) {
        // Blanks at either end of a folder are cut off, unlike those in the user fields below.
        return chooser->shows_fallback() ? QString() : chooser->path().trimmed();
    };
    Pv::workspaceDirOption = folder(m_workspace);
    Pv::libraryDirOption = folder(m_library);
    Pv::templateDirOption = folder(m_template);
    Pv::demoDirOption = folder(m_demo);
    Pv::autoBackupOption = autoBackupCheck->isChecked();
    Pv::autoBackupIntervalOption = autoBackupIntervalEdit->value();
    // Exactly as typed: blanks may belong to an address.
    Pv::userName = userNameEdit->text();
    Pv::userInitials = userInitialsEdit->text();
    Pv::userAddress = userAddressEdit->text();
    Pv::userEMail = userEMailEdit->text();
    Pv::userCompany = userCompanyEdit->text();

    if (Pv::languageOrigin != commandLine) {
        // With neither the English nor the German button checked, the system language is stored.
        Pv::languageOrigin = langEnRadio->isChecked()   ? QStringLiteral("en")
                             : langDeRadio->isChecked() ? QStringLiteral("de")
                                                        : QStringLiteral("system");
        // The new language is already stored here, so answering No keeps it for the next start and
        // merely puts off the restart.
        if (Pv::languageOrigin != m_languageOrigin) {
            const QString app = QCoreApplication::applicationName();
            const QMessageBox::StandardButton answer = KvMessageBox::question(
                this, tr("Neustart erforderlich"),
                tr("Die Änderung der Sprache wird nach einem Neustart von %1 wirksam! Wollen Sie %1 jetzt "
                   "neustarten?")
                    .arg(app),
                false, QMessageBox::Yes | QMessageBox::No);
            if (answer == QMessageBox::Yes) {
                // Closing the main window and starting anew are the shell's work.
                Pv::restartPending = true;
                // Called after restartPending is set, so that whatever reacts to the closing
                // windows finds the flag in place.
                QApplication::closeAllWindows();
            }
        }
    }
    // Ends in done, which remembers the tab.
    QDialog::accept();
}

// Reached from accepting and rejecting alike, so Cancel drops the edited options but still
// remembers the tab.
void PvOptionsDialog::done(int r)
{
    s_rememberedTab = tabWidget->currentIndex();
    QDialog::done(r);
}
