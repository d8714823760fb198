/*
 * Holds the option variables with the values they have until the settings are read. The -1 values
 * mark choices never stored, yet count as on wherever the test is for non-zero.
 */
#include "PvUserOptions.h"

QString Pv::userName;
QString Pv::userInitials;
QString Pv::userAddress;
QString Pv::userEMail;
QString Pv::userCompany;

bool Pv::useNativeFileDialog = false;
int Pv::focusLostApplyBehaviour = -1;

QString Pv::libraryDirOption;
QString Pv::templateDirOption;
QString Pv::demoDirOption;
QString Pv::workspaceDirOption;
QString Pv::exportDirOption;

int Pv::clearClipboardCheck = -1;

bool Pv::showRulerOption = true;
bool Pv::userShowRulerOption = true;
bool Pv::showStatusBarOption = true;
bool Pv::userShowStatusBarOption = true;
// The only pair here whose two values differ: the option starts locked, the user desktop's copy
// unlocked.
bool Pv::lockToolBarsOption = true;
bool Pv::userLockToolBarsOption = false;
bool Pv::smallIconsOption = false;
bool Pv::userSmallIconsOption = false;
bool Pv::showIconTextOption = false;
bool Pv::userShowIconTextOption = false;
bool Pv::smallIconTextOption = true;
bool Pv::userSmallIconTextOption = true;
bool Pv::filePreviewVisibleOption = true;

bool Pv::openRecentFileOption = true;
bool Pv::autoBackupOption = true;
int Pv::autoBackupIntervalOption = 5;
int Pv::updateAutoCheckOption = -1;
int Pv::updateIntervalOption = 7;
QDateTime Pv::updateLastCheckOption;

QString Pv::exportFormatOption = QStringLiteral("png");
double Pv::exportBmpDpiOption = 101.6;
// Built at run time, unlike the constexpr colours of PvStyle.h, so no static initialiser in
// another source file may read it.
QColor Pv::exportBmpBackgroundOption = QColor(Qt::white);
QString Pv::exportBmpBackgroundNameOption;
double Pv::exportPdfDpiOption = 96.0;
bool Pv::exportDxfWhiteOrBlackOption = false;
