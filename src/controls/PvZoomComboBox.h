#pragma once

#include "PvComboBox.h"

#include <QMetaType>

namespace Pv {

// What a zoom entry asks for; -1 only in the cleared status tip.
enum ZoomState {
    ZoomStatusCleared = -1,
    ZoomPercent = 0,
    ZoomPageWidth = 3,
    ZoomSelected = 5,
    ZoomAllItems = 6
};

} // namespace Pv

Q_DECLARE_METATYPE(Pv::ZoomState)

// The editable zoom field of the zoom tool bar: three fit modes and fixed percentages, and any
// typed percentage. Linked to the host product, 100 % is 81.28 dpi and the page-width and 10 %
// entries are left out.
class PvZoomComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvZoomComboBox(QWidget *parent);

    Pv::ZoomState zoomState() const;
    // The zoom the line edit's text asks for, bounded to the views' range.
    double enteredDpi() const;
    // Shows a zoom as a percentage with no entry current; emits nothing.
    void setZoom(double dpi);

    // Clears the status tip as the list closes.
    void hidePopup() override;
    bool eventFilter(QObject *object, QEvent *event) override;

    // After changed(): whether the user had clicked into the text, so the focus stays here.
    bool lineEditClicked() const { return m_lineEditClicked; }

signals:
    void changed();
    void highlightedStatusTip(Pv::ZoomState zoomState, QString zoomFactor);

private slots:
    void emitStatusTip(int index);

private:
    bool m_lineEditClicked = false;
};
