#include "PvToolBarTabWidget.h"

#include "PvToolBarTabBar.h"
#include "PvToolBarTabWidgetStyle.h"

#include <QPainter>
#include <QStyleFactory>

PvToolBarTabWidget::PvToolBarTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabShape(QTabWidget::Rounded);
    setTabPosition(QTabWidget::North);
    setIconSize(QSize(16, 16));
    setContentsMargins(0, 0, 0, 0);
    auto *bar = new PvToolBarTabBar(this);
    bar->setIconSize(QSize(16, 16));
    setTabBar(bar);
    m_style = new PvToolBarTabWidgetStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    bar->setStyle(m_style);
    setStyle(m_style);
    setDocumentMode(true);
}

PvToolBarTabWidget::~PvToolBarTabWidget()
{
    // Widgets hold their style through a guarded pointer, so the tab bar, destroyed after this,
    // falls back to the application style.
    delete m_style;
    m_style = nullptr;
}

void PvToolBarTabWidget::paintEvent(QPaintEvent *event)
{
    QTabWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Window).darker(150));
    painter.drawLine(0, 0, 0, height());
}
