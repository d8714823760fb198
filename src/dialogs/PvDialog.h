#pragma once

#include <QDialog>

// Base of the program's settings dialogs. A dialog derives from it and, publicly, from its form
// class, so that the slot that opens it can reach the form's widgets by name. Its constructor
// passes the parent alone, calls setFixedFrame(), builds its form and then calls fitForm().
class PvDialog : public QDialog
{
    Q_OBJECT
public:
    // Title bar, system menu and close button; no "?" button, no minimise or maximise button.
    static constexpr Qt::WindowFlags FixedFrameFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
        | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

    explicit PvDialog(QWidget *parent = nullptr);

    // Sizes the widget as small as its layout allows, plus 8 pixels of width that also become its
    // minimum size; a widget without a layout is left alone. Called again after widgets were
    // shown or hidden, it shrinks or grows the widget to the new layout.
    static void fitToLayout(QWidget *widget);

protected:
    void setFixedFrame();
    // After the form is built: fits the dialog to it, and a form with a size grip makes the
    // frame resizable.
    void fitForm();
};
