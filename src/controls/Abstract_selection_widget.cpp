/*
 * Keeps a path, the text of the field and the small widgets inside its frame in step. Typed and
 * assigned text alike raise textChanged, which leads to the virtual update_view(), where the base
 * copies the text into m_path. Subclasses set m_valid in their checks; the base only reports it,
 * through file_selected, and asks for a check when the focus leaves a field with a path. The child
 * widgets are in no layout, so layout_children() must run again whenever the size changes.
 */
#include "Abstract_selection_widget.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <QToolTip>

Abstract_selection_widget::Abstract_selection_widget(QWidget *parent, const QString &default_path,
                                                     bool file_name_mode, bool check_existence)
    : QLineEdit(parent)
{
    Q_UNUSED(file_name_mode)
    Q_UNUSED(check_existence)
    m_icon_map.insert(0, QStringLiteral(":/icons/resources/folder_invalid_16x16.png"));
    m_icon_map.insert(1, QString());
    m_icon_map.insert(2, QStringLiteral(":/icons/resources/folder_default_11x11.png"));
    m_icon_map.insert(3, QStringLiteral(":/icons/resources/folder_clear_7x7.png"));

    // Virtual: while the base is being built its own update_view() runs, so nothing is checked yet.
    connect(this, &QLineEdit::textChanged, this, &Abstract_selection_widget::update_view);

    m_icon_label = new QLabel(this);
    m_icon_label->setObjectName(QStringLiteral("icon_label"));
    m_icon_label->setCursor(Qt::ArrowCursor);
    m_icon_label->setToolTip(QString());
    m_icon_label->resize(16, 16);
    m_icon_label->hide();

    m_choose_button = new QToolButton(this);
    m_choose_button->setObjectName(QStringLiteral("choose_button"));
    m_choose_button->setText(QStringLiteral(" ... "));
    m_choose_button->setCursor(Qt::ArrowCursor);
    m_choose_button->resize(16, 16);
    connect(m_choose_button, &QToolButton::clicked, this, &Abstract_selection_widget::choose_path);

    if (default_path.isEmpty())
        qWarning() << "Reset Button initalized, but default value is empty.";

    m_reset_button = new QToolButton(this);
    m_reset_button->setObjectName(QStringLiteral("reset_button"));
    m_reset_button->setCursor(Qt::ArrowCursor);
    m_reset_button->setToolTip(tr("Auf den Standardpfad zurücksetzen"));
    m_reset_button->resize(16, 16);
    connect(m_reset_button, &QToolButton::clicked, this, &Abstract_selection_widget::reset_path);
    m_reset_button->setVisible(m_reset_shown);

    // Stored before the text is set, so that reset_path() has its target from the start. The
    // file_selected signal sent by setText() here reaches nobody, as no owner can have connected
    // yet.
    m_default_path = default_path;
    setText(default_path);

    m_clear_button = new QToolButton(this);
    m_clear_button->setObjectName(QStringLiteral("clear_button"));
    m_clear_button->setCursor(Qt::ArrowCursor);
    m_clear_button->setToolTip(tr("Inhalt löschen"));
    m_clear_button->resize(16, 16);
    connect(m_clear_button, &QToolButton::clicked, this, &QLineEdit::clear);
    m_clear_button->setVisible(m_clear_shown);

    m_icon_label->setPixmap(QPixmap(m_icon_map.value(0)));
    if (!m_icon_map.value(1).isEmpty())
        m_choose_button->setIcon(QIcon(m_icon_map.value(1)));
    m_reset_button->setIcon(QIcon(m_icon_map.value(2)));
    m_reset_button->setIconSize(QSize(11, 11));
    m_clear_button->setIcon(QIcon(m_icon_map.value(3)));
    m_clear_button->setIconSize(QSize(7, 7));

    layout_children();
}

// The children also belong to this widget as their QObject parent; deleting one takes it off the
// parent's list, so the base destructor does not delete it a second time.
Abstract_selection_widget::~Abstract_selection_widget()
{
    delete m_choose_button;
    m_choose_button = nullptr;
    delete m_icon_label;
    m_icon_label = nullptr;
    delete m_reset_button;
    m_reset_button = nullptr;
    delete m_clear_button;
    m_clear_button = nullptr;
}

QString Abstract_selection_widget::display_text() const
{
    if (m_file_name_mode)
        return QFileInfo(m_path).fileName();
    return QDir::toNativeSeparators(m_path);
}

// Stops typing only: the reset button still works, because setting the text from code ignores the
// read-only state.
void Abstract_selection_widget::set_read_only()
{
    setReadOnly(true);
}

// Receivers get file_selected from setText() first and cleared after it, with the default path
// already in place.
void Abstract_selection_widget::reset_path()
{
    setText(m_default_path);
    emit cleared();
}

void Abstract_selection_widget::setText(const QString &text)
{
    // Must come first, because display_text() reads m_path.
    m_path = QDir::toNativeSeparators(text);
    QLineEdit::setText(display_text());
    // Sent after textChanged has run update_view(), so a check made there is already in m_valid.
    // It is sent even when the text is the same as before, a case in which QLineEdit emits no
    // textChanged and update_view() does not run.
    emit file_selected(m_valid);
    update();
}

// Runs at every change of the text, keystrokes included, so path() follows the typing before any
// check has been made.
void Abstract_selection_widget::update_view()
{
    m_path = text();
    setToolTip(display_text());
    deselect();
}

void Abstract_selection_widget::show_invalid_icon(bool shown)
{
    m_icon_label->setVisible(shown);
    // The left margin equals the icon's width, 16 pixels as built, and returns to 0 when the icon
    // goes.
    setTextMargins(shown ? m_icon_label->width() : 0, 0, 0, 0);
}

// Places the buttons as squares 4 pixels lower than the field, counted from the right edge. At 200
// x 24 the side is 20: reset starts at x 179, choose at x 160, both at y 2, and the icon sits at
// (2, 4).
void Abstract_selection_widget::layout_children()
{
    const int w = width();
    const int h = height();
    const int s = h - 4;
    m_icon_label->move(2, h / 2 - m_icon_label->height() / 2);
    m_reset_button->setGeometry(w - 1 - s, h / 2 - s / 2, s, s);
    m_choose_button->setGeometry(w - 2 * s, h / 2 - s / 2, s, s);
}

void Abstract_selection_widget::mouseMoveEvent(QMouseEvent *event)
{
    // With an empty tip on the icon, showText() hides the tip that is up instead of showing one.
    if (m_icon_label->isVisible() && m_icon_label->geometry().contains(event->pos()))
        QToolTip::showText(event->globalPos(), m_icon_label->toolTip(), m_icon_label);
    QLineEdit::mouseMoveEvent(event);
}

void Abstract_selection_widget::focusOutEvent(QFocusEvent *event)
{
    // Checked before the base handler, which can emit editingFinished, so that its receivers read
    // the new result from is_valid(). An empty path is not checked here.
    if (!m_path.isEmpty())
        verify_path();
    QLineEdit::focusOutEvent(event);
    layout_children();
    updateGeometry();
}

void Abstract_selection_widget::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    layout_children();
}

void Abstract_selection_widget::contextMenuEvent(QContextMenuEvent *event)
{
    // The buttons have no menu; only the text has its edit menu.
    if (m_choose_button->geometry().contains(event->pos())
        || (m_reset_shown && m_reset_button->geometry().contains(event->pos())))
        return;
    QLineEdit::contextMenuEvent(event);
}
