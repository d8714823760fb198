/*
 * Feeds small DXF texts, generated byte streams and open descriptors to DxfEngine and compares the
 * calls that a PvDxfRecorder took down, one text line per call, with an expected list. Most tests
 * are pairs: the slot ending in _data adds rows, and its partner runs once per row, usually
 * through read(), which joins engine, recorder and caught error text. The expected lines therefore
 * fix order, defaults and number format together. Tests that look at attributes, raw groups or
 * limits build engine and recorder themselves. The reader's line counter outlives an engine, so
 * its test compares two runs instead of absolute numbers.
 */
#include "PvTest.h"

#include "DxfCreationAdapter.h"
#include "DxfEngine.h"
#include "PvDxfRecorder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A DXF text from its lines joined by "|", each line ended by a line feed.
QByteArray dxf(const char *lines)
{
    // Since every bar becomes a line feed, a value written this way cannot contain a bar, and two
    // bars in a row give an empty line.
    QByteArray text(lines);
    text.replace('|', '\n');
    return text + '\n';
}

// Runs one text through the reader and returns the recorded calls in order. Pass an engine to ask
// it for its state afterwards, as version() and libraryVersion() do; otherwise one that lives only
// for this call is used, so rows do not share an engine.
QStringList read(const QByteArray &bytes, QByteArray *errors = nullptr, DxfEngine *engine = nullptr)
{
    DxfEngine own;
    PvDxfRecorder recorder;
    // QVERIFY leaves its function without a value and so cannot stand in a helper that returns a
    // list; qFatal ends the whole program instead.
    if (!PvDxfRecorder::readBytes(engine ? *engine : own, bytes, recorder, errors))
        qFatal("the reader could not open its stream");
    return recorder.lines();
}

// Counts the messages by the text they have in common, so that the changing line number after it
// does not matter.
int errorCount(const QByteArray &errors)
{
    return errors.count("DXF read error: Line: ");
}

// Recorded numbers have twelve significant digits, and angles are compared as text, so these
// constants must have exactly that many.
const QString pi = QStringLiteral("3.14159265359");
const QString halfPi = QStringLiteral("1.57079632679");

// Gives count equal lines for one kind of edge. The fields are edge type, whether the edge was
// defined, start and end point, then for arcs centre, radius, both angles and direction.
QStringList edge(const char *fields, int count = 1)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QStringLiteral("addHatchEdge ") + QLatin1String(fields);
    return result;
}

// Switches the numbers to a German locale: the system's when it has one, else one made once with
// localedef in a folder of the test's own. The one-byte character map is made in under a second
// (UTF-8 takes half a minute) and has the same German numbers.
class GermanNumbers
{
public:
    GermanNumbers()
    {
        // Being static, the name is worked out once per process, and an empty result is kept too,
        // so a failed localedef run is not repeated for every row. The object is active only if
        // setlocale then accepts the name.
        static const QByteArray name = makeLocale();
        m_active = !name.isEmpty() && std::setlocale(LC_NUMERIC, name.constData()) != nullptr;
    }
    // Runs at the end of the scope, also when a failed check returns early, so that later tests do
    // not parse numbers with a decimal comma. It sets "C", not whatever was in force before.
    ~GermanNumbers() { std::setlocale(LC_NUMERIC, "C"); }
    bool active() const { return m_active; }

private:
    static QByteArray makeLocale()
    {
        for (const char *name : {"de_DE.UTF-8", "de_DE"}) {
            // Asking whether a locale exists already switches to it, hence the step back to "C"
            // before the name is returned; the constructor does the real switch.
            if (std::setlocale(LC_NUMERIC, name)) {
                std::setlocale(LC_NUMERIC, "C");
                return name;
            }
        }
        // The folder must outlive this function, because setlocale reads the locale from it only
        // after the return. A plain local would delete it too early.
        static QTemporaryDir dir;
        if (!dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
            return QByteArray();
        // With a slash in the output path, localedef writes to that folder rather than to the
        // system's locale archive.
        const QString target = dir.filePath(QStringLiteral("de_DE.ISO-8859-1"));
        QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"),
                                                        QStringLiteral("-f"), QStringLiteral("ISO-8859-1"), target});
        // The folder's existence decides, not the exit status of localedef; a locale that cannot
        // be loaded is still caught by setlocale in the constructor.
        if (!QFileInfo::exists(target))
            return QByteArray();
        // The test's own locale folder; nothing else in this test looks up locales.
        qputenv("LOCPATH", QFile::encodeName(dir.path()));
        // This must equal the last part of the target path, since the C library looks for a folder
        // of this name below LOCPATH.
        return "de_DE.ISO-8859-1";
    }

    bool m_active = false;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration here, whatever the order of the
// definitions below, and calls a slot's _data partner first. The class has no members, so nothing
// passes from one test to the next through it.
class TestDxfReader : public QObject
{
    Q_OBJECT
private slots:
    void calls_data();
    void calls();
    void invalidCodeLines_data();
    void invalidCodeLines();
    void lineCounterRunsOnOverFiles();
    void longLineIsReadInPieces();
    void linesAcrossTheReadBlocks();
    void nulBytesAcrossTheReadBlocks();
    void highCodesReachOnlyHandleGroup();
    void attributesAndExtrusion();
    void version_data();
    void version();
    void libraryVersion_data();
    void libraryVersion();
    void groupCodes_data();
    void groupCodes();
    void numbers_data();
    void numbers();
    void numbersUnderGermanLocale_data();
    void numbersUnderGermanLocale();
    void readsFromTheDescriptorsPosition();
    void descriptorsThatCannotBeRead();
    void countsBeyondTheFileAreRefused_data();
    void countsBeyondTheFileAreRefused();
    void repeatedBuffersAreBounded();
    void hostileBytes_data();
    void hostileBytes();
    void fuzzCorpus();
};

// Each row pairs a file with the complete list of calls it must cause, so a missing, additional or
// reordered call fails as surely as a wrong value. Rows named for absent values give as little as
// possible and thereby fix the defaults.
void TestDxfReader::calls_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("line") << dxf("0|LINE|8|0|10|1|20|2|30|0|11|3|21|4|31|0|0|EOF")
                          << QStringList{"addLine 1 2 0 3 4 0"};
    // The code ends at the point: "10.0" is code 10, so the 5 becomes the start's x.
    QTest::newRow("code with a point") << dxf("0|LINE|10.0|5|0|EOF") << QStringList{"addLine 5 0 0 0 0 0"};
    // An empty code line counts as code 0. Here it makes CIRCLE the start of a new entity, which
    // closes the LINE with x = 1 and then collects the radius 2.
    QTest::newRow("empty code line ends the entity")
        << dxf("0|LINE|10|1||CIRCLE|40|2|0|EOF") << QStringList{"addLine 1 0 0 0 0 0", "addCircle 0 0 0 2"};
    // WIPEOUT causes no call, and its 10|1 must not leak into the LINE after it, whose x is 2.
    QTest::newRow("unknown entities and sections")
        << dxf("0|SECTION|2|ENTITIES|0|WIPEOUT|10|1|0|LINE|10|2|0|ENDSEC|0|EOF")
        << QStringList{"addLine 2 0 0 0 0 0"};
    // An entity is handed out only when the next code 0 arrives. The 0 before LINE releases the
    // POINT; nothing follows the LINE, so it is not passed on.
    QTest::newRow("no final code 0 loses the last entity") << dxf("0|POINT|10|1|0|LINE|10|1|20|2")
                                                           << QStringList{"addPoint 1 0 0"};
    QTest::newRow("point") << dxf("0|POINT|10|1|20|2|30|3|0|EOF") << QStringList{"addPoint 1 2 3"};
    // Arc angles go through in degrees, unlike the angles of texts and of hatch arc edges, which
    // are converted to radians.
    QTest::newRow("arc keeps degrees") << dxf("0|ARC|10|1|20|2|40|3|50|90|51|180|0|EOF")
                                       << QStringList{"addArc 1 2 0 3 90 180"};
    // Without further codes the axis ratio is 1 and the parameters run from 0 to two pi, a closed
    // ellipse.
    QTest::newRow("ellipse absent values") << dxf("0|ELLIPSE|10|1|20|2|11|5|21|0|0|EOF")
                                           << QStringList{"addEllipse 1 2 0 5 0 0 1 0 6.28318530718"};
    // An absent height becomes 2.5 and an absent width factor 1; a zero in either place would make
    // the text vanish.
    QTest::newRow("text absent values") << dxf("0|TEXT|1|Pumpe|0|EOF")
                                        << QStringList{"addText 0 0 0 0 0 0 2.5 1 0 0 0 \"Pumpe\" \"\" 0 0"};
    // For TEXT the vertical alignment is the 3 from code 73, and the 9 from code 74 is ignored.
    // The angles 90 and 45 arrive as pi/2 and pi/4.
    QTest::newRow("text takes vAlign from 73, angles in radians")
        << dxf("0|TEXT|10|1|20|2|40|3.5|41|0.8|71|2|72|1|73|3|74|9|1|P1|7|NORM|50|90|51|45|0|EOF")
        << QStringList{"addText 1 2 0 0 0 0 3.5 0.8 2 1 3 \"P1\" \"NORM\" " + halfPi + " 0.785398163397"};
    // The reverse of TEXT: the 9 from code 74 counts and the 3 from code 73 does not. An ATTRIB is
    // reported through addText, and its tag does not appear in that call.
    QTest::newRow("attrib takes vAlign from 74") << dxf("0|ATTRIB|73|3|74|9|2|TAG|1|V-101|0|EOF")
                                                 << QStringList{"addText 0 0 0 0 0 0 2.5 1 0 0 9 \"V-101\" \"\" 0 0"};
    QTest::newRow("mtext absent values") << dxf("0|MTEXT|1|Hallo|0|EOF")
                                         << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"Hallo\" \"\" 0"};
    // Each code 3 is passed on at once, while addMText waits for the end of the entity and holds
    // only the text of code 1. A receiver has to collect the parts and put them in front of that
    // last text.
    QTest::newRow("mtext parts before the record")
        << dxf("0|MTEXT|3|Teil 1|3|Teil 2|3|Teil 3|1|Ende|0|EOF")
        << QStringList{"addMTextPart \"Teil 1\"", "addMTextPart \"Teil 2\"", "addMTextPart \"Teil 3\"",
                       "addMText 0 0 0 2.5 100 1 1 1 1 \"Ende\" \"\" 0"};
    // In this and the next three rows the direction from codes 11 and 21 becomes an angle from 0
    // up to two pi. So (0, -1) gives 3/2 pi, 4.712, and (1, -1) gives 7/4 pi, 5.498, not negative
    // angles.
    QTest::newRow("mtext direction (-1, 0)") << dxf("0|MTEXT|11|-1|21|0|0|EOF")
                                             << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" " + pi};
    QTest::newRow("mtext direction (0, -1)") << dxf("0|MTEXT|11|0|21|-1|0|EOF")
                                             << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" 4.71238898038"};
    QTest::newRow("mtext direction (0, 1)") << dxf("0|MTEXT|11|0|21|1|0|EOF")
                                            << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" " + halfPi};
    QTest::newRow("mtext direction (1, -1)") << dxf("0|MTEXT|11|1|21|-1|0|EOF")
                                             << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" 5.49778714378"};
    // Code 50 wins over a direction: the result is 1.5, not the pi that (-1, 0) would give.
    // Without a comment naming the writer, the value is taken as radians.
    QTest::newRow("mtext angle in radians from unknown writers")
        << dxf("0|MTEXT|50|1.5|11|-1|21|0|0|EOF") << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" 1.5"};
    QTest::newRow("mtext angle in degrees from newer writers")
        << dxf("999|dxfeng 2.0.2.1|0|MTEXT|50|90|0|EOF")
        << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" " + halfPi};
    QTest::newRow("mtext angle in radians from 2.0.2.0")
        << dxf("999|dxfeng 2.0.2.0|0|MTEXT|50|90|0|EOF") << QStringList{"addMText 0 0 0 2.5 100 1 1 1 1 \"\" \"\" 90"};
    // Scales and the column and row counts default to 1, angle and spacings to 0, so a bare INSERT
    // is one copy at natural size.
    QTest::newRow("insert absent values") << dxf("0|INSERT|2|Ventil|0|EOF")
                                          << QStringList{"addInsert \"Ventil\" 0 0 0 1 1 1 0 1 1 0 0 0"};
    QTest::newRow("insert") << dxf("0|INSERT|2|V|10|1|20|2|41|2|42|3|43|4|50|45|70|2|71|3|44|5|45|6|66|1|0|EOF")
                            << QStringList{"addInsert \"V\" 1 2 0 2 3 4 45 2 3 5 6 1"};

    // Each code 10 opens the next vertex, and a 42 belongs to the vertex opened last: the bulge
    // 0.5 goes to (10, 0). The vertices are held back until the entity ends, then follow
    // addPolyline.
    QTest::newRow("lwpolyline")
        << dxf("0|LWPOLYLINE|90|3|70|1|10|0|20|0|10|10|20|0|42|0.5|10|10|20|10|0|EOF")
        << QStringList{"addPolyline 3 0 0 1", "addVertex 0 0 0 0 0 0 0 0 0", "addVertex 10 0 0 0.5 0 0 0 0 0",
                       "addVertex 10 10 0 0 0 0 0 0 0", "endEntity"};
    // The third code 10 does not move past the announced two vertices but stays on the second, so
    // (2, 2) is replaced by (3, 3).
    QTest::newRow("lwpolyline vertex beyond its count overwrites the last")
        << dxf("0|LWPOLYLINE|90|2|10|1|20|1|10|2|20|2|10|3|20|3|0|EOF")
        << QStringList{"addPolyline 2 0 0 0", "addVertex 1 1 0 0 0 0 0 0 0", "addVertex 3 3 0 0 0 0 0 0 0",
                       "endEntity"};
    // No vertex is open yet when the 42 comes, so the 0.7 is dropped rather than kept for the
    // first one.
    QTest::newRow("lwpolyline bulge before the first vertex")
        << dxf("0|LWPOLYLINE|90|1|42|0.7|10|1|20|2|0|EOF")
        << QStringList{"addPolyline 1 0 0 0", "addVertex 1 2 0 0 0 0 0 0 0", "endEntity"};
    // The count from code 90 alone decides how many vertices are passed on; the two that the file
    // does not give are filled with zeros.
    QTest::newRow("lwpolyline vertices not given arrive zeroed")
        << dxf("0|LWPOLYLINE|90|3|10|1|20|2|0|EOF")
        << QStringList{"addPolyline 3 0 0 0", "addVertex 1 2 0 0 0 0 0 0 0", "addVertex 0 0 0 0 0 0 0 0 0",
                       "addVertex 0 0 0 0 0 0 0 0 0", "endEntity"};
    // Count and vertices survive the end of an entity and are replaced only by a new code 90. The
    // second polyline therefore again has two vertices, and its 5 5 lands on the last, leaving (1,
    // 1) in front.
    QTest::newRow("lwpolyline without count repeats the previous one")
        << dxf("0|LWPOLYLINE|90|2|10|1|20|1|10|2|20|2|0|LWPOLYLINE|10|5|20|5|0|EOF")
        << QStringList{"addPolyline 2 0 0 0", "addVertex 1 1 0 0 0 0 0 0 0", "addVertex 2 2 0 0 0 0 0 0 0",
                       "endEntity", "addPolyline 2 0 0 0", "addVertex 1 1 0 0 0 0 0 0 0",
                       "addVertex 5 5 0 0 0 0 0 0 0", "endEntity"};
    // An explicit 0 does replace the kept vertices, and the code 10 after it has no place to go.
    QTest::newRow("lwpolyline count 0 repeats nothing")
        << dxf("0|LWPOLYLINE|90|1|10|1|20|1|0|LWPOLYLINE|90|0|10|5|0|EOF")
        << QStringList{"addPolyline 1 0 0 0", "addVertex 1 1 0 0 0 0 0 0 0", "endEntity", "addPolyline 0 0 0 0",
                       "endEntity"};
    // The vertices of a POLYLINE are entities of their own and are reported one by one. The run is
    // closed by endEntity, and SEQEND adds endSequence.
    QTest::newRow("polyline with its vertex run")
        << dxf("0|POLYLINE|66|1|70|1|0|VERTEX|10|1|20|2|0|VERTEX|10|3|20|4|42|0.5|0|SEQEND|0|EOF")
        << QStringList{"addPolyline 0 0 0 1", "addVertex 1 2 0 0 0 0 0 0 0", "addVertex 3 4 0 0.5 0 0 0 0 0",
                       "endEntity", "endSequence"};
    // The leading 1 of the second addPolyline is left over from the LWPOLYLINE, so a receiver
    // cannot use that number as the vertex count of a POLYLINE. With no vertices in the run,
    // endEntity is not sent either.
    QTest::newRow("polyline takes the count of the last lwpolyline")
        << dxf("0|LWPOLYLINE|90|1|10|1|0|POLYLINE|0|SEQEND|0|EOF")
        << QStringList{"addPolyline 1 0 0 0", "addVertex 1 0 0 0 0 0 0 0 0", "endEntity", "addPolyline 1 0 0 0",
                       "endSequence"};
    // The indexes from codes 71 to 74 come through with flags 128, sign included, and as zeros
    // with flags 0. The end of the file closes the vertex run as well.
    QTest::newRow("polyface vertex indexes only with flags")
        << dxf("0|VERTEX|70|128|71|1|72|2|73|3|74|-4|0|VERTEX|70|0|71|5|0|EOF")
        << QStringList{"addVertex 0 0 0 0 128 1 2 3 -4", "addVertex 0 0 0 0 0 0 0 0 0", "endEntity"};

    // Knots precede the control points in this file but follow them in the calls, as both are held
    // until the entity ends. Surplus values differ: the fifth knot, 9, is dropped, while the third
    // control point overwrites the second, turning (5, 5) into (9, 9).
    QTest::newRow("spline control points, then knots")
        << dxf("0|SPLINE|70|8|71|2|72|4|73|2|40|0|40|0|40|1|40|1|40|9|10|0|20|0|30|0|10|5|20|5|30|0|10|9|20|9|0|EOF")
        << QStringList{"addSpline 2 4 2 8", "addControlPoint 0 0 0", "addControlPoint 9 9 0", "addKnot 0",
                       "addKnot 0", "addKnot 1", "addKnot 1"};
    // Degree 3 and flags 4 are the defaults; both counts are 0.
    QTest::newRow("spline absent values") << dxf("0|SPLINE|0|EOF") << QStringList{"addSpline 3 0 0 4"};
    QTest::newRow("leader")
        << dxf("0|LEADER|76|2|10|0|20|0|10|5|20|5|0|EOF")
        << QStringList{"addLeader 1 0 3 1 0 1 1 2", "addLeaderVertex 0 0 0", "addLeaderVertex 5 5 0"};
    // Both kinds keep their points. The second SPLINE repeats its counts 1 and 1 too, but the
    // second LEADER announces 0 vertices and still sends one, so the number in addLeader is no
    // bound for the calls that follow.
    QTest::newRow("spline and leader without counts repeat the previous ones")
        << dxf("0|SPLINE|72|1|73|1|40|2|10|1|0|SPLINE|0|LEADER|76|1|10|3|0|LEADER|0|EOF")
        << QStringList{"addSpline 3 1 1 4", "addControlPoint 1 0 0", "addKnot 2", "addSpline 3 1 1 4",
                       "addControlPoint 1 0 0", "addKnot 2", "addLeader 1 0 3 1 0 1 1 1", "addLeaderVertex 3 0 0",
                       "addLeader 1 0 3 1 0 1 1 0", "addLeaderVertex 3 0 0"};
    QTest::newRow("leader fields") << dxf("0|LEADER|71|0|72|1|73|0|74|0|75|1|40|2|41|3|0|EOF")
                                   << QStringList{"addLeader 0 1 0 0 1 2 3 0"};

    // Code 72 opens each edge and code 93 announces how many the loop has. All loops and edges are
    // collected first and come out after addHatch, each loop followed by its edges.
    QTest::newRow("hatch with two line edges")
        << dxf("0|HATCH|2|SOLID|70|1|91|1|92|1|93|2|72|1|10|0|20|0|11|10|21|0|72|1|10|10|20|0|11|10|21|10|0|EOF")
        << QStringList{"addHatch 1 1 1 0 \"SOLID\"", "addHatchLoop 2"} + edge("1 1 0 0 10 0 0 0 0 0 0 0")
               + edge("1 1 10 0 10 10 0 0 0 0 0 0") + QStringList{"endEntity"};
    // With a polyline boundary, the two edges that code 93 announces are still passed on, but
    // their second field is 0 and their coordinates mean nothing. A receiver has to look at that
    // field first.
    QTest::newRow("hatch polyline boundary leaves its edges undefined")
        << dxf("0|HATCH|91|1|92|2|93|2|72|0|73|1|10|0|20|0|10|10|20|0|0|EOF")
        << QStringList{"addHatch 1 0 1 0 \"\"", "addHatchLoop 2"} + edge("1 0 0 0 0 0 0 0 0 0 0 0", 2)
               + QStringList{"endEntity"};
    // The surplus third edge is dropped and the second keeps its values, unlike surplus polyline
    // vertices, which overwrite the last one.
    QTest::newRow("hatch loop's extra edge is ignored")
        << dxf("0|HATCH|91|1|92|1|93|2|72|1|10|0|20|0|11|1|21|0|72|1|10|1|20|0|11|1|21|1|72|1|10|7|20|7|11|8|21|8|0|EOF")
        << QStringList{"addHatch 1 0 1 0 \"\"", "addHatchLoop 2"} + edge("1 1 0 0 1 0 0 0 0 0 0 0")
               + edge("1 1 1 0 1 1 0 0 0 0 0 0") + QStringList{"endEntity"};
    // The arc's 90 degrees become pi/2, whereas the pattern angle 45 from code 52 stays in
    // degrees.
    QTest::newRow("hatch arc edge in radians")
        << dxf("0|HATCH|41|2|52|45|2|ANSI31|91|1|92|1|93|1|72|2|10|5|20|5|40|2|50|0|51|90|73|1|0|EOF")
        << QStringList{"addHatch 1 0 2 45 \"ANSI31\"", "addHatchLoop 1"} + edge("2 1 0 0 0 0 5 5 2 0 1.57079632679 1")
               + QStringList{"endEntity"};
    QTest::newRow("hatch absent values") << dxf("0|HATCH|0|EOF") << QStringList{"addHatch 1 0 1 0 \"\"", "endEntity"};
    // A second loop finds no room after 91|1. Its edge must not end up in the first loop instead.
    QTest::newRow("hatch loop beyond the count drops its edges")
        << dxf("0|HATCH|91|1|92|1|93|1|72|1|10|0|20|0|11|1|21|1|92|1|93|1|72|1|10|5|20|5|11|6|21|6|0|EOF")
        << QStringList{"addHatch 1 0 1 0 \"\"", "addHatchLoop 1"} + edge("1 1 0 0 1 1 0 0 0 0 0 0")
               + QStringList{"endEntity"};
    // Three loops are announced and one is given, so the other two are reported with no edges.
    QTest::newRow("hatch loops without edges")
        << dxf("0|HATCH|91|3|92|1|93|1|72|1|10|0|20|0|11|1|21|1|0|EOF")
        << QStringList{"addHatch 3 0 1 0 \"\"", "addHatchLoop 1"} + edge("1 1 0 0 1 1 0 0 0 0 0 0")
               + QStringList{"addHatchLoop 0", "addHatchLoop 0", "endEntity"};
    // The second hatch announces 0 loops, yet the kept loop and its edge are sent again after
    // addHatch. This differs from LWPOLYLINE, where a count of 0 clears what was kept.
    QTest::newRow("hatch without loop count repeats the previous loops")
        << dxf("0|HATCH|91|1|92|1|93|1|72|1|10|0|20|0|11|1|21|1|0|HATCH|91|0|0|EOF")
        << QStringList{"addHatch 1 0 1 0 \"\"", "addHatchLoop 1"} + edge("1 1 0 0 1 1 0 0 0 0 0 0")
               + QStringList{"endEntity", "addHatch 0 0 1 0 \"\"", "addHatchLoop 1"}
               + edge("1 1 0 0 1 1 0 0 0 0 0 0") + QStringList{"endEntity"};

    // The part common to all dimensions: definition point, text middle, the raw value of code 70
    // as %1, then the defaults for codes 71, 72 and 41, both texts and the text angle. What
    // belongs to one kind stands after the bar.
    const QString dim = QStringLiteral("0 0 0 0 0 0 %1 5 1 1 \"\" \"\" 0 | ");
    QTest::newRow("dimension absent values is linear")
        << dxf("0|DIMENSION|0|EOF") << QStringList{"addDimLinear " + dim.arg(0) + "0 0 0 0 0 0 0 0"};
    // The kind is only part of code 70: 33 is 32 + 1, kind 1, aligned. The call still gets the
    // full 33.
    QTest::newRow("dimension 33 is aligned")
        << dxf("0|DIMENSION|70|33|10|9|11|8|13|1|23|2|14|3|24|4|71|1|72|2|41|1.5|1|<>|3|NORM|53|30|0|EOF")
        << QStringList{"addDimAligned 9 0 0 8 0 0 33 1 2 1.5 \"<>\" \"NORM\" 30 | 1 2 0 3 4 0"};
    QTest::newRow("dimension linear") << dxf("0|DIMENSION|70|32|13|1|14|2|50|90|52|10|0|EOF")
                                      << QStringList{"addDimLinear " + dim.arg(32) + "1 0 0 2 0 0 90 10"};
    QTest::newRow("dimension angular")
        << dxf("0|DIMENSION|70|2|13|1|14|2|15|3|16|4|36|5|0|EOF")
        << QStringList{"addDimAngular " + dim.arg(2) + "1 0 0 2 0 0 3 0 0 4 0 5"};
    QTest::newRow("dimension diametric") << dxf("0|DIMENSION|70|3|15|1|25|2|40|3|0|EOF")
                                         << QStringList{"addDimDiametric " + dim.arg(3) + "1 2 0 3"};
    QTest::newRow("dimension radial") << dxf("0|DIMENSION|70|4|15|1|25|2|40|3|0|EOF")
                                      << QStringList{"addDimRadial " + dim.arg(4) + "1 2 0 3"};
    QTest::newRow("dimension angular 3 points")
        << dxf("0|DIMENSION|70|5|13|1|14|2|15|3|0|EOF")
        << QStringList{"addDimAngular3P " + dim.arg(5) + "1 0 0 2 0 0 3 0 0"};
    // 70 is 64 + 6: kind 6, with the bit of value 64 turning into the last field, 1. The next row
    // has the same kind without that bit and ends in 0.
    QTest::newRow("dimension ordinate along x") << dxf("0|DIMENSION|70|70|0|EOF")
                                                << QStringList{"addDimOrdinate " + dim.arg(70) + "0 0 0 0 0 0 1"};
    QTest::newRow("dimension ordinate along y") << dxf("0|DIMENSION|70|6|0|EOF")
                                                << QStringList{"addDimOrdinate " + dim.arg(6) + "0 0 0 0 0 0 0"};
    // A kind with no call of its own disappears without any message.
    QTest::newRow("dimension of kind 7") << dxf("0|DIMENSION|70|7|0|EOF") << QStringList();

    // Pixel sizes are whole numbers, cut and not rounded, so 640.7 becomes 640. Code 281 replaces
    // the first of the three display values 50, 50 and 0.
    QTest::newRow("image") << dxf("0|IMAGE|340|2A|10|1|20|2|13|640.7|23|480|281|60|0|EOF")
                           << QStringList{"addImage \"2A\" 1 2 0 1 0 0 0 1 0 640 480 60 50 0", "endEntity"};
    QTest::newRow("image absent values") << dxf("0|IMAGE|0|EOF")
                                         << QStringList{"addImage \"\" 0 0 0 1 0 0 0 1 0 1 1 50 50 0", "endEntity"};
    // The "2A" from code 5 is what an IMAGE gives in code 340; a receiver joins picture and file
    // path through it.
    QTest::newRow("image def") << dxf("0|IMAGEDEF|5|2A|1|bild/plan.png|0|EOF")
                               << QStringList{"addImageDef \"2A\" \"bild/plan.png\"", "endEntity"};
    // Corner coordinates are cut towards zero: -2.7 gives -2, 10.5 gives 10 and -0.5 gives 0. The
    // data lines are sent as they are read, before the frame they belong to.
    QTest::newRow("ole frame data before the frame")
        << dxf("0|OLE2FRAME|70|2|10|-2.7|20|3.9|11|10.5|21|-0.5|71|3|72|1|90|4|310|ABCD|310|EF01|0|EOF")
        << QStringList{"addOle2FrameData \"ABCD\"", "addOle2FrameData \"EF01\"", "addOle2Frame 2 -2 3 0 10 0 0 3 1 4 \"\""};
    QTest::newRow("ole frame absent values") << dxf("0|OLE2FRAME|0|EOF")
                                             << QStringList{"addOle2Frame 2 0 0 0 0 0 0 2 0 0 \"\""};
    // These lines list the four x values first, then the four y and the four z: the solid's fourth
    // corner (1, 1, 2) is spread over places 4, 8 and 12.
    QTest::newRow("solid, 3dface and trace")
        << dxf("0|SOLID|10|0|20|0|11|1|21|0|12|0|22|1|13|1|23|1|33|2|0|3DFACE|10|1|0|TRACE|0|EOF")
        << QStringList{"addSolid 0 1 0 1 0 0 1 1 0 0 0 2", "add3dFace 1 0 0 0 0 0 0 0 0 0 0 0",
                       "addTrace 0 0 0 0 0 0 0 0 0 0 0 0"};
    QTest::newRow("table entries and blocks")
        << dxf("0|LAYER|2|Rohre|70|4|0|APPID|2|PLENVO|0|BLOCK|2|Ventil|70|2|10|1|20|2|0|ENDBLK|0|EOF")
        << QStringList{"addLayer \"Rohre\" 4", "addAppId \"PLENVO\"", "addBlock \"Ventil\" 2 1 2 0", "endBlock"};
    // ATTDEF also takes its vertical alignment from code 74, here 2, and ignores the 5 from code
    // 73. Prompt, tag and value come in the order of the call, not of the file.
    QTest::newRow("viewport and attdef")
        << dxf("0|VIEWPORT|10|1|20|2|40|100|41|50|0|ATTDEF|1|Wert|2|TAG|3|Frage|70|1|73|5|74|2|50|180|0|EOF")
        << QStringList{"addViewport 1 2 0 100 50",
                       "addAttDef 0 0 0 0 0 0 2.5 1 0 0 2 1 \"Frage\" \"TAG\" \"Wert\" \"\" " + pi + " 0"};
    // The value mixes a Latin-1 byte with a three-byte UTF-8 character. The reader decodes
    // neither, and the recorder shows each byte as one character, so choosing the encoding is left
    // to the receiver.
    QTest::newRow("bytes are passed on unchanged")
        << QByteArray("0\nTEXT\n1\nK\xfc" "hler \xe2\x82\xac\n0\nEOF\n")
        << QStringList{QStringLiteral("addText 0 0 0 0 0 0 2.5 1 0 0 0 \"K\u00fchler \u00e2\u0082\u00ac\" \"\" 0 0")};
    // Blanks, tabs and the carriage return are removed on both sides of codes and values alike; a
    // stray one would otherwise make the code line invalid.
    QTest::newRow("crlf line ends and blanks") << QByteArray("  0\r\nLINE\r\n 10\r\n  1.5 \r\n\t20\t\r\n2\r\n  0\r\nEOF\r\n")
                                               << QStringList{"addLine 1.5 2 0 0 0 0"};

    // The group code picks the call: 10 gives a vector, 70 an int, 40 a double, and 1, 5 and 140 a
    // string, even for the number 3.5. The code comes last in the line. $PUCSORG has only code 11,
    // which leads to no call.
    QTest::newRow("header variables")
        << dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|9|$EXTMIN|10|1.0|20|2.0|30|0.0|9|$EXTMAX|10|5|20|6|30|0"
               "|9|$INSUNITS|70|4|9|$DIMSCALE|40|2.5|9|$HANDSEED|5|FFFF|9|$PUCSORG|11|1|9|$TDCREATE|140|3.5"
               "|0|ENDSEC|0|EOF")
        << QStringList{"setVariableString $ACADVER \"AC1015\" 1", "setVariableVector $EXTMIN 1 2 0 10",
                       "setVariableVector $EXTMAX 5 6 0 10", "setVariableInt $INSUNITS 4 70",
                       "setVariableDouble $DIMSCALE 2.5 40", "setVariableString $HANDSEED \"FFFF\" 5",
                       "setVariableString $TDCREATE \"3.5\" 140"};
    // Codes are tried from the smallest upwards, not in file order, so the 40 wins although the 70
    // came first.
    QTest::newRow("variable by its smallest code") << dxf("9|$X|70|1|40|2.5|0|EOF")
                                                   << QStringList{"setVariableDouble $X 2.5 40"};
    // Two ways to have no usable value: $X has no group at all, $Y only one with code 400. Both
    // are left out without an error.
    QTest::newRow("variable without value") << dxf("9|$X|9|$Y|400|7|0|EOF") << QStringList();
}

void TestDxfReader::calls()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QByteArray errors;
    QCOMPARE(read(file, &errors), expected);
    // Odd but accepted input, such as a code with a point or an empty code line, must not be
    // reported as an error.
    QCOMPARE(errorCount(errors), 0);
}

// A code line that is no number costs itself and the two lines after it. In the first row ABC, x
// and y are passed over, and reading goes on in step with 20|2. Skipping less or more would take
// values for codes.
void TestDxfReader::invalidCodeLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("letters") << dxf("0|LINE|10|1|ABC|x|y|20|2|0|EOF") << QStringList{"addLine 1 2 0 0 0 0"};
    QTest::newRow("negative code") << dxf("0|LINE|-1|x|y|10|4|0|EOF") << QStringList{"addLine 4 0 0 0 0 0"};
    QTest::newRow("digit and letter") << dxf("0|LINE|1A|x|y|10|4|0|EOF") << QStringList{"addLine 4 0 0 0 0 0"};
    QTest::newRow("two points") << dxf("0|LINE|1.0.0|x|y|10|4|0|EOF") << QStringList{"addLine 4 0 0 0 0 0"};
}

void TestDxfReader::invalidCodeLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QByteArray errors;
    QCOMPARE(read(file, &errors), expected);
    // One error for the whole recovery shows that the two skipped lines were not tried as codes; x
    // or y would have raised a second one.
    QCOMPARE(errorCount(errors), 1);
    QVERIFY(errors.contains("DXF read error: trying to fix..\n"));
    QVERIFY(errors.contains(
        "DXF Filter: There have been 1 errors. The drawing might be incomplete / incorrect.\n"));
}

void TestDxfReader::lineCounterRunsOnOverFiles()
{
    // The counter belongs to the process and counts only the lines of accepted groups.
    const QByteArray file = dxf("0|LINE|10|1|20|2|X|y|z|0|EOF");
    QByteArray first, second;
    read(file, &first);
    read(file, &second);
    // The number in the message is the only view on the counter from here.
    const QRegularExpression number(QStringLiteral("Line: (\\d+)\\n"));
    const long long a = number.match(QString::fromLatin1(first)).captured(1).toLongLong();
    const long long b = number.match(QString::fromLatin1(second)).captured(1).toLongLong();
    QVERIFY(a > 0);
    // Each run accepts four groups of two lines, 0, 10, 20 and the last 0, hence 8; the skipped X,
    // y and z do not count. Earlier tests have moved the counter already, so only the difference
    // is known.
    QCOMPARE(b - a, 2 * 4);
}

void TestDxfReader::longLineIsReadInPieces()
{
    // 1023 characters make the value; the rest is read as the next code line, which is no number.
    const QByteArray value(1500, 'x');
    QByteArray errors;
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(PvDxfRecorder::readBytes(engine, "0\nTEXT\n1\n" + value + "\n7\nS\n0\nEOF\n", recorder, &errors));
    QCOMPARE(errorCount(errors), 1);
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls[0].line, "addText 0 0 0 0 0 0 2.5 1 0 0 0 \"" + QString(1023, 'x') + "\" \"\" 0 0");
}

void TestDxfReader::linesAcrossTheReadBlocks()
{
    // A few megabytes, read in blocks: some lines straddle a block's end, one value has exactly
    // 1023 characters, so that its line feed makes an empty line (with the next one a group of
    // code 0 that ends the text), and the last line has no line feed.
    QByteArray bytes;
    QStringList expected;
    // The changing number of blanks, 0 to 36, shifts the records, so that block ends fall at many
    // different places within them, also inside the blanks and between carriage return and line
    // feed.
    for (int i = 1; bytes.size() < 3'500'000; ++i) {
        const QByteArray pad(i % 37, ' ');
        bytes += "  0\nCIRCLE\n" + pad + "40\n" + QByteArray::number(i) + pad + "\r\n";
        expected << QStringLiteral("addCircle 0 0 0 %1").arg(i);
    }
    // The second line feed after the long value keeps the lines in step. Without it, the empty
    // code would take the following 0 as its value, and TEXT would be read as a code.
    bytes += "0\nTEXT\n1\n" + QByteArray(1023, 'y') + "\n\n0\nTEXT\n1\nlast\n0\nEOF";
    expected << "addText 0 0 0 0 0 0 2.5 1 0 0 0 \"" + QString(1023, 'y') + "\" \"\" 0 0"
             << "addText 0 0 0 0 0 0 2.5 1 0 0 0 \"last\" \"\" 0 0";
    QByteArray errors;
    QCOMPARE(read(bytes, &errors), expected);
    QCOMPARE(errorCount(errors), 0);
}

void TestDxfReader::highCodesReachOnlyHandleGroup()
{
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(PvDxfRecorder::readBytes(engine, dxf("0|LINE|1001|APP|1040|2|1200|7|10|1|0|EOF"), recorder));
    QCOMPARE(recorder.lines(), QStringList{"addLine 1 0 0 0 0 0"});
    // The raw groups include the codes above 1000 and the starting and ending code 0, in file
    // order, while the LINE's own call knows only its coordinates.
    const QVector<QPair<int, QByteArray>> expected{{0, "LINE"}, {1001, "APP"}, {1040, "2"}, {1200, "7"},
                                                   {10, "1"},   {0, "EOF"}};
    QCOMPARE(recorder.groups, expected);
    QCOMPARE(recorder.comments, QStringList());
}

void TestDxfReader::attributesAndExtrusion()
{
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(PvDxfRecorder::readBytes(
        engine,
        dxf("0|LINE|8|Rohr|62|3|420|1193046|39|5|6|DASHED|210|0.5|220|0|230|-1|30|7|0|LINE|370|25|39|5|999|x"
            "|0|LINE|0|EOF"),
        recorder));
    // Attributes and extrusion are stored with each call, so they can still be compared after the
    // reader has gone on to the next entity.
    QCOMPARE(recorder.calls.size(), 3);
    const DxfAttributes &a = recorder.calls[0].attributes;
    QCOMPARE(a.layer(), std::string("Rohr"));
    QCOMPARE(a.color(), 3);
    // 1193046 is 0x123456, one byte each for red, green and blue.
    QCOMPARE(a.color24(), 0x123456);
    QCOMPARE(a.width(), 5); // code 39 when 370 is absent
    QCOMPARE(a.lineType(), std::string("DASHED"));
    const DxfExtrusion &e = recorder.calls[0].extrusion;
    QCOMPARE(e.directionX(), 0.5);
    QCOMPARE(e.directionZ(), -1.0);
    // The elevation is the 7 from code 30, the same group that gives the line's first z.
    QCOMPARE(e.elevation(), 7.0);

    const DxfAttributes &b = recorder.calls[1].attributes;
    // With both codes present 370 wins: 25, not the 5 from code 39.
    QCOMPARE(b.width(), 25);
    // From here on nothing of the first line may be left: 256, -1, an empty layer and BYLAYER are
    // the values of an entity that gives none of its own.
    QCOMPARE(b.color(), 256);
    QCOMPARE(b.color24(), -1);
    QCOMPARE(b.layer(), std::string());
    QCOMPARE(b.lineType(), std::string("BYLAYER"));
    QCOMPARE(recorder.calls[1].extrusion.directionZ(), 1.0);
    QCOMPARE(recorder.calls[1].extrusion.elevation(), 0.0);
    // With neither 370 nor 39 the width is -1, which sets it apart from a given width of 0.
    QCOMPARE(recorder.calls[2].attributes.width(), -1);
    QCOMPARE(recorder.comments, QStringList{"x"});
}

void TestDxfReader::version_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("version");
    // The engine numbers the versions 0 for AC1009, 1 for AC1012, 2 for AC1014 and 3 for AC1015.
    // Any value of code 1 that is exactly such a name sets the version, be it in the header or in
    // a text; other names leave it as it was.
    QTest::newRow("nothing keeps AC1015") << dxf("0|EOF") << 3;
    QTest::newRow("AC1009") << dxf("9|$ACADVER|1|AC1009|0|EOF") << 0;
    QTest::newRow("AC1012 in a text") << dxf("0|TEXT|1|AC1012|0|EOF") << 1;
    QTest::newRow("AC1014") << dxf("9|$ACADVER|1|AC1014|0|EOF") << 2;
    QTest::newRow("the last one counts") << dxf("9|$ACADVER|1|AC1009|0|TEXT|1|AC1015|0|EOF") << 3;
    QTest::newRow("AC1018 leaves it") << dxf("9|$ACADVER|1|AC1009|0|TEXT|1|AC1018|0|EOF") << 0;
    QTest::newRow("AC1021 leaves it") << dxf("9|$ACADVER|1|AC1021|0|EOF") << 3;
    QTest::newRow("not exact") << dxf("9|$ACADVER|1|AC1009x|0|EOF") << 3;
    QTest::newRow("another code") << dxf("0|TEXT|3|AC1009|0|EOF") << 3;
}

void TestDxfReader::version()
{
    QFETCH(QByteArray, file);
    QFETCH(int, version);
    DxfEngine engine;
    // Rows that expect 3 mean "unchanged", which holds only if a new engine starts with 3.
    QCOMPARE(engine.version(), 3);
    read(file, nullptr, &engine);
    QCOMPARE(engine.version(), version);
}

void TestDxfReader::libraryVersion_data()
{
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("2.0.2.1") << QByteArray("dxfeng 2.0.2.1") << 0x02000201 << false;
    QTest::newRow("one point") << QByteArray("dxfeng 2.0") << 0 << true;
    QTest::newRow("tag word alone") << QByteArray("dxfeng") << 0 << true;
    // Each part keeps at most four characters, so 123456 counts as 1234 and 22222222 as 2222. Both
    // exceed eight bits: 2222 << 8 runs into the part above, and 1234 << 24 loses its upper bits.
    // The unsigned sum makes that wrap well defined.
    QTest::newRow("long parts are cut") << QByteArray("dxfeng 123456.1.22222222.3") << int((1234u << 24) + (1 << 16) + (2222 << 8) + 3) << false;
    // Without the tag word the comment is not taken for a version, so there is no message although
    // the number is well formed.
    QTest::newRow("other comment") << QByteArray("written by hand 2.0.2.1") << 0 << false;
}

void TestDxfReader::libraryVersion()
{
    QFETCH(QByteArray, comment);
    QFETCH(int, version);
    QFETCH(bool, invalid);
    DxfEngine engine;
    QByteArray errors;
    read("999\n" + comment + "\n0\nEOF\n", &errors, &engine);
    QCOMPARE(engine.libVersion(), version);
    // Checked in both directions: good versions and foreign comments must not produce the message.
    QCOMPARE(errors.contains("DxfEngine::getLibVersion: invalid version number: "), invalid);
}

void TestDxfReader::nulBytesAcrossTheReadBlocks()
{
    // A NUL ends its line as it ends a C string, in whichever block of a long file it stands
    // and however many there are in a line: a width factor that starts with one is empty and
    // takes its default.
    QByteArray bytes;
    QStringList expected;
    for (int i = 1; bytes.size() < 3'500'000; ++i) {
        if (i % 997 == 0) {
            // The length 5 is given because the constructor would otherwise stop at the first NUL,
            // and the literal is split so that \0 and 5 do not merge into one octal escape. If the
            // 5 were read, the width factor would be 5 instead of the default 1.
            bytes += "  0\nTEXT\n  1\nt\n 41\n" + QByteArray("\0" "5\0x\n", 5);
            expected << QStringLiteral("addText 0 0 0 0 0 0 2.5 1 0 0 0 \"t\" \"\" 0 0");
        }
        bytes += "  0\nCIRCLE\n 40\n" + QByteArray::number(i) + "\n";
        expected << QStringLiteral("addCircle 0 0 0 %1").arg(i);
    }
    bytes += "0\nEOF\n";
    QByteArray errors;
    QCOMPARE(read(bytes, &errors), expected);
    QCOMPARE(errorCount(errors), 0);
}

void TestDxfReader::groupCodes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("code");
    QTest::newRow("plain") << QByteArray("370") << true << 370;
    QTest::newRow("with point") << QByteArray("10.0") << true << 10;
    // Only the digits before the point count, and here there are none, which gives 0 just like the
    // empty line.
    QTest::newRow("point first") << QByteArray(".5") << true << 0;
    QTest::newRow("empty") << QByteArray("") << true << 0;
    // Stopping at INT_MAX keeps an overlong code from wrapping round to one that means something.
    QTest::newRow("huge stays huge") << QByteArray("99999999999999999999") << true << INT_MAX;
    QTest::newRow("negative") << QByteArray("-1") << false << 0;
    QTest::newRow("letter") << QByteArray("1A") << false << 0;
    QTest::newRow("two points") << QByteArray("1..") << false << 0;
    QTest::newRow("inner blank") << QByteArray("1 0") << false << 0;
}

void TestDxfReader::groupCodes()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(int, code);
    // Starting from the opposite of the expected answer makes the test fail if the function leaves
    // ok untouched. The flag matters, since an invalid line also returns 0, which is a real code.
    bool ok = !valid;
    QCOMPARE(DxfEngine::parseGroupCode(line.constData(), &ok), code);
    QCOMPARE(ok, valid);
}

void TestDxfReader::numbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("real");
    QTest::addColumn<int>("integer");
    // Defaults 7.5 and 7 show where the default is taken.
    QTest::newRow("empty") << QByteArray("") << 7.5 << 7;
    QTest::newRow("point") << QByteArray("1.5") << 1.5 << 1;
    // A decimal comma is read like a point, for reals as well as for the integer part.
    QTest::newRow("comma") << QByteArray("1,5") << 1.5 << 1;
    QTest::newRow("negative") << QByteArray("-0.25") << -0.25 << 0;
    QTest::newRow("plus sign") << QByteArray("+2.5") << 2.5 << 2;
    // Integers end at the first character that is no digit, so the exponent has no effect: 1.5E3
    // is 1500 as a real but 1 as an integer.
    QTest::newRow("exponent") << QByteArray("1.5E3") << 1500.0 << 1;
    QTest::newRow("trailing garbage") << QByteArray("12.5mm") << 12.5 << 12;
    // The default stands in for an empty value only; text that does not start with a number is 0.
    QTest::newRow("no number") << QByteArray("abc") << 0.0 << 0;
    QTest::newRow("integer of a real") << QByteArray("640.9") << 640.9 << 640;
    // Values outside the range of int stop at its nearer end, here INT_MAX and in the next row
    // INT_MIN.
    QTest::newRow("int beyond range stops at its end") << QByteArray("99999999999") << 99999999999.0 << INT_MAX;
    QTest::newRow("negative beyond range") << QByteArray("-99999999999") << -99999999999.0 << INT_MIN;
    QTest::newRow("large real") << QByteArray("1e300") << 1e300 << 1;
}

void TestDxfReader::numbers()
{
    QFETCH(QByteArray, text);
    QFETCH(double, real);
    QFETCH(int, integer);
    QCOMPARE(DxfEngine::realValue(text.constData(), 7.5), real);
    QCOMPARE(DxfEngine::intValue(text.constData(), 7), integer);
}

void TestDxfReader::numbersUnderGermanLocale_data()
{
    // The same rows serve both tests, so the results have to be equal whatever LC_NUMERIC says.
    numbers_data();
}

void TestDxfReader::numbersUnderGermanLocale()
{
    // Under a German LC_NUMERIC, the C library reads "1.5" as 1; the reader must not.
    GermanNumbers german;
    if (!german.active())
        QSKIP("no German locale can be made here (localedef and the locales package are needed)");
    // Proves that the locale is really in force: strtod now stops at the point. Without this check
    // the test could pass under "C" and show nothing.
    QCOMPARE(std::strtod("1.5", nullptr), 1.0);
    // This fetches the current row of numbers_data and runs the same checks under the German
    // locale.
    numbers();
    // The same for the full path through the reader, with a point, a comma and an exponent in one
    // entity.
    QCOMPARE(read(dxf("0|LINE|10|1.5|20|-2,25|11|3e1|0|EOF")), QStringList{"addLine 1.5 -2.25 0 30 0 0"});
}

void TestDxfReader::readsFromTheDescriptorsPosition()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // A complete POINT group run in front of the start position; if the reader went back to the
    // beginning, an addPoint would show up.
    const QByteArray head = dxf("0|POINT|10|1");
    file.write(head + dxf("0|LINE|10|2|0|EOF"));
    QVERIFY(file.flush());

    QFile input(file.fileName());
    // Unbuffered, so that seek moves the descriptor itself and QFile does not read ahead behind
    // the reader's back.
    QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QVERIFY(input.seek(head.size()));
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(engine.readFile(input.handle(), &recorder));
    QCOMPARE(recorder.lines(), QStringList{"addLine 2 0 0 0 0 0"});
    // The caller's descriptor is still open.
    QVERIFY(::fcntl(input.handle(), F_GETFD) != -1);
    // Seeking and reading once more shows that the descriptor is not just open but still usable by
    // its owner.
    QVERIFY(input.seek(0));
    QCOMPARE(input.read(2), QByteArray("0\n"));

    // A pipe has no size; it is read to its end all the same.
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    const QByteArray piped = dxf("0|CIRCLE|40|3|0|EOF");
    // The text is small enough to fit into the pipe before anyone reads. The write end is closed
    // next, because a pipe ends for its reader only when no write end is open.
    QCOMPARE(::write(ends[1], piped.constData(), size_t(piped.size())), ssize_t(piped.size()));
    ::close(ends[1]);
    PvDxfRecorder fromPipe;
    QVERIFY(engine.readFile(ends[0], &fromPipe));
    ::close(ends[0]);
    QCOMPARE(fromPipe.lines(), QStringList{"addCircle 0 0 0 3"});
}

void TestDxfReader::descriptorsThatCannotBeRead()
{
    DxfEngine engine;
    PvDxfRecorder recorder;
    // A bad descriptor is reported by the return value alone, with no message. The QVERIFY inside
    // the lambda leaves only the lambda, not the test.
    QByteArray errors = PvDxfRecorder::catchErrors([&] { QVERIFY(!engine.readFile(-1, &recorder)); });
    QVERIFY(errors.isEmpty());

    QTemporaryDir dir;
    QFile writeOnly(dir.filePath(QStringLiteral("out.dxf")));
    QVERIFY(writeOnly.open(QIODevice::WriteOnly));
    // Open for writing only, so it is refused before reading starts, and it stays open for its
    // owner.
    QVERIFY(!engine.readFile(writeOnly.handle(), &recorder));
    QVERIFY(::fcntl(writeOnly.handle(), F_GETFD) != -1);

    // A folder opens but cannot be read: the reader ends instead of waiting for its end.
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY);
    QVERIFY(folder >= 0);
    // Opening succeeded, so this counts as a file that was read, only with nothing in it: true and
    // no calls.
    QVERIFY(engine.readFile(folder, &recorder));
    ::close(folder);
    QVERIFY(recorder.calls.isEmpty());
}

void TestDxfReader::countsBeyondTheFileAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("message");
    // The first polyline is skipped, and its refused 3000000 must not be kept either: the second
    // one, without code 90, starts from 0. The LINE shows that reading goes on normally.
    QTest::newRow("lwpolyline above the cap")
        << dxf("0|LWPOLYLINE|90|3000000|10|1|20|1|0|LWPOLYLINE|10|1|0|LINE|0|EOF")
        << QStringList{"addPolyline 0 0 0 0", "endEntity", "addLine 0 0 0 0 0 0"}
        << QByteArray("group 90 announces more elements than 2097152 (3000000)");
    // 1000 is well below the cap, but the few bytes left cannot hold that many vertices, so the
    // second limit applies.
    QTest::newRow("lwpolyline beyond the file")
        << dxf("0|LWPOLYLINE|90|1000|10|1|20|1|0|LINE|0|EOF") << QStringList{"addLine 0 0 0 0 0 0"}
        << QByteArray("group 90 announces more elements than the file holds (1000)");
    // Both limits are exceeded here, and the message names the cap.
    QTest::newRow("spline knots beyond the file")
        << dxf("0|SPLINE|72|2000000000|40|1|0|EOF") << QStringList()
        << QByteArray("group 72 announces more elements than 2097152 (2000000000)");
    QTest::newRow("spline control points beyond the file")
        << dxf("0|SPLINE|73|500|10|1|0|EOF") << QStringList()
        << QByteArray("group 73 announces more elements than the file holds (500)");
    QTest::newRow("leader beyond the file") << dxf("0|LEADER|76|500|10|1|0|EOF") << QStringList()
                                            << QByteArray("group 76 announces more elements than the file holds (500)");
    // The next hatch has no code 91 and is reported without loops, so nothing of the refused 500
    // is left over.
    QTest::newRow("hatch loops beyond the file")
        << dxf("0|HATCH|91|500|92|1|0|HATCH|0|EOF") << QStringList{"addHatch 1 0 1 0 \"\"", "endEntity"}
        << QByteArray("group 91 announces more elements than the file holds (500)");
    QTest::newRow("hatch edges beyond the file")
        << dxf("0|HATCH|91|1|92|1|93|500|72|1|0|EOF") << QStringList()
        << QByteArray("group 93 announces more elements than the file holds (500)");
    // Each loop's 2000000 edges are below the cap of 2097152; only the sum over both loops,
    // 4000000, exceeds it. The count therefore has to run over the whole hatch.
    QTest::newRow("hatch edges of all loops above the cap")
        << dxf("0|HATCH|91|2|92|2|93|2000000|92|2|93|2000000|0|EOF") << QStringList()
        << QByteArray("group 93 announces more elements than 2097152 (4000000)");
}

void TestDxfReader::countsBeyondTheFileAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, message);
    // Each added group has 1003 bytes, and 9216 of them make 9243648, more than four bytes for
    // each of the 2000000 edges. Otherwise the first loop would be refused for the file's size,
    // with the other message.
    if (QByteArray(QTest::currentDataTag()) == "hatch edges of all loops above the cap") {
        // The rest of the file must be large enough to hold the edges of each loop on its own.
        const QByteArray group = "1\n" + QByteArray(1000, 'x') + '\n';
        for (int i = 0; i < 9 * 1024; ++i)
            file.append(group);
    }
    QByteArray errors;
    QCOMPARE(read(file, &errors), expected);
    QVERIFY2(errors.contains(message), errors.constData());
    QVERIFY(errors.contains("the entity is skipped"));
    // However many groups of the skipped entity follow, it counts as one error.
    QVERIFY(errors.contains("There have been 1 errors."));
}

void TestDxfReader::repeatedBuffersAreBounded()
{
    // One polyline announces many vertices; thousands of entities without a count would each repeat
    // them. The reader hands out no more elements than it read groups, plus a fixed allowance.
    QByteArray file = "0\nLWPOLYLINE\n90\n60000\n";
    for (int i = 0; i < 60000; ++i)
        file += "10\n1\n";
    // Each of these has no code 90 and asks for the kept 60000 vertices again. Unbounded, that
    // would be 180 million calls from a file of well under a megabyte.
    for (int i = 0; i < 3000; ++i)
        file += "0\nLWPOLYLINE\n";
    file += "0\nEOF\n";
    QByteArray errors;
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(PvDxfRecorder::readBytes(engine, file, recorder, &errors));
    const int vertices = recorder.lines({QStringLiteral("addVertex")}).size();
    // The first polyline brought its own vertices and must arrive whole; the bound applies to
    // repetitions.
    QVERIFY(vertices >= 60000);
    // The groups before the final 0 are 60000 vertices, 3001 entity names and one count. The
    // allowance leaves some room for vertices that were announced but not given.
    QVERIFY(vertices <= 60000 + 3002 + DxfEngine::ZeroFillAllowance);
    QVERIFY(errors.contains("LWPOLYLINE would pass on elements that the file does not hold (60000)"));
}

// These files have no expected calls. Reading them must come to an end and stay within a bound on
// the number of calls.
void TestDxfReader::hostileBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line") << QByteArray("0");
    QTest::newRow("truncated in a group") << dxf("0|LWPOLYLINE|90|4|10");
    // As an array with its size, the text keeps the inner NULs; minus one takes off the
    // terminator. The split literal keeps \0 and 5 apart.
    static const char nul[] = "0\nLINE\n10\n1\0" "5\n\0\n\0\n0\nEOF\n";
    QTest::newRow("nul bytes") << QByteArray(nul, int(sizeof nul) - 1);
    static const char binary[] = "AutoCAD Binary DXF\r\n\x1a\0\0\x05\0LINE\0\x0a\0";
    QTest::newRow("binary dxf") << QByteArray(binary, int(sizeof binary) - 1);
    // A carriage return alone ends no line, so the whole text is a single one.
    QTest::newRow("only carriage returns") << QByteArray("0\rLINE\r10\r1\r0\rEOF\r");
    QTest::newRow("negative counts") << dxf("0|LWPOLYLINE|90|-5|10|1|0|SPLINE|72|-1|73|-2147483648|40|1|0|HATCH|91|-1|93|-3|72|1|0|EOF");
    // Image sizes and frame corners are converted to integers, which is where overflow, infinity
    // and not-a-number matter.
    QTest::newRow("huge numbers") << dxf("0|IMAGE|13|1e999|23|-1e999|0|OLE2FRAME|10|nan|20|inf|0|EOF");
    QTest::newRow("hatch edges without loops") << dxf("0|HATCH|72|1|10|1|21|2|73|1|93|5|72|2|0|EOF");
    QByteArray noise;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The top byte is
    // used because the low bits of such a generator repeat after short periods.
    quint32 seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.append(char(seed >> 24));
    }
    QTest::newRow("random data") << noise;
}

void TestDxfReader::hostileBytes()
{
    QFETCH(QByteArray, file);
    DxfEngine engine;
    PvDxfRecorder recorder;
    QVERIFY(PvDxfRecorder::readBytes(engine, file, recorder));
    // Ties the output to the input: at most three calls per group read, plus the fixed allowance.
    // Repeated or zero-filled elements without a limit would break this.
    QVERIFY(recorder.calls.size() <= 3 * recorder.groups.size() + DxfEngine::ZeroFillAllowance);
}

void TestDxfReader::fuzzCorpus()
{
    // The inputs the fuzz target found worth keeping; each one is read to its end.
    const QDir corpus(QStringLiteral(PV_TEST_DATA_DIR "/dxf/fuzz"));
    const QStringList names = corpus.entryList(QDir::Files);
    // A wrong path or an empty folder would otherwise let the loop run zero times and the test
    // pass.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A new engine per file keeps counts and vertices of one input from influencing the next,
        // so a failing file also fails alone.
        DxfEngine engine;
        PvDxfRecorder recorder;
        QVERIFY2(PvDxfRecorder::readBytes(engine, file.readAll(), recorder), qPrintable(name));
    }
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
PV_TEST_MAIN(TestDxfReader)
#include "tst_dxfreader.moc"
