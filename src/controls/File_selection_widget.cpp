/*
 * Fills the base's slots with empty bodies; once built, path() follows setText() but not typing.
 */
#include "File_selection_widget.h"

File_selection_widget::File_selection_widget(QWidget *parent, const QString &default_path)
    : Abstract_selection_widget(parent, default_path)
{
}

void File_selection_widget::choose_path()
{
}

void File_selection_widget::verify_path()
{
}

void File_selection_widget::update_view()
{
}
