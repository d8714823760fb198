#pragma once

#include <QLineEdit>
#include <QMap>
#include <QString>

class QLabel;
class QToolButton;

// A one-line field for a path with, inside its own frame, an icon at the left that shows while
// the path is not acceptable, a " ... " button that chooses a path and a button that restores
// the path the field was created with. How a path is chosen and what makes it valid is the
// subclass's business: it checks in verify_path(), sets the valid flag and shows or hides the
// icon. The owner reads the result through path() and is_valid().
class Abstract_selection_widget : public QLineEdit
{
    Q_OBJECT
public:
    // The two flags are not read: every widget shows full paths and checks them.
    Abstract_selection_widget(QWidget *parent, const QString &default_path, bool file_name_mode = false,
                              bool check_existence = true);
    ~Abstract_selection_widget() override;

    bool is_valid() const { return m_valid; }
    QString path() const { return m_path; }
    QString default_path() const { return m_default_path; }

    // The path as the field shows it: the file name alone in file-name mode, else the whole
    // path in native separators.
    virtual QString display_text() const;
    virtual void set_read_only();

public slots:
    virtual void reset_path();
    virtual void choose_path() = 0;
    virtual void verify_path() = 0;
    // Hides QLineEdit::setText: takes the path, shows it and reports the valid flag as it stands.
    virtual void setText(const QString &text);

signals:
    void path_valid(bool is_valid);
    void file_selected(bool valid);
    void cleared();

protected slots:
    virtual void update_view();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // Shows or hides the icon and moves the text right of it while it shows.
    void show_invalid_icon(bool shown);
    void layout_children();

    // Nothing is trusted before its first check; the owner asks for one right after building.
    bool m_valid = false;
    QString m_path;
    bool m_file_name_mode = false;
    bool m_check_existence = true;
    QLabel *m_icon_label = nullptr;
    bool m_reset_shown = true;
    bool m_clear_shown = false;
    QToolButton *m_choose_button = nullptr;
    QToolButton *m_reset_button = nullptr;
    QToolButton *m_clear_button = nullptr;
    QString m_default_path;
    QString m_start_folder;
    // Resource paths of the pictures: 0 the icon, 1 the choose button (none, so it shows its
    // text), 2 the reset button, 3 the clear button.
    QMap<int, QString> m_icon_map;
};
