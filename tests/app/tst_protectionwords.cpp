#include "PvTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Every text a user can read in a file of the program: the sources and translations of the
// catalogue, the strings of a form.
QStringList readableTexts(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    const bool catalogue = path.endsWith(QLatin1String(".ts"));
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (catalogue ? name == QLatin1String("source") || name == QLatin1String("translation")
                      : name == QLatin1String("string"))
            texts << xml.readElementText();
    }
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

} // namespace

// The protected file form only compresses the drawing and scrambles a few bytes; the window
// called it encrypted.
class TestProtectionWords : public QObject
{
    Q_OBJECT
private slots:
    void noTextPromisesEncryption_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plen-vo_en.ts") << QStringLiteral(PV_SOURCE_DIR "/../translations/plen-vo_en.ts");
        const QDir forms(QStringLiteral(PV_SOURCE_DIR "/../forms"));
        const QStringList names = forms.entryList({QStringLiteral("*.ui")}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << forms.filePath(name);
    }
    void noTextPromisesEncryption()
    {
        QFETCH(QString, path);
        QString error;
        const QStringList texts = readableTexts(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!texts.isEmpty());
        // A word of encryption stands only where it is denied.
        const QRegularExpression word(QStringLiteral("(\\w*)(verschlüssel|entschlüssel|encrypt|decrypt)"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpression denied(QStringLiteral("(nicht|not)\\s+$"), QRegularExpression::CaseInsensitiveOption);
        QStringList promising;
        for (const QString &text : texts) {
            auto found = word.globalMatch(text);
            while (found.hasNext()) {
                const QRegularExpressionMatch match = found.next();
                if (!text.left(match.capturedStart()).contains(denied) || !match.captured(1).isEmpty())
                    promising << text;
            }
        }
        QVERIFY2(promising.isEmpty(), qPrintable(promising.join(QStringLiteral("\n"))));
    }
};

PV_TEST_MAIN(TestProtectionWords)
#include "tst_protectionwords.moc"
