/*
 * Checks Pv::fitCubicBezier by comparing the control points it returns with the input points or
 * with a known cubic the points were sampled from. Curve parameters are passed in some tests and
 * left to the function in others, and the difference between the two is itself tested.
 */
#include "PvTest.h"

#include "PvBezierFit.h"

#include <cmath>

namespace {

QBezier sampleCubic()
{
    // The inner controls lie off the line between the ends, so a wrong fit cannot pass by coming
    // out straight.
    return QBezier::fromPoints(QPointF(0, 0), QPointF(1, 3), QPointF(4, 3), QPointF(5, 0));
}

// The tolerance is absolute, so it also works where a coordinate is 0 and a relative one would
// shrink to nothing.
bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9;
}

} // namespace

class TestBezierFit : public QObject
{
    Q_OBJECT
private slots:
    void fewPointsGiveStraightCubic_data();
    void fewPointsGiveStraightCubic();
    void recoversSampledCubic();
    void givenParametersAreUsed();
    void collinearPointsKeepControlsOnTheLine();
    void singularParametersGiveNonFiniteControls();
};

void TestBezierFit::fewPointsGiveStraightCubic_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::newRow("one point") << QVector<QPointF>{{2, 3}};
    QTest::newRow("two points") << QVector<QPointF>{{0, 0}, {4, 2}};
    QTest::newRow("three points, the middle one ignored")
        << QVector<QPointF>{{0, 0}, {7, 9}, {4, 2}};
}

// Each inner control must coincide with its neighbouring end: {0, 0}, {7, 9}, {4, 2} gives (0, 0)
// twice and (4, 2) twice. A single point is first and last at once, so the four controls coincide.
void TestBezierFit::fewPointsGiveStraightCubic()
{
    QFETCH(QVector<QPointF>, points);
    const QBezier fitted = Pv::fitCubicBezier(points);
    QCOMPARE(fitted.pt1(), points.first());
    QCOMPARE(fitted.pt2(), points.first());
    QCOMPARE(fitted.pt3(), points.last());
    QCOMPARE(fitted.pt4(), points.last());
}

void TestBezierFit::recoversSampledCubic()
{
    const QBezier cubic = sampleCubic();
    // No parameters are passed, so the cubic comes back only if the function itself assumes 0,
    // 1/3, 2/3 and 1 for four points.
    const QVector<QPointF> points{cubic.pointAt(0), cubic.pointAt(1.0 / 3), cubic.pointAt(2.0 / 3),
                                  cubic.pointAt(1)};
    const QBezier fitted = Pv::fitCubicBezier(points);
    QVERIFY(fuzzyEqual(fitted.pt1(), cubic.pt1()));
    QVERIFY(fuzzyEqual(fitted.pt2(), cubic.pt2()));
    QVERIFY(fuzzyEqual(fitted.pt3(), cubic.pt3()));
    QVERIFY(fuzzyEqual(fitted.pt4(), cubic.pt4()));
}

void TestBezierFit::givenParametersAreUsed()
{
    // Uneven samples fit back exactly only when their own parameters are used.
    const QBezier cubic = sampleCubic();
    const QVector<double> parameters{0.0, 0.1, 0.25, 0.7, 1.0};
    QVector<QPointF> points;
    for (double t : parameters)
        points << cubic.pointAt(t);
    const QBezier fitted = Pv::fitCubicBezier(points, &parameters);
    QVERIFY(fuzzyEqual(fitted.pt2(), cubic.pt2()));
    QVERIFY(fuzzyEqual(fitted.pt3(), cubic.pt3()));

    // Spaced by index, the five points would get 0, 0.25, 0.5, 0.75 and 1, so the sample taken at
    // 0.1 counts as 0.25 and the inner control moves.
    const QBezier even = Pv::fitCubicBezier(points);
    QVERIFY(!fuzzyEqual(even.pt2(), cubic.pt2()));
}

void TestBezierFit::collinearPointsKeepControlsOnTheLine()
{
    // The points satisfy y = 2x but are unevenly spaced, so the controls may slide along the line
    // but must not leave it.
    const QVector<QPointF> points{{0, 0}, {1, 2}, {3, 6}, {3.5, 7}, {5, 10}};
    const QBezier fitted = Pv::fitCubicBezier(points);
    for (const QPointF &c : {fitted.pt2(), fitted.pt3()})
        QVERIFY2(qAbs(2 * c.x() - c.y()) < 1e-9, qPrintable(QStringLiteral("%1,%2").arg(c.x()).arg(c.y())));
}

void TestBezierFit::singularParametersGiveNonFiniteControls()
{
    const QVector<QPointF> points{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    // The inner controls are weighted by 3t(1-t)² and 3t²(1-t), which are both 0 at t = 0 and t =
    // 1. The points then say nothing about those controls, and only the ends stay determined.
    const QVector<double> parameters{0.0, 0.0, 1.0, 1.0};
    const QBezier fitted = Pv::fitCubicBezier(points, &parameters);
    QVERIFY(!Pv::hasFiniteControlPoints(fitted));
    QCOMPARE(fitted.pt1(), QPointF(0, 0));
    QCOMPARE(fitted.pt4(), QPointF(3, 0));
    // The same points without the parameters give a finite curve, which shows that the parameters
    // are the cause.
    QVERIFY(Pv::hasFiniteControlPoints(Pv::fitCubicBezier(points)));
}

PV_TEST_MAIN(TestBezierFit)
#include "tst_bezierfit.moc"
