#pragma once

#include <QString>

// The program's folders, each computed afresh on every call (only the application folder is
// cached). "Native" results use the platform's separators; the others keep forward slashes.
// GUI thread only.
namespace Pv {

// Resource folders of the icon pictures, of the splash and other images, and of the cursors.
QString iconsPrefix();
QString resourceImagesPrefix();
QString cursorPrefix();

// The folder of the executable, computed on the first call and cached.
QString applicationDir();
QString pluginsDir();
// The application folder + "/translations"; a build run below X/Plenvo-build finds its
// translations in the source tree, X/Plenvo/translations.
QString translationsDir();
// The rule of translationsDir for a given application folder.
QString translationsDirFor(const QString &applicationDir);
// The application folder, read again on every call.
QString installDir();
QString helpDir();
QString fontsDir();

// The folders of the symbol library, of the templates (one per interface language) and of the
// demo drawings, in native separators: the user's folder from the options when one is set and
// defaultOnly is false, else the computed folder below the library base. A folder that does not
// exist is returned all the same.
QString libraryDir(bool defaultOnly);
QString templatesDir(bool defaultOnly);
QString demoDir(bool defaultOnly);
// The user's workspace from the options, or the Documents location; native.
QString workspaceDir(bool defaultOnly);
// The last export folder, or the workspace; native.
QString exportDir();

QString downloadsDir();
QString documentsDir();
// The user's writable data location.
QString dataDir();
// The data location + "/Backup" (recovery copies) and + "/PreviewCache" (page previews of the
// file dialogs). Each is created with its parents and made private to the user (0700) on its
// first call of the process; later calls trust that it still exists. When it cannot be created
// the path is returned all the same and the writer of a file there reports the failure.
QString backupDir();
QString previewCacheDir();
// Creates the folder with its parents, readable by its owner only (0700): it holds copies of
// drawings or logs that are no one else's business. A folder that is there already is narrowed
// to 0700. False when it could not be made or narrowed.
bool makePrivateDir(const QString &dir);

// The base of library, templates and demos when the editor is installed with the host product:
// Libs/PlenvoLibs beside the program's folder, or inside it when that folder sits directly
// below the root; native.
QString hostEditionLibraryBase();
// The rule of hostEditionLibraryBase for a given application folder.
QString hostEditionLibraryBaseFor(const QString &applicationDir);
// True when the program was built as the host product's edition (a build option); the
// standalone edition is the default.
bool isHostEdition();

} // namespace Pv
