/*
 * Checks that the DXF reader understands files which a different program wrote. A Python script
 * writes one drawing per version into a temporary folder, each with a .kinds list of the entity
 * kinds it holds; files() then lets DxfEngine read a drawing into a PvDxfRecorder and looks for
 * the expected receiver calls. operationsOf() links the two, from a kind's name to the calls it
 * must cause. initTestCase() has to run the script first, because the tests have no other source
 * of files.
 */
#include "PvTest.h"

#include "DxfEngine.h"
#include "PvDxfRecorder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Files of another writer: R12 and R2000 files of every entity kind each version has, written at
// test time by tests/exchange/dxf_samples.py through the ezdxf package, which stays a black box.
namespace {

// Receiver operations that each entity kind must give.
QStringList operationsOf(const QString &kind)
{
    // A kind that is not listed here gives an empty list, and files() then checks no operation for
    // it, so a new kind in the script needs its row here.
    static const QHash<QString, QStringList> table{
        {"LAYER", {"addLayer"}},
        {"LINE", {"addLine"}},
        {"POINT", {"addPoint"}},
        {"CIRCLE", {"addCircle"}},
        {"ARC", {"addArc"}},
        {"TEXT", {"addText"}},
        {"ATTRIB", {"addText"}},
        {"SOLID", {"addSolid"}},
        {"TRACE", {"addTrace"}},
        {"3DFACE", {"add3dFace"}},
        {"POLYLINE", {"addPolyline", "addVertex", "endEntity", "endSequence"}},
        {"INSERT", {"addInsert"}},
        {"BLOCK", {"addBlock", "endBlock"}},
        {"ATTDEF", {"addAttDef"}},
        {"LWPOLYLINE", {"addPolyline", "addVertex", "endEntity"}},
        {"ELLIPSE", {"addEllipse"}},
        {"SPLINE", {"addSpline", "addControlPoint", "addKnot"}},
        {"MTEXT", {"addMText", "addMTextPart"}},
        {"HATCH", {"addHatch", "addHatchLoop", "addHatchEdge"}},
        {"LEADER", {"addLeader", "addLeaderVertex"}},
        {"IMAGE", {"addImage"}},
        {"IMAGEDEF", {"addImageDef"}},
        {"DIMENSION", {"addDimLinear"}},
    };
    return table.value(kind);
}

QString python()
{
    // The Debian package installs for the system's interpreter.
    const QString system = QStringLiteral("/usr/bin/python3");
    // Empty when neither is found, which initTestCase() takes as a reason to skip.
    return QFileInfo::exists(system) ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

class TestDxfSamples : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void files_data();
    void files();

private:
    QTemporaryDir m_dir;
};

void TestDxfSamples::initTestCase()
{
    const QString interpreter = python();
    // execute() gives a negative number when the interpreter cannot start or crashes, and
    // otherwise its exit code, so one comparison covers all these cases. A skip here also skips
    // the tests below.
    if (interpreter.isEmpty() || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        QSKIP("python3-ezdxf is not installed (./build.sh test installs it); the files of another writer are not read");
    QVERIFY(m_dir.isValid());
    QProcess script;
    script.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_samples.py"), m_dir.path()});
    QVERIFY(script.waitForFinished(120000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
}

void TestDxfSamples::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::newRow("R12") << QStringLiteral("r12") << 0;
    QTest::newRow("R2000") << QStringLiteral("r2000") << 3;
}

void TestDxfSamples::files()
{
    QFETCH(QString, name);
    QFETCH(int, version);
    QFile kindsFile(m_dir.filePath(name + ".kinds"));
    QVERIFY(kindsFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList kinds = QString::fromUtf8(kindsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    // Guards against an empty list, with which the loop over the kinds would pass without checking
    // anything.
    QVERIFY(kinds.contains(QStringLiteral("LINE")));

    QFile file(m_dir.filePath(name + ".dxf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    DxfEngine engine;
    PvDxfRecorder recorder;
    QByteArray errors;
    QVERIFY(PvDxfRecorder::readBytes(engine, file.readAll(), recorder, &errors));
    QVERIFY2(!errors.contains("DXF read error"), errors.constData());
    QCOMPARE(engine.version(), version);

    // The first word of a recorded line is the operation: "addLine 1 2 0 3 4 0" gives addLine.
    QSet<QString> operations;
    for (const PvDxfRecorder::Call &call : recorder.calls)
        operations.insert(call.line.section(' ', 0, 0));
    for (const QString &kind : kinds) {
        for (const QString &operation : operationsOf(kind))
            QVERIFY2(operations.contains(operation), qPrintable(kind + ": no " + operation));
    }

    const QStringList lines = recorder.lines();
    QVERIFY(lines.contains("addLine 1 2 0 3 4 0"));
    QVERIFY(lines.contains("addPoint 5 6 0"));
    QVERIFY(lines.contains("addCircle 7 8 0 2.5"));
    QVERIFY(lines.contains("addArc 9 10 0 1.5 30 120"));
    // The layer and the line on it are found by their full recorded text; the attributes are kept
    // beside that text in the call.
    for (const PvDxfRecorder::Call &call : recorder.calls) {
        if (call.line == "addLayer \"Rohre\" 0")
            QCOMPARE(call.attributes.color(), 3);
        if (call.line == "addLine 1 2 0 3 4 0")
            QCOMPARE(call.attributes.layer(), std::string("Rohre"));
    }
    // The kinds list decides which of the checks from here on apply, since a version need not have
    // every kind.
    if (kinds.contains("TEXT")) {
        const QStringList texts = lines.filter(QStringLiteral("\"Pumpe P1\""));
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith("addText 11 12 0 "), qPrintable(texts[0]));
        QVERIFY2(texts[0].endsWith(" 1.57079632679 0"), qPrintable(texts[0])); // 90 degrees
    }
    if (kinds.contains("LWPOLYLINE"))
        QVERIFY(lines.contains("addVertex 10 0 0 0.5 0 0 0 0 0"));
    if (kinds.contains("SPLINE")) // four control points of degree 3 have eight knots
        QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("^addSpline 3 8 4 "))).isEmpty());
}

PV_TEST_MAIN(TestDxfSamples)
#include "tst_dxfsamples.moc"
