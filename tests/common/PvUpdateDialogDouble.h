#pragma once

#include "KvUpdateDialog.h"

#include <QList>
#include <QPointer>

namespace PvTest {

// Takes the update dialog's place while it exists: the dialogs the main window makes ask no
// server; they count the checks started and the modal runs, and a test answers for them with
// updateAvailable() or announcementShown().
class UpdateDialogDouble : public KvUpdateDialog
{
public:
    explicit UpdateDialogDouble(QWidget *parent)
        : KvUpdateDialog(parent)
    {
        disconnect(this, &KvUpdateDialog::triggerCheck, this, &KvUpdateDialog::checkForUpdate);
        connect(this, &KvUpdateDialog::triggerCheck, this, [this] { ++checks; });
    }
    int exec() override
    {
        ++runs;
        if (whenRun)
            whenRun(this);
        return QDialog::Rejected;
    }

    int checks = 0;
    int runs = 0;
    std::function<void(UpdateDialogDouble *)> whenRun;
};

class UpdateDialogs
{
public:
    UpdateDialogs()
    {
        KvUpdateDialog::setFactory([this](QWidget *parent) {
            auto *dialog = new UpdateDialogDouble(parent);
            dialog->whenRun = whenRun;
            made.append(dialog);
            return dialog;
        });
    }
    ~UpdateDialogs() { KvUpdateDialog::setFactory(KvUpdateDialog::Factory()); }
    UpdateDialogs(const UpdateDialogs &) = delete;
    UpdateDialogs &operator=(const UpdateDialogs &) = delete;

    // Every dialog made, null once it was deleted.
    QList<QPointer<UpdateDialogDouble>> made;
    std::function<void(UpdateDialogDouble *)> whenRun;
};

} // namespace PvTest
