/*
 * Fills the texts and the picture of the About box, taking the program's name and version from
 * QCoreApplication, so both have to be set there before init() runs.
 */
#include "Pv_about_config.h"

#include "PvApplication.h"

#include <QCoreApplication>
#include <QSysInfo>

void Pv_about_config::init()
{
    const QString name = QCoreApplication::applicationName();
    // The three-argument arg() replaces all places in one pass, so a percent sign with a digit
    // inside the name is not taken for a place. WordSize is that of the build: a 32-bit program
    // shows 32 on a 64-bit system too.
    m_applicationText = QStringLiteral("<h1>%1<i> %2 (%3-bit)</i></h1>")
                            .arg(name, QCoreApplication::applicationVersion(),
                                 QString::number(QSysInfo::WordSize));
    m_copyrightText = tr("<p>Copyright © %1 Dolvo Kesk. Alle Rechte vorbehalten.</p>")
                          .arg(PvApplication::copyrightYear());
    // One argument fills both occurrences of %1. qVersion() names the Qt library loaded at run
    // time, which can differ from the one compiled against.
    m_disclaimerText =
        tr("<p>%1 ist ein Programm zum Zeichnen von Rohrleitungs- und Instrumentenfließschemata "
           "(R&amp;I-Fließschemata) nach EN ISO 10628.</p>"
           "<p>%1 wird für folgende Betriebssysteme angeboten:<br />Linux</p>"
           "<p>Weitere Informationen finden Sie unter "
           "<a href=\"https://www.dolvo-kesk.de\">www.dolvo-kesk.de</a>.</p>"
           "<p>Dieses Programm benutzt Qt Version %2. Qt ist ein Produkt von The Qt Company, "
           "siehe <a href=\"https://www.qt.io\">www.qt.io</a>.</p>"
           "<p><small>Die Software und ihre Dokumentation werden so bereitgestellt, wie sie sind, "
           "ohne jede Gewähr für Funktion, Richtigkeit oder Fehlerfreiheit. Der Autor haftet nicht "
           "für direkte oder indirekte Schäden, weder an anderer Software noch an Hardware, noch "
           "durch Nutzungsausfall oder Fehlfunktion. Für die Folgen der Nutzung haftet allein der "
           "Anwender. Trotz größter Sorgfalt lassen sich Fehler nie ganz ausschließen; für die "
           "Sicherheit der Daten des Anwenders kann daher keine Garantie übernommen werden."
           "</small></p>")
            .arg(name, QString::fromLatin1(qVersion()));
    m_pixmap = QPixmap(QStringLiteral(":/images/about.png"));
}
