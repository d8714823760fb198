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
