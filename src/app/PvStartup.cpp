/*
 * Starts the program: settles settings and language, opens the main window, runs the event loop
 * and deals with its failure. The steps pass results on through shared Pv variables:
 * chooseLanguage leaves the language that loadTranslation reads, and parseCommandLine leaves the
 * host link and splash values. Their order in run() therefore matters. A failure in the loop comes
 * back through a flag, which decides whether the window is destroyed.
 */
#include "PvStartup.h"

#include "KvMessageBox.h"
#include "Logger.h"
#include "PvApplication.h"
#include "PvFolders.h"
#include "PvHostLibrary.h"
#include "PvInstallMutex.h"
#include "PvPaintState.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvMainWindow.h"

#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <csignal>

namespace Pv {

int run(int &argc, char **argv)
{
#ifdef SIGXFSZ
    // A limit on file sizes would end the program in the middle of a write, taking the unsaved
    // drawing with it; ignored, the write fails with EFBIG and its caller reports it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Declared before the application object, so it is destroyed after it and lives until run()
    // returns.
    const PvInstallMutex installMutex;
    PvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.3"));
    PvApplication::setCopyrightYear(QStringLiteral("2022"));
    QApplication::setOrganizationName(QStringLiteral("Dolvo Kesk"));
    QApplication::setOrganizationDomain(QStringLiteral("dolvo-kesk.de"));

    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);

    QCoreApplication::addLibraryPath(pluginsDir());

    std::unique_ptr<Logger> logger = startLogging();

    // Has to come before the language is read from the settings, so that values copied from the
    // old store can count in this very start.
    migrateOldSettings();

    PvSettings settings;
    chooseLanguage(app, settings, QCoreApplication::arguments(), loadHostLibrary, systemLanguage());

    // Loaded and installed before the window is built, so that texts translated in its constructor
    // find it; as a local of run() it also outlives the window.
    QTranslator translator;
    loadTranslation(translator);
    QCoreApplication::installTranslator(&translator);

    // The program is a static library, so its resources are registered here and not when it is
    // loaded; the window's constructor already takes its icons from them.
    registerResources();
    auto *window = new PvMainWindow;
    window->show();
    window->activateWindow();

    bool failed = false;
    const int exitCode = runEventLoop(window, &failed);
    // After a failure the window is left alone: its teardown may meet the broken state.
    if (!failed)
        delete window;
    // The handler stays installed and drops what arrives from here on.
    logger.reset();
    return exitCode;
}

QString logKey()
{
    return PvSettings().value(QStringLiteral("Diagnostics/LogKey"), QStringLiteral("w5k8r")).toString();
}

std::unique_ptr<Logger> startLogging()
{
    auto logger = std::make_unique<Logger>();
    enable_log_encryption();
    set_log_crypt_key(logKey());
    close_log_file();
    qInstallMessageHandler(message_handler);
    return logger;
}

void migrateOldSettings()
{
    QSettings old(QSettings::UserScope, QStringLiteral("Dolvo Kesk"), QStringLiteral("Plenvo 2.2"));
    // The Version entry marks the old store as worth copying; old.clear() removes it too, which is
    // why the copy happens once.
    if (old.value(QStringLiteral("Version")).toString().isEmpty())
        return;
    // Always the user's store of this program, also in the host product's edition.
    QSettings current(QSettings::UserScope, QCoreApplication::organizationName(),
                      QCoreApplication::applicationName().remove(QStringLiteral(" (beta)")));
    // Old values replace current ones of the same key. The target name drops a beta suffix:
    // "Plenvo (beta)" would write to "Plenvo".
    const QStringList keys = old.allKeys();
    for (const QString &key : keys)
        current.setValue(key, old.value(key));
    old.clear();
    old.sync();
    current.sync();
}

QString systemLanguage()
{
    // "de_DE" gives "de"; the "C" locale gives the single letter "c".
    return QLocale::system().name().left(2).toLower();
}

void readLanguage(QSettings &settings, const QString &systemLanguage)
{
    language = settings.value(QStringLiteral("Options/Language"), systemLanguage).toString().toLower();
    languageOrigin = language;
}

void fallBackToSystemLanguage(const QString &systemLanguage)
{
    if (language == QLatin1String("de") || language == QLatin1String("en"))
        return;
    language = systemLanguage;
    languageOrigin = QStringLiteral("system");
}

void chooseLanguage(PvApplication &app, QSettings &settings, const QStringList &arguments,
                    const std::function<bool()> &loadHost, const QString &systemLanguage)
{
    // With "en" stored, "/LANG=fr" given and a German system, the language goes from "en" to "fr"
    // and ends as "de", while its origin goes from "en" to "cmdline" to "system".
    readLanguage(settings, systemLanguage);
    parseCommandLine(app, arguments, loadHost);
    fallBackToSystemLanguage(systemLanguage);
}

void parseCommandLine(PvApplication &app, const QStringList &arguments,
                      const std::function<bool()> &loadHost)
{
    const QString langOption = QStringLiteral("/LANG=");
    const QString processOption = QStringLiteral("/PROCESSID=");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Upper case serves the comparison only; language, process id and file name are taken from
        // the original argument, so a path keeps its spelling.
        const QString upper = argument.toUpper();
        if (upper.startsWith(langOption)) {
            language = argument.mid(langOption.size()).toLower();
            languageOrigin = QStringLiteral("cmdline");
        } else if (upper == QLatin1String("/NOSPLASH")) {
            showSplash = false;
        } else if (upper == QLatin1String("/SHOWCMD=HIDE") || upper == QLatin1String("/SHOWCMD=MINIMIZE")
                   || upper == QLatin1String("/SHOWCMD=MAXIMIZE")) {
            // Accepted for the host product's sake; the window shows as it would.
        } else if (upper.startsWith(processOption)) {
            showSplash = false;
            hostPenScale = 1.25;
            // An empty loadHost counts as a failed load. Splash and pen scale stay changed either
            // way, but process id and link are set only on success; text that is no number gives
            // the id 0.
            if (loadHost && loadHost()) {
                hostProcessId = argument.mid(processOption.size()).toInt();
                hostLinked = true;
            } else {
                KvMessageBox::information(nullptr, QCoreApplication::applicationName(),
                                          QStringLiteral("Error in 'QmrClSv.dll'!"));
            }
        } else {
            showSplash = false;
            app.setFileToOpen(argument);
        }
    }
}

bool loadTranslation(QTranslator &translator)
{
    // Any language but "de" takes the English file, so an "fr" left by fallBackToSystemLanguage
    // shows English. QTranslator tries the .qm ending itself.
    const QString file = language == QLatin1String("de") ? QStringLiteral("qt_de")
                                                         : QStringLiteral("plen-vo_en");
    return translator.load(file, translationsDir());
}

int runEventLoop(PvMainWindow *window, bool *failed)
{
    PvApplication *app = PvApplication::instance();
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, &PvApplication::processBeforeQuit,
                     Qt::UniqueConnection);
    int exitCode = -1;
    bool thrown = false;
    try {
        exitCode = QApplication::exec();
    } catch (...) {
        thrown = true;
    }
    // Two kinds of failure count: an exception that left exec() and one the application object has
    // recorded. The flag is set before the first return, so the caller gets it on both paths.
    if (failed)
        *failed = thrown || app->exceptionCaught();
    if (!thrown && !app->exceptionCaught())
        return exitCode;

    const QString name = QCoreApplication::applicationName();
    QString text = PvApplication::tr(
        "<p><b>Entschuldigung, das hätte nicht passieren dürfen!</b></p></br></br>"
        "<p>%1 hat ein Problem festgestellt und muss beendet werden.</p>").arg(name);
    // Saving comes before the text is finished, because recovery is promised only when a copy
    // exists afterwards.
    window->saveBackup(false);
    if (window->hasRecoveryCopy())
        text += PvApplication::tr("</p>Das aktuelle Dokument wird beim nächsten Start von %1 "
                                  "wiederhergestellt.</p>").arg(name);
    // A handler that threw may have left the wait cursor on, which would then show over the
    // message box.
    PvApplication::dropWaitCursor();
    KvMessageBox::critical(nullptr, name, text);
    return -1;
}

} // namespace Pv
