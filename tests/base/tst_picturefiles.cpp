#include "PvTest.h"

#include "PvPictureFiles.h"

#include <QDirIterator>
#include <QImage>
#include <QPixmap>

class TestPictureFiles : public QObject
{
    Q_OBJECT
private slots:
    void compiledInPicturesReadAsQtReadsThem();
    void otherFilesGoToQt();
    void pixmapsComeFromTheCache();
};

// The direct decoding gives for every compiled-in picture the image Qt's reader gives: the same
// format, pixels and resolution; the JPEG textures pass through Qt's reader.
void TestPictureFiles::compiledInPicturesReadAsQtReadsThem()
{
    int pictures = 0;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".png")) && !path.endsWith(QLatin1String(".jpg")))
            continue;
        ++pictures;
        const QImage expected(path);
        const QImage read = Pv::readPicture(path);
        QVERIFY2(!read.isNull(), qPrintable(path));
        QVERIFY2(read.format() == expected.format(), qPrintable(path));
        QVERIFY2(read == expected, qPrintable(path));
        QVERIFY2(read.dotsPerMeterX() == expected.dotsPerMeterX() && read.dotsPerMeterY() == expected.dotsPerMeterY(),
                 qPrintable(path));
    }
    QVERIFY(pictures > 400);
    QVERIFY(Pv::readPicture(QStringLiteral(":/icons/noSuchPicture.png")).isNull());
}

// A file on disk is Qt's to read, whatever it holds: here a PNG with a text chunk and a palette.
void TestPictureFiles::otherFilesGoToQt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(5, 3, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    image.fill(1);
    image.setText(QStringLiteral("Title"), QStringLiteral("Pumpe"));
    const QString path = dir.filePath(QStringLiteral("palette.png"));
    QVERIFY(image.save(path));
    const QImage read = Pv::readPicture(path);
    QCOMPARE(read, QImage(path));
    QCOMPARE(read.text(QStringLiteral("Title")), QStringLiteral("Pumpe"));
    QCOMPARE(Pv::picturePixmap(path).toImage(), QPixmap(path).toImage());
    QVERIFY(Pv::readPicture(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

void TestPictureFiles::pixmapsComeFromTheCache()
{
    const QString path = QStringLiteral(":/icons/toolRect24.png");
    const QPixmap first = Pv::picturePixmap(path);
    QCOMPARE(first.toImage(), QPixmap(path).toImage());
    QCOMPARE(Pv::picturePixmap(path).cacheKey(), first.cacheKey());
    QVERIFY(Pv::picturePixmap(QStringLiteral(":/icons/noSuchPicture.png")).isNull());
}

PV_TEST_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
