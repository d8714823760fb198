/*
 * Runs lupdate over the sources and forms, checks that the English catalogue translates each text
 * found, and then checks which catalogue a language setting loads. The first test loads the
 * catalogue directly, while the second goes through Pv::language and Pv::loadTranslation(). The
 * language is global to the process, so it is put back after each test function and data row.
 */
#include "PvTest.h"

#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvStartup.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Text
{
    QString context;
    QString source;
    QString comment;
};

// The tr() texts of the sources and forms as lupdate finds them now, so that a text added anywhere is
// checked without this test knowing of it.
QList<Text> textsOfTheSources(QString *error)
{
    // The folder and the catalogue written into it are removed when the function returns; the file
    // object is declared later and so is closed first.
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("plen-vo_en.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(PV_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(PV_SOURCE_DIR), QStringLiteral(PV_FORMS_DIR), QStringLiteral("-ts"), ts});
    // The limit is in milliseconds, so two minutes. A lupdate that cannot be started also makes
    // the wait return false, and the exit code counts only once the process has finished.
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return {};
    }
    QFile file(ts);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("lupdate wrote no catalogue");
        return {};
    }
    QList<Text> texts;
    QString context;
    QXmlStreamReader xml(&file);
    // A parse error ends this loop too, since atEnd() is then true. The context is kept across
    // turns because its name stands before the messages that belong to it.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Text text{context, QString(), QString()};
            // Each child must be read to its end tag, by readElementText() or
            // skipCurrentElement(); otherwise the next call would step into the child instead of
            // on to its sibling.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source"))
                    text.source = xml.readElementText();
                else if (xml.name() == QLatin1String("comment"))
                    text.comment = xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
            texts << text;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyTextHasEnglish();
    void languageChoosesTheCatalogue_data();
    void languageChoosesTheCatalogue();
};

void TestTranslation::cleanup()
{
    Pv::language = QStringLiteral("system");
}

void TestTranslation::everyTextHasEnglish()
{
    QString error;
    const QList<Text> texts = textsOfTheSources(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!texts.isEmpty());

    QTranslator english;
    QVERIFY(english.load(QStringLiteral("plen-vo_en"), Pv::translationsDir()));
    // Gaps are collected instead of failing at the first one, so a single run names them all.
    QStringList missing;
    for (const Text &text : texts) {
        if (english.translate(qPrintable(text.context), qPrintable(text.source),
                              text.comment.isEmpty() ? nullptr : qPrintable(text.comment))
                .isEmpty()) {
            missing << QStringLiteral("  %1: \"%2\"").arg(text.context, text.source);
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1 text(s) without English in %2 (cmake --build <build> --target "
                                       "lupdate, then fill in each unfinished translation):\n%3")
                            .arg(missing.size()).arg(QStringLiteral(PV_TS_EN), missing.join('\n'))));
}

void TestTranslation::languageChoosesTheCatalogue_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // An empty value expects that the catalogue has no entry, in which case tr() shows the German
    // source text unchanged.
    QTest::addColumn<QString>("shown");

    const QString apology = QStringLiteral(
        "<p><b>Entschuldigung, das hätte nicht passieren dürfen!</b></p></br></br>"
        "<p>%1 hat ein Problem festgestellt und muss beendet werden.</p>");
    QTest::newRow("English: the program's texts")
        << "en" << "PvApplication" << apology
        << "<p><b>Sorry, that should not have happened!</b></p></br></br>"
           "<p>%1 has detected a problem and must be closed.</p>";
    QTest::newRow("French: English as well") << "fr" << "PvLayer" << "Ebene einfügen" << "Insert layer";
    QTest::newRow("German: Qt's own texts") << "de" << "QPlatformTheme" << "Cancel" << "Abbrechen";
    QTest::newRow("German: the program's texts stay") << "de" << "PvApplication" << apology << "";
}

void TestTranslation::languageChoosesTheCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    Pv::language = language;
    QTranslator translator;
    QVERIFY(Pv::loadTranslation(translator));
    // The catalogue finds a text by its UTF-8 bytes, which matters for the umlauts in these
    // sources.
    QTEST(translator.translate(qPrintable(context), source.toUtf8().constData()), "shown");
}

PV_TEST_MAIN(TestTranslation)
#include "tst_translation.moc"
