/*
 * Chooses the store when the object is built: one test of the edition for each base argument, so
 * scope, organisation and application change together.
 */
#include "PvSettings.h"

#include "PvFolders.h"

#include <QCoreApplication>

PvSettings::PvSettings()
    : QSettings(Pv::isHostEdition() ? QSettings::SystemScope : QSettings::UserScope,
                Pv::isHostEdition() ? QStringLiteral("Dolvo") : QCoreApplication::organizationName(),
                Pv::isHostEdition() ? QStringLiteral("Plenvo-Trevanta")
                                    : QCoreApplication::applicationName())
{
}
