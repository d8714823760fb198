#pragma once

#include "PvView.h"

// The interactive edit view. While it is pushed it is also the current edit view, without which
// items do nothing interactive (placing, pushing commands, node editing).
class PvViewEdit : public PvView
{
    Q_OBJECT
public:
    explicit PvViewEdit(QWidget *parent = nullptr);
    ~PvViewEdit() override;

    void pushCurrentView() override;
    void popCurrentView() override;

    // Null while printing, exporting, rendering previews and in the library view.
    static PvViewEdit *currentEditView() { return s_currentEditView; }

private:
    static PvViewEdit *s_currentEditView;
    static QList<PvViewEdit *> s_editViewStack;
};
