#pragma once

#include <QString>

// The user's data of the options dialog ("Options/User/Name", "Options/User/Initials",
// "Options/User/Address", "Options/User/EMail", "Options/User/Company"), held in process-wide
// option variables that the main window fills at start-up and stores at exit. New documents
// copy them into their properties (GUI thread only).
namespace Pv {

extern QString userName;
extern QString userInitials;
extern QString userAddress;
extern QString userEMail;
extern QString userCompany;

} // namespace Pv
