#pragma once

#include <QAbstractItemDelegate>
#include <QPixmap>
#include <QString>

class PvComboBox;

// Paints the popup rows of a property combo box: a light rounded highlight, a check mark for the
// current item in a narrow left column, an icon column and the text; a row with neither text nor
// icon is a separator. An empty sample text means the rows show no text.
class PvComboBoxDelegate : public QAbstractItemDelegate
{
public:
    // A negative icon width leaves the popup width free.
    PvComboBoxDelegate(PvComboBox *combo, int iconWidth, QString sampleText);

    virtual QPixmap itemPixmap(int index) const;
    // The pen is already set by the caller.
    virtual void drawSeparator(QPainter *painter, const QRect &rowRect, int index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    PvComboBox *comboBox() const { return m_combo; }
    QString sampleText() const { return m_sampleText; }

private:
    PvComboBox *m_combo;
    QString m_sampleText;
};
