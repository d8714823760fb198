#pragma once

#include <QComboBox>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVector>

class QPaintEvent;

// The base of every property combo box: a fixed height of 26 pixels, a width taken from a sample
// text and the icon width, its own small down arrow, the shared button style and popup rows
// painted by PvComboBoxDelegate. Items carry their value in Qt::UserRole as an integer code or a
// real number. Declares no meta-object of its own, so subclasses keep their own class names.
class PvComboBox : public QComboBox
{
public:
    // A negative icon width asks for square icons of the given height and leaves the popup
    // width free.
    PvComboBox(QWidget *parent, QSize iconSize, QString sampleText, bool iconOnly, bool styleArrow);

    virtual bool isItemBold(int index) const;
    virtual bool isItemItalic(int index) const;
    // What the closed box shows while no item is current.
    virtual QString noSelectionText() const;
    virtual QPixmap noSelectionPixmap() const;

    // Appends rows of a text and a value (none when invalid) in one insertion: the model, the
    // box and its popup list react once rather than once a row, which counts for the long
    // palette lists.
    void appendItems(const QVector<QPair<QString, QVariant>> &rows);

    // The lookups between item values and rows; an item without data counts as described.
    int setCurrentData(int value);
    int setCurrentNearestData(int value);
    int dataAt(int index) const;
    int dataAtOrOne(int index) const;
    int dataAtOr(int index, int fallback) const;
    QString currentItemText() const;
    double currentRealData() const;
    void setCurrentRealData(double value);

    // Fixes the width of the popup list to fit the sample text and the icon; only for a list view.
    static void fitPopupWidth(QComboBox *combo, bool scrollBarAllowance, int iconWidth, QString sampleText,
                              bool setMinimum);

    QString sampleText() const { return m_sampleText; }
    bool isIconOnly() const { return m_iconOnly; }
    bool hasStyleArrow() const { return m_styleArrow; }
    // Whether the box draws its own small arrow rather than the style's.
    bool paintsOwnArrow() const { return !isEditable() && !m_styleArrow; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_sampleText;
    bool m_iconOnly;
    bool m_styleArrow;
};
