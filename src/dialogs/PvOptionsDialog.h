#pragma once

#include "PvDialog.h"
#include "ui_PvOptionsDialog.h"

#include <QList>
#include <QString>

class Path_selection_widget;
class QLabel;

// The program-wide settings dialog, "Optionen". It edits the process-wide option variables
// behind the settings group Options and never the settings store itself: the main window reads
// them at start and stores them after an accepted run. OK writes every value at once and only
// while all four folder fields name existing folders, are empty or show the computed folder
// (which is written as empty); a missing folder is said beside its field. Cancel writes nothing. A new interface
// language takes effect at the next start, which the dialog offers at once.
class PvOptionsDialog : public PvDialog, public Ui::PvOptionsDialog
{
    Q_OBJECT
public:
    explicit PvOptionsDialog(QWidget *parent);

    Path_selection_widget *workspaceChooser() const { return m_workspace; }
    Path_selection_widget *libraryChooser() const { return m_library; }
    Path_selection_widget *demoChooser() const { return m_demo; }
    Path_selection_widget *templateChooser() const { return m_template; }

    // The tab that the next opening shows: the one the last opening closed on.
    static int rememberedTab() { return s_rememberedTab; }
    static void setRememberedTab(int index) { s_rememberedTab = index; }

public slots:
    void done(int r) override;
    void accept() override;

signals:
    void start_verify();
    void callfileSave();

private slots:
    void toggleUpdateIntervalSpinBox();
    void change_accept(bool enable);
    void chooserTextChanged();

private:
    QList<Path_selection_widget *> choosers() const;
    void updateNotes();
    bool allChoosersValid() const;

    QString m_languageOrigin;
    Path_selection_widget *m_workspace = nullptr;
    Path_selection_widget *m_library = nullptr;
    Path_selection_widget *m_demo = nullptr;
    Path_selection_widget *m_template = nullptr;
    QList<QLabel *> m_notes; // "does not exist" beside each chooser, in the order of choosers()

    static int s_rememberedTab;
};
