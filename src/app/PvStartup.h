#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Logger;
class PvApplication;
class PvMainWindow;
class QSettings;
class QTranslator;

// The program's start: main() hands over to run(), which goes through the steps below in order
// and tears down in the reverse order. The steps are separate so that each can be tried alone.
namespace Pv {

// The key that scrambles the log files: the setting "Diagnostics/LogKey", "w5k8r" when it is
// missing. Whoever reads the logs uses the same characters.
QString logKey();

// The log's step of run(): a Logger, scrambling with logKey(), a log file still open closed, and
// the program's message handler installed. The handler stays installed after the Logger has
// gone and then drops what arrives.
std::unique_ptr<Logger> startLogging();

// The whole program: returns the event loop's exit code, or -1 after the catch-all.
int run(int &argc, char **argv);

// Copies the store of the previous major version ("Plenvo 2.2") into the current one once;
// the old store is empty afterwards, so later starts find nothing to copy.
void migrateOldSettings();

// Two lower-case letters of the system locale's language.
QString systemLanguage();
// Takes "Options/Language" (default the system language) as the language and its origin.
void readLanguage(QSettings &settings, const QString &systemLanguage);
// A language other than "de" and "en" gives way to the system language, origin "system"
// (which may be neither, such as "fr").
void fallBackToSystemLanguage(const QString &systemLanguage);

// The options of the command line; arguments[0] is the program. "/LANG=", "/NOSPLASH",
// "/SHOWCMD=HIDE|MINIMIZE|MAXIMIZE" (accepted, no effect) and "/PROCESSID=" are matched without
// regard to case; anything else is a file to open, the last one winning. loadHost stands for
// the loader of the host product's library.
void parseCommandLine(PvApplication &app, const QStringList &arguments,
                      const std::function<bool()> &loadHost);

// The language step of run(): readLanguage, then parseCommandLine (whose "/LANG=" wins), then
// fallBackToSystemLanguage.
void chooseLanguage(PvApplication &app, QSettings &settings, const QStringList &arguments,
                    const std::function<bool()> &loadHost, const QString &systemLanguage);

// Loads "qt_de" for German, else "plen-vo_en", from the translations folder; false when the
// file is missing (the German source texts then show).
bool loadTranslation(QTranslator &translator);

// Runs the event loop; when an event handler has thrown, saves a silent backup, apologises and
// returns -1 without destroying the window; failed tells which way the loop ended.
int runEventLoop(PvMainWindow *window, bool *failed = nullptr);

} // namespace Pv
