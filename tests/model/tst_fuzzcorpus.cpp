#include "PvTest.h"

#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvPage.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// Replays the corpora the fuzz targets grew (tests/data/fuzz/<target>): every file opens or
// fails with a text at once, and every one that opens is laid out, painted, saved and opened
// again. A save that reports success must leave a file that opens.
class TestFuzzCorpus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void corpusOpensAtOnce_data();
    void corpusOpensAtOnce();

private:
    QTemporaryDir m_dir;
};

namespace {

void paintFirstPage(PvDocument &document)
{
    PvPage *page = document.pageAt(0);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 64, 64), page->sceneRect());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestFuzzCorpus::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestFuzzCorpus::corpusOpensAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    int files = 0;
    // The native corpora are read as native files, the first-generation one as ".qmr".
    const QList<QPair<QString, QString>> corpora{{QStringLiteral("document"), QStringLiteral("plv")},
                                                 {QStringLiteral("xmlreader"), QStringLiteral("plv")},
                                                 {QStringLiteral("qmrreader"), QStringLiteral("qmr")}};
    for (const auto &corpus : corpora) {
        const QDir dir(QStringLiteral(PV_TEST_DATA_DIR "/fuzz/") + corpus.first);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(corpus.first + QLatin1Char('/') + name)) << dir.filePath(name) << corpus.second;
            ++files;
        }
    }
    QVERIFY2(files > 0, "no corpus under " PV_TEST_DATA_DIR "/fuzz");
}

void TestFuzzCorpus::corpusOpensAtOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    const QString input = m_dir.filePath(QStringLiteral("input.") + suffix);
    QFile::remove(input);
    QVERIFY(QFile::copy(path, input));
    QVERIFY(QFile::setPermissions(input, QFile::ReadOwner | QFile::WriteOwner));

    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    const bool opened = document.openFile(input, false);
    if (!opened) {
        QVERIFY(!document.errorString().isEmpty());
        QCOMPARE(document.count(), 1);
    } else {
        paintFirstPage(document);
    }
    // The same bytes handed over in memory, as the host link does.
    QByteArray bytes = fileBytes(input);
    if (suffix == QLatin1String("qmr") && !bytes.startsWith("SVGF"))
        bytes.prepend("SVGF");
    QBuffer buffer(&bytes);
    PvDocument handedOver;
    if (handedOver.loadFromBuffer(&buffer))
        paintFirstPage(handedOver);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (!opened)
        return;

    const QString saved = m_dir.filePath(QStringLiteral("saved.plv"));
    QFile::remove(saved);
    QVERIFY2(document.saveAs(saved), qPrintable(document.errorDetails()));
    document.releaseFile();
    PvDocument reopened;
    QVERIFY2(reopened.openFile(saved, false), qPrintable(reopened.errorString()));
    QCOMPARE(reopened.count(), document.count());
    for (int i = 0; i < document.count(); ++i)
        QCOMPARE(reopened.pageAt(i)->itemCount(), document.pageAt(i)->itemCount());
    paintFirstPage(reopened);
}

PV_TEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
