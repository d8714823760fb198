#include "PvCharDialog.h"

#include "CharScrollArea.h"
#include "PvCharWidget.h"
#include "PvIcons.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QVBoxLayout>

PvCharDialog::PvCharDialog(QWidget *parent)
    : PvDialog(parent)
{
    // The frame of the settings dialogs; the size comes from the scroll area, not from fitting.
    setFixedFrame();

    m_scrollArea = new CharScrollArea(this);
    m_charWidget = new PvCharWidget;
    m_scrollArea->setWidget(m_charWidget);
    m_scrollArea->setWidgetResizable(false);

    m_noFontMergingCheck = new QCheckBox(tr("Nur Zeichen aus aktueller Schrift darstellen"), this);
    m_noFontMergingCheck->setObjectName(QStringLiteral("noFontMergingCheck"));
    connect(m_noFontMergingCheck, &QCheckBox::toggled, m_charWidget, &PvCharWidget::setNoFontMerging);

    connect(m_charWidget, &PvCharWidget::insertChar, this, &PvCharDialog::insertChar);
    connect(m_charWidget, &PvCharWidget::accepted, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scrollArea);
    layout->addWidget(m_noFontMergingCheck);
    setSizeGripEnabled(true);
    setWindowIcon(Pv::icon(QStringLiteral("charMap")));
    setWindowTitle(tr("Zeichentabelle"));
}

void PvCharDialog::setCurrentChar(QChar ch)
{
    m_charWidget->setCurrentChar(ch.unicode());
    const int index = m_charWidget->characters().indexOf(ch.unicode());
    if (index >= 0) {
        const int cell = m_charWidget->cellSize();
        // The scroll bars clamp what lies beyond their range.
        m_scrollArea->verticalScrollBar()->setValue(index / PvCharWidget::Columns * cell - m_scrollArea->height() / 2);
        m_scrollArea->horizontalScrollBar()->setValue(index % PvCharWidget::Columns * cell
                                                      - m_scrollArea->width() / 2);
    }
    if (!isVisible())
        show();
}

void PvCharDialog::setVisible(bool visible)
{
    // Marked as placed and sized by the user, the next show keeps where the dialog was instead
    // of centring it over the main window again.
    if (!visible) {
        setAttribute(Qt::WA_Moved);
        setAttribute(Qt::WA_Resized);
    }
    QDialog::setVisible(visible);
}
