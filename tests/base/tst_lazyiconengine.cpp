#include "PvTest.h"

#include "PvLazyIconEngine.h"

#include <QPainter>

namespace {

// A picture of the size, filled with a colour of its own so that a wrong choice shows.
QPixmap filled(int edge)
{
    QPixmap pixmap(edge, edge);
    pixmap.fill(QColor::fromHsv((edge * 37) % 360, 200, 200));
    return pixmap;
}

// Pictures of these edges, counting in made which of them were drawn.
QVector<PvLazyIconEngine::Picture> pictures(const QList<int> &edges, QList<int> *made)
{
    QVector<PvLazyIconEngine::Picture> list;
    for (int edge : edges)
        list.append({QSize(edge, edge), [edge, made] {
                         made->append(edge);
                         return filled(edge);
                     }});
    return list;
}

// A picture whose sides do not divide evenly at icon sizes, striped so that a shift shows.
QPixmap striped(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 11 + y / 13) % 2 ? qRgb(200, 40, 40) : qRgb(30, 90, 220));
    }
    return QPixmap::fromImage(image);
}

} // namespace

class TestLazyIconEngine : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheWholeIcon_data();
    void answersAsTheWholeIcon();
    void makesOnlyWhatIsDrawn();
    void wholeIconMadeOnceForAllCopies();
    void pictureOfAnotherSizeFallsBackToTheWholeIcon();
    void paintsAnUnevenPictureAsThePlainIcon_data();
    void paintsAnUnevenPictureAsThePlainIcon();
};

// Every size, mode and state gets the picture, actual size and painting that an icon holding
// all pictures from the start would give.
void TestLazyIconEngine::answersAsTheWholeIcon_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    for (int edge : {8, 16, 18, 20, 21, 22, 23, 24, 32}) {
        for (int mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (int state : {QIcon::Off, QIcon::On})
                QTest::addRow("%d px, mode %d, state %d", edge, mode, state) << edge << mode << state;
        }
    }
}

void TestLazyIconEngine::answersAsTheWholeIcon()
{
    QFETCH(int, edge);
    QFETCH(int, mode);
    QFETCH(int, state);
    const QList<int> edges{16, 20, 22, 24};
    QIcon whole;
    for (int e : edges)
        whole.addPixmap(filled(e), QIcon::Normal, QIcon::Off);
    QList<int> made;
    const QIcon lazy = PvLazyIconEngine::icon(pictures(edges, &made));
    const QSize size(edge, edge);
    const auto m = QIcon::Mode(mode);
    const auto s = QIcon::State(state);
    QCOMPARE(lazy.availableSizes(m, s), whole.availableSizes(m, s));
    QCOMPARE(lazy.actualSize(size, m, s), whole.actualSize(size, m, s));
    QCOMPARE(lazy.pixmap(size, m, s).toImage(), whole.pixmap(size, m, s).toImage());
    QImage painted(40, 40, QImage::Format_ARGB32_Premultiplied);
    QImage expected = painted;
    for (QImage *image : {&painted, &expected}) {
        image->fill(Qt::transparent);
        QPainter painter(image);
        (image == &painted ? lazy : whole).paint(&painter, QRect(3, 5, edge, edge), Qt::AlignCenter, m, s);
    }
    QCOMPARE(painted, expected);
}

void TestLazyIconEngine::makesOnlyWhatIsDrawn()
{
    QList<int> made;
    const QIcon icon = PvLazyIconEngine::icon(pictures({16, 20, 22, 24}, &made));
    // What buttons and boxes ask of every icon they are given draws nothing.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes().size(), 4);
    QVERIFY(made.isEmpty());
    // A bar at 24 pixels draws the 24-pixel picture only, and only once.
    icon.pixmap(24, 24);
    icon.pixmap(24, 24, QIcon::Disabled);
    QCOMPARE(made, QList<int>{24});
    icon.pixmap(16, 16);
    QCOMPARE(made, (QList<int>{24, 16}));
    QVERIFY(PvLazyIconEngine::icon(QVector<PvLazyIconEngine::Picture>()).isNull());
}

void TestLazyIconEngine::wholeIconMadeOnceForAllCopies()
{
    int calls = 0;
    const QIcon icon = PvLazyIconEngine::icon([&calls] {
        ++calls;
        return QIcon(filled(16));
    });
    const QIcon copy = icon;
    QVERIFY(!copy.isNull());
    QCOMPARE(calls, 0);
    QCOMPARE(copy.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(icon.pixmap(16, 16).toImage(), filled(16).toImage());
    QCOMPARE(calls, 1);
    // A maker that knew it would give nothing says so without being asked.
    QVERIFY(PvLazyIconEngine::icon([] { return QIcon(); }, false).isNull());
}

void TestLazyIconEngine::pictureOfAnotherSizeFallsBackToTheWholeIcon()
{
    // The 24-pixel entry turns out 32 pixels large: the icon becomes what Qt makes of the
    // pictures as they are.
    QVector<PvLazyIconEngine::Picture> list{{QSize(16, 16), [] { return filled(16); }},
                                            {QSize(24, 24), [] { return filled(32); }}};
    const QIcon icon = PvLazyIconEngine::icon(list);
    QCOMPARE(icon.pixmap(24, 24).size(), QSize(24, 24));
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

void TestLazyIconEngine::paintsAnUnevenPictureAsThePlainIcon_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("fromMaker");
    for (bool fromMaker : {false, true}) {
        const char *kind = fromMaker ? "maker" : "pictures";
        for (int edge : {16, 20, 24, 32})
            QTest::addRow("220 x 166 at %d px, %s", edge, kind) << QSize(220, 166) << QRect(3, 5, edge, edge) << fromMaker;
    }
}

void TestLazyIconEngine::paintsAnUnevenPictureAsThePlainIcon()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, rect);
    QFETCH(bool, fromMaker);
    const QPixmap pixmap = striped(picture);
    const QIcon plain(pixmap);
    const QIcon lazy = fromMaker ? PvLazyIconEngine::icon([pixmap] { return QIcon(pixmap); })
                                 : PvLazyIconEngine::icon({{picture, [pixmap] { return pixmap; }}});
    for (int mode : {QIcon::Normal, QIcon::Disabled}) {
        QImage painted(40, 40, QImage::Format_ARGB32_Premultiplied);
        QImage expected = painted;
        for (QImage *image : {&painted, &expected}) {
            image->fill(Qt::transparent);
            QPainter painter(image);
            (image == &painted ? lazy : plain).paint(&painter, rect, Qt::AlignCenter, QIcon::Mode(mode));
        }
        QCOMPARE(painted, expected);
    }
}

PV_TEST_MAIN(TestLazyIconEngine)
#include "tst_lazyiconengine.moc"
