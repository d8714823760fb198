#include "PvUserOptions.h"

QString Pv::userName;
QString Pv::userInitials;
QString Pv::userAddress;
QString Pv::userEMail;
QString Pv::userCompany;

bool Pv::useNativeFileDialog = false;

QString Pv::libraryDirOption;
QString Pv::templateDirOption;
QString Pv::demoDirOption;
