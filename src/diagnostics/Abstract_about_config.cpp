/*
 * Sets conspicuous placeholders, three texts and a red picture, which stay unless a subclass
 * replaces them.
 */
#include "Abstract_about_config.h"

Abstract_about_config::Abstract_about_config()
    : m_applicationText(QStringLiteral("To implement"))
    , m_copyrightText(QStringLiteral("To implement"))
    , m_disclaimerText(QStringLiteral("To implement"))
    , m_pixmap(220, 550)
{
    m_pixmap.fill(Qt::red);
}
