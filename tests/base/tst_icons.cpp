#include "PvTest.h"

#include "PvIcons.h"

#include <QPainter>

class TestIcons : public QObject
{
    Q_OBJECT
private slots:
    void loadersResolveNamesInTheirFolders();
    void iconOfAWholePath();
    void greyIcons();
};

void TestIcons::loadersResolveNamesInTheirFolders()
{
    const QPixmap byName = Pv::cursorPixmap(QStringLiteral("rotate"));
    QCOMPARE(byName.size(), QSize(32, 32));
    // A name that begins with a colon is a whole resource path, for every loader.
    const QString path = QStringLiteral(":/cursor/rotate.png");
    QCOMPARE(Pv::cursorPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::iconPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::imagePixmap(path).toImage(), byName.toImage());
    // Missing pictures are null, and nothing else happens.
    QVERIFY(Pv::cursorPixmap(QStringLiteral("noSuchCursor")).isNull());
    QVERIFY(Pv::iconPixmap(QStringLiteral("rotate")).isNull());
    QVERIFY(Pv::imagePixmap(QStringLiteral("noSuchImage")).isNull());
    QVERIFY(Pv::icon(QString()).isNull());
    QVERIFY(Pv::icon(QStringLiteral("noSuchIcon")).availableSizes().isEmpty());
}

void TestIcons::iconOfAWholePath()
{
    const QIcon icon = Pv::icon(QStringLiteral(":/cursor/zoom.png"));
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void TestIcons::greyIcons()
{
    Pv::greyIconsOption = true;
    const QIcon icon = Pv::icon(QStringLiteral(":/cursor/blackArrow.png"));
    Pv::greyIconsOption = false;
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // The black body of the arrow becomes the darkest grey of the disabled look.
    QCOMPARE(image.pixelColor(3, 8), QColor(140, 140, 140));
}

PV_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
