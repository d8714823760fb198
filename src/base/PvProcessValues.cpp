/*
 * Gives the process-wide values their state before start-up: standalone, with no host process or
 * item, and the language still to be chosen.
 */
#include "PvProcessValues.h"

QString Pv::language = QStringLiteral("system");
QString Pv::languageOrigin = QStringLiteral("system");
bool Pv::showSplash = true;
int Pv::hostProcessId = 0;
bool Pv::hostLinked = false;
int Pv::hostItem = 0;
bool Pv::askHostSave = true;
bool Pv::hostAutoUpdate = true;
bool Pv::restartPending = false;
bool Pv::autoUpdateCheck = true;
QImage *Pv::hostBackgroundImage = nullptr;
bool Pv::hostBackgroundImageVisible = true;
int Pv::hostBackgroundImageOpacity = 50;
