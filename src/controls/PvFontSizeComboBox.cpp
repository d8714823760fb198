#include "PvFontSizeComboBox.h"

#include "PvComboBoxDelegate.h"
#include "PvFont.h"

#include <QFontDatabase>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

float pixelsOfPoints(int pointSize)
{
    return float(pointSize * 96.0 / 72.0);
}

bool isConfirmKey(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PvFontSizeComboBox::PvFontSizeComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(0, 0), QStringLiteral("000"), false, true)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    setItemDelegate(new PvComboBoxDelegate(this, 0, QStringLiteral("000")));
    setValidator(new QIntValidator(1, 999, this));
    fillSizes(1000);
    setSize(10);
    installEventFilter(this);
    m_keyboardInput = false;
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedSize(int)));
}

void PvFontSizeComboBox::fillSizes(double maximum)
{
    clear();
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes) {
        if (maximum + 0.01 > size)
            addItem(QString::number(size), size);
    }
}

void PvFontSizeComboBox::setSize(int pointSize)
{
    if (setCurrentData(pointSize) >= 0)
        return;
    if (QLineEdit *edit = lineEdit())
        edit->setText(pointSize >= 1 && pointSize <= 998 ? QString::number(pointSize) : QString());
}

float PvFontSizeComboBox::pixelSizeAt(int index) const
{
    return pixelsOfPoints(dataAt(index));
}

int PvFontSizeComboBox::editedPointSize() const
{
    if (!lineEdit())
        return 0;
    bool ok = false;
    const int size = lineEdit()->text().toInt(&ok, 10);
    return ok ? size : 0;
}

float PvFontSizeComboBox::editedPixelSize() const
{
    return pixelsOfPoints(editedPointSize());
}

bool PvFontSizeComboBox::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_keyboardInput = false;
    } else if (event->type() == QEvent::KeyPress && object == this && isConfirmKey(event)) {
        // Qt's own handling of the press already activates a listed size; the release below
        // applies every typed size, so it must be the only one that reports it. The press
        // still reaches the box (and, when the box ignores it, a dialog's default button).
        const QSignalBlocker blocker(this);
        PvComboBox::event(event);
        return true;
    } else if (event->type() == QEvent::KeyRelease) {
        if (isConfirmKey(event)) {
            m_keyboardInput = true;
            blockSignals(true);
            const QString text = lineEdit() ? lineEdit()->text() : QString();
            setCurrentData(editedPointSize());
            if (lineEdit())
                lineEdit()->setText(text);
            blockSignals(false);
            // An empty or zero entry would become the size of new texts; the validator's range
            // is all the box ever sends.
            if (editedPointSize() < 1 || editedPointSize() > PvFont::maxPointSize)
                return true;
            emit activatedPointSize(editedPointSize());
            emit activatedPixelSize(editedPixelSize());
            return true;
        }
    }
    return PvComboBox::eventFilter(object, event);
}

void PvFontSizeComboBox::emitActivatedSize(int index)
{
    const int size = dataAt(index);
    if (size < 1 || size > PvFont::maxPointSize)
        return;
    emit activatedPointSize(size);
    emit activatedPixelSize(pixelsOfPoints(size));
}
