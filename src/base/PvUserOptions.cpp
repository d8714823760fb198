#include "PvUserOptions.h"

QString Pv::userName;
QString Pv::userInitials;
QString Pv::userAddress;
QString Pv::userEMail;
QString Pv::userCompany;
