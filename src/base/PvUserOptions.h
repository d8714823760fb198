#pragma once

#include <QString>

// Option variables of the settings store: one process-wide variable per key, filled by the main
// window at start-up and stored at exit; dialogs read and assign them and never touch the store
// (GUI thread only).
namespace Pv {

// "Options/User/Name", "Options/User/Initials", "Options/User/Address", "Options/User/EMail",
// "Options/User/Company": new documents copy them into their properties.
extern QString userName;
extern QString userInitials;
extern QString userAddress;
extern QString userEMail;
extern QString userCompany;

// "Options/General/UseNativeFileDialog": the program's file dialogs hand over to Qt's standard
// static dialogs.
extern bool useNativeFileDialog;
// "Options/General/FocusLostApplyBehaviour": non-zero makes a geometry number field apply its
// value when it loses the focus; -1 (on) until first stored.
extern int focusLostApplyBehaviour;

// "Options/Directories/Library", "Options/Directories/Template", "Options/Directories/Demo":
// the user's folders in place of the computed ones; empty means the computed folder.
extern QString libraryDirOption;
extern QString templateDirOption;
extern QString demoDirOption;
// "Options/Directories/Workspace": the user's working folder; empty means Documents.
extern QString workspaceDirOption;
// "Export/Directory": the folder of the last export; empty means the workspace.
extern QString exportDirOption;

// "Options/General/ClearClipboardCheck": non-zero asks at exit whether to clear what the program
// left on the clipboard; -1 until the user's choice was first stored.
extern int clearClipboardCheck;

} // namespace Pv
