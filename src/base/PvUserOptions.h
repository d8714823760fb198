#pragma once

#include <QColor>
#include <QDateTime>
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

// "View/ShowRuler", "View/ShowStatusBar", "View/LockToolBars", "View/SmallIcons",
// "View/ShowIconText", "View/SmallIconText": how the main window looks; each "View/User..."
// key keeps the user desktop's copy of its option.
extern bool showRulerOption;
extern bool userShowRulerOption;
extern bool showStatusBarOption;
extern bool userShowStatusBarOption;
extern bool lockToolBarsOption;
extern bool userLockToolBarsOption;
extern bool smallIconsOption;
extern bool userSmallIconsOption;
extern bool showIconTextOption;
extern bool userShowIconTextOption;
extern bool smallIconTextOption;
extern bool userSmallIconTextOption;
// "View/FilePreviewVisible": the preview panel of the program's file dialogs.
extern bool filePreviewVisibleOption;

// "Options/General/OpenRecentFile": the last file opens again at a start after a normal end.
extern bool openRecentFileOption;
// "Options/Save/AutoBackup", "Options/Save/AutoBackupInterval" (minutes): the periodic
// recovery copy of a changed drawing.
extern bool autoBackupOption;
extern int autoBackupIntervalOption;
// "Options/Update/AutoCheck" (-1 until first stored, 0 off), "Options/Update/Interval" (days),
// "Options/Update/LastCheck": the automatic look for a new version.
extern int updateAutoCheckOption;
extern int updateIntervalOption;
extern QDateTime updateLastCheckOption;

// "Export/Format", "Export/BmpDpi", "Export/BmpBackground", "Export/BmpBackgroundName",
// "Export/PdfDpi", "Export/DxfWhiteOrBlack": the export dialog's last choices. A stored store
// without one of them gives the empty value (0.0 dpi, an invalid colour), which the dialog
// treats as its own default. The colour's name is empty until the settings are first read,
// which puts the translated name of white there.
extern QString exportFormatOption;
extern double exportBmpDpiOption;
extern QColor exportBmpBackgroundOption;
extern QString exportBmpBackgroundNameOption;
extern double exportPdfDpiOption;
extern bool exportDxfWhiteOrBlackOption;

} // namespace Pv
