#include "PvTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

// Keeps the source folders layered: a file includes only its own folder or lower ones, except
// the few upward calls on the allow-list beside this test, each with its reason. Includes are
// flat ("PvX.h"), so each name is resolved to the folder that holds it.
namespace {

// A folder's place in the order; folders of one place may include each other. A folder missing
// here is a fault, so that a new subsystem is placed on purpose.
int layerOf(const QString &folder)
{
    static const QHash<QString, int> layers{
        {QStringLiteral("base"), 0},
        // The message-box helpers and the log serve every subsystem.
        {QStringLiteral("diagnostics"), 1},
        {QStringLiteral("model"), 2},
        {QStringLiteral("items"), 3},
        {QStringLiteral("view"), 4},
        {QStringLiteral("controls"), 5},
        {QStringLiteral("dialogs"), 5},
        // Exporters paint pages through the views; the DXF import builds items.
        {QStringLiteral("exchange"), 5},
        {QStringLiteral("app"), 6},
        // src/main.cpp starts the application.
        {QString(), 6},
    };
    return layers.value(folder, -1);
}

struct Include
{
    QString file;   // relative to the source folder, e.g. "model/PvPage.cpp"
    QString header; // as written between the quotes
};

struct Check
{
    int filesRead = 0;
    QStringList faults;
};

// The subsystem folder of a path relative to the source folder: its first part, so that
// exchange/dxf belongs to exchange; empty for a file directly in the source folder.
QString folderOf(const QString &relativePath)
{
    const int slash = relativePath.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relativePath.left(slash);
}

Check checkLayers(const QString &sourceDir, const QString &allowListFile)
{
    Check check;
    const QDir root(sourceDir);
    QHash<QString, QString> folderOfName; // file name -> relative path of the file
    QList<Include> includes;
    const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));

    QDirIterator it(sourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        const QString name = it.fileName();
        if (folderOfName.contains(name)) {
            check.faults << QStringLiteral("%1 and %2 share a name; flat includes cannot tell them apart")
                                .arg(folderOfName.value(name), relative);
        }
        folderOfName.insert(name, relative);
        if (layerOf(folderOf(relative)) < 0)
            check.faults << QStringLiteral("%1: folder %2 has no place in the layer order").arg(relative, folderOf(relative));

        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            check.faults << QStringLiteral("%1: cannot be read").arg(relative);
            continue;
        }
        ++check.filesRead;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QRegularExpressionMatch match = includeLine.match(in.readLine());
            if (match.hasMatch())
                includes.append({relative, match.captured(1)});
        }
    }

    // "file -> header: reason"; blank lines and lines starting with # are comments.
    QHash<QString, bool> allowed; // "file -> header" -> used
    QFile list(allowListFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        check.faults << QStringLiteral("allow-list %1 cannot be read").arg(allowListFile);
    } else {
        const QRegularExpression entry(QStringLiteral("^(\\S+) -> (\\S+): *(.*)$"));
        QTextStream in(&list);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QRegularExpressionMatch match = entry.match(line);
            if (!match.hasMatch() || match.captured(3).trimmed().isEmpty()) {
                check.faults << QStringLiteral("allow-list entry without \"file -> header: reason\": %1").arg(line);
                continue;
            }
            allowed.insert(match.captured(1) + QStringLiteral(" -> ") + match.captured(2), false);
        }
    }

    for (const Include &include : qAsConst(includes)) {
        const QString name = include.header.section(QLatin1Char('/'), -1);
        if (!folderOfName.contains(name))
            continue; // a Qt header or a generated form
        const QString from = folderOf(include.file);
        const QString to = folderOf(folderOfName.value(name));
        if (layerOf(to) <= layerOf(from))
            continue;
        const QString key = include.file + QStringLiteral(" -> ") + include.header;
        auto found = allowed.find(key);
        if (found == allowed.end()) {
            check.faults << QStringLiteral("%1 reaches up from %2 into %3; not on the allow-list")
                                .arg(key, from.isEmpty() ? QStringLiteral("src") : from, to);
        } else {
            found.value() = true;
        }
    }
    for (auto it = allowed.cbegin(); it != allowed.cend(); ++it) {
        if (!it.value())
            check.faults << QStringLiteral("allow-list entry %1 matches no upward include: remove it").arg(it.key());
    }
    check.faults.sort();
    return check;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void sourceIncludesPointDown();
    void checkFindsEachFault_data();
    void checkFindsEachFault();
};

void TestLayering::sourceIncludesPointDown()
{
    // Found from the source folder: a compiler cache may record this file's path relative to the
    // build, which QFINDTESTDATA then resolves against the wrong folder.
    const QString allowList = QStringLiteral(PV_SOURCE_DIR "/../tests/tree/layering-allowlist.txt");
    QVERIFY(QFileInfo::exists(allowList));
    const Check check = checkLayers(QStringLiteral(PV_SOURCE_DIR), allowList);
    // A wrong source folder would pass with nothing read.
    QVERIFY(check.filesRead > 100);
    QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
}

void TestLayering::checkFindsEachFault_data()
{
    QTest::addColumn<QByteArray>("include");   // what model/PvPage.cpp includes
    QTest::addColumn<QByteArray>("allowList");
    QTest::addColumn<QString>("fault");        // a part of the one fault expected; empty: none

    const QByteArray reason = "model/PvPage.cpp -> PvView.h: the page refreshes the view\n";
    QTest::newRow("own folder") << QByteArray("PvDocument.h") << QByteArray() << QString();
    QTest::newRow("lower folder") << QByteArray("PvUnits.h") << QByteArray() << QString();
    QTest::newRow("Qt header") << QByteArray("QWidget") << QByteArray() << QString();
    QTest::newRow("upward") << QByteArray("PvView.h") << QByteArray()
                            << QStringLiteral("model/PvPage.cpp -> PvView.h reaches up from model into view");
    QTest::newRow("upward, two steps") << QByteArray("PvMainWindow.h") << QByteArray()
                                       << QStringLiteral("reaches up from model into app");
    QTest::newRow("upward, allowed") << QByteArray("PvView.h") << reason << QString();
    QTest::newRow("allowed, no longer included") << QByteArray("PvDocument.h") << reason
                                                 << QStringLiteral("matches no upward include");
    QTest::newRow("allowed without reason") << QByteArray("PvDocument.h")
                                            << QByteArray("# the reason is missing\nmodel/PvPage.cpp -> PvView.h:\n")
                                            << QStringLiteral("without \"file -> header: reason\"");
    QTest::newRow("unplaced folder") << QByteArray("PvDocument.h") << QByteArray()
                                     << QStringLiteral("folder plugins has no place");
}

void TestLayering::checkFindsEachFault()
{
    QFETCH(QByteArray, include);
    QFETCH(QByteArray, allowList);
    QFETCH(QString, fault);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/base/PvUnits.h"), "#pragma once\n");
    writeFile(src + QStringLiteral("/model/PvDocument.h"), "#pragma once\n#include \"PvUnits.h\"\n");
    writeFile(src + QStringLiteral("/model/PvPage.cpp"),
              "#include \"PvDocument.h\"\n// #include \"PvView.h\" in a comment does not count\n#include \""
                  + include + "\"\n");
    writeFile(src + QStringLiteral("/view/PvView.h"), "#pragma once\n#include \"PvDocument.h\"\n");
    writeFile(src + QStringLiteral("/app/PvMainWindow.h"), "#pragma once\n#include \"PvView.h\"\n");
    writeFile(src + QStringLiteral("/main.cpp"), "#include \"PvMainWindow.h\"\n");
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("unplaced folder"))
        writeFile(src + QStringLiteral("/plugins/PvPlugin.h"), "#pragma once\n");
    const QString list = dir.filePath(QStringLiteral("allowlist.txt"));
    writeFile(list, allowList);

    const Check check = checkLayers(src, list);
    if (fault.isEmpty()) {
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(check.faults.size(), 1);
        QVERIFY2(check.faults.first().contains(fault), qPrintable(check.faults.first()));
    }
}

PV_TEST_MAIN(TestLayering)
#include "tst_layering.moc"
