/*
 * Builds the default file name and folder at construction, so an application name set later does
 * not reach the file name.
 */
#include "Abstract_logger_config.h"

#include <QCoreApplication>
#include <QStandardPaths>

Abstract_logger_config::Abstract_logger_config()
    : m_suffix(QStringLiteral(".log"))
{
    m_fileName = QLatin1Char('/') + QCoreApplication::applicationName() + m_suffix;
    m_logDir = QStandardPaths::writableLocation(QStandardPaths::DataLocation) + QStringLiteral("/logs");
}
