/*
 * Checks File_compressor by packing files from one temporary folder into another and reading the
 * archive back with unpack, a separate reader of the format. A test sets the output folder and
 * perhaps a name, calls compress(), and at once looks at the finished signal, the status text and
 * the archive, so packing has to be done when the call returns. The folder is passed with its
 * trailing slash, because folder and name are joined as they stand.
 */
#include "PvTest.h"

#include "File_compressor.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

struct Packed
{
    // Kept as raw bytes, so that namesAreLatin1 can check the encoding and not just the text.
    QByteArray name;
    QByteArray content;
};

// Unpacks an archive the way the receiving side does: qUncompress, then pairs of records of a
// 32-bit big-endian length and that many bytes until the payload ends.
QList<Packed> unpack(const QString &archivePath, bool *ok)
{
    *ok = false;
    // ok becomes true only after the whole payload has been read; an earlier return leaves it
    // false, which tells a bad archive from a good one.
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // qUncompress reads the format of qCompress, zlib data behind a four-byte length, and returns
    // an empty array for damaged input. That case is refused below together with an empty payload.
    const QByteArray payload = qUncompress(file.readAll());
    QList<QByteArray> records;
    // Start of the next record. For "b.log" with its 13 bytes of content it moves from 0 to 9 (4 +
    // 5) and then to 26 (4 + 13).
    int at = 0;
    while (at < payload.size()) {
        if (payload.size() - at < 4)
            return {};
        const quint32 length = qFromBigEndian<quint32>(payload.constData() + at);
        at += 4;
        // Compared as unsigned before the casts to int below: a huge length is refused here and
        // can't turn negative. The left side can't be negative, as at stays within the payload.
        if (quint32(payload.size() - at) < length)
            return {};
        records << payload.mid(at, int(length));
        at += int(length);
    }
    // An odd number means a name without content. An empty payload has 0 records and would pass as
    // even, so it is tested on its own.
    if (records.size() % 2 != 0 || payload.isEmpty())
        return {};
    QList<Packed> packed;
    for (int i = 0; i < records.size(); i += 2)
        packed << Packed{records.at(i), records.at(i + 1)};
    *ok = true;
    return packed;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failure here leaves only this helper; the calling test is marked as failed but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are surely on disk only when file is closed at the end of this function, before
    // the compressor opens it.
    file.write(bytes);
}

} // namespace

class TestFileCompressor : public QObject
{
    Q_OBJECT
private slots:
    void outputName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::newRow("without a dot gets the suffix") << "Plenvo-Logs" << "Plenvo-Logs.kvp";
        QTest::newRow("with a dot is kept") << "zipped.zip" << "zipped.zip";
        QTest::newRow("a dot anywhere counts") << "a.b-c" << "a.b-c";
    }

    void outputName()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        File_compressor compressor;
        // The default name, which the tests that set no name rely on when they look for the
        // archive.
        QCOMPARE(compressor.outputName(), QStringLiteral("zipped.zip"));
        compressor.setOutputName(given);
        QCOMPARE(compressor.outputName(), stored);
    }

    // The receiving side gets every readable file back, by bare name and exact bytes, in list
    // order; a missing file among them is left out and the run still counts as a success.
    void packsReadableFilesInOrder()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        // 70000 exceeds 65535, so the length needs more than two bytes (0x00011170) and a wrong
        // byte order would show. As 7 is odd, i * 7 % 256 runs through all 256 byte values, zero
        // and line ends included.
        QByteArray binary;
        for (int i = 0; i < 70000; ++i)
            binary.append(char(i * 7 % 256));
        // The "\r\n" would show up a conversion of line ends on the way.
        writeFile(in.filePath("b.log"), "second\r\nline\n");
        writeFile(in.filePath("a.log"), binary);
        writeFile(in.filePath("empty.log"), QByteArray());

        File_compressor compressor;
        compressor.setOutputFolder(out.path() + QLatin1Char('/'));
        compressor.setOutputName(QStringLiteral("Plenvo-Logs"));
        QSignalSpy finished(&compressor, &File_compressor::finished);
        compressor.compress({in.filePath("b.log"), in.filePath("missing.log"), in.filePath("a.log"),
                             in.filePath("empty.log")});
        // One signal for the whole run, not one per file.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(compressor.status(), QStringLiteral("No Error"));

        bool ok = false;
        const QList<Packed> packed = unpack(out.filePath("Plenvo-Logs.kvp"), &ok);
        QVERIFY(ok);
        QCOMPARE(packed.size(), 3);
        QCOMPARE(packed.at(0).name, QByteArray("b.log"));
        QCOMPARE(packed.at(0).content, QByteArray("second\r\nline\n"));
        QCOMPARE(packed.at(1).name, QByteArray("a.log"));
        QCOMPARE(packed.at(1).content, binary);
        // An empty file still takes two records, the second with length 0, so the pairing holds.
        QCOMPARE(packed.at(2).name, QByteArray("empty.log"));
        QCOMPARE(packed.at(2).content, QByteArray());
    }

    void namesAreLatin1()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        const QString name = QStringLiteral("Prüfung.log");
        writeFile(in.filePath(name), "x");
        File_compressor compressor;
        compressor.setOutputFolder(out.path() + QLatin1Char('/'));
        compressor.compress({in.filePath(name)});
        bool ok = false;
        const QList<Packed> packed = unpack(out.filePath("zipped.zip"), &ok);
        QVERIFY(ok);
        QCOMPARE(packed.size(), 1);
        // The literal is split because "f" is a hex digit and would otherwise be read as part of
        // the escape \xfc, the Latin-1 byte for "ü".
        QCOMPARE(packed.at(0).name, QByteArray("Pr\xfc" "fung.log"));
    }

    // Nothing to pack writes no archive; the status tells why (empty for an empty list, the
    // last missing file otherwise, without a blank before "does").
    void nothingPacked_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("status");
        QTest::newRow("empty list") << QStringList() << QString();
        QTest::newRow("only missing files") << QStringList{"one.log", "two.log"}
                                            << "Inputfile %1/two.logdoes not exists.";
    }

    void nothingPacked()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, status);
        QTemporaryDir in;
        QTemporaryDir out;
        QStringList files;
        for (const QString &name : names)
            files << in.filePath(name);
        File_compressor compressor;
        compressor.setOutputFolder(out.path() + QLatin1Char('/'));
        QSignalSpy finished(&compressor, &File_compressor::finished);
        compressor.compress(files);
        QCOMPARE(finished.count(), 1);
        // The temporary folder is known only at run time, so the row carries %1 for it; arg() is
        // skipped for the empty status, which has no place for it.
        QCOMPARE(compressor.status(), status.contains("%1") ? status.arg(in.path()) : status);
        QVERIFY(!QFile::exists(out.filePath("zipped.zip")));
    }

    void existingArchiveIsReplaced()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        // Much longer than the new archive, so writing over it without truncating would leave old
        // bytes at the end.
        writeFile(out.filePath("zipped.zip"), QByteArray(100000, 'o'));
        writeFile(in.filePath("new.log"), "new");
        File_compressor compressor;
        compressor.setOutputFolder(out.path() + QLatin1Char('/'));
        compressor.compress({in.filePath("new.log")});
        QCOMPARE(compressor.status(), QStringLiteral("No Error"));
        bool ok = false;
        const QList<Packed> packed = unpack(out.filePath("zipped.zip"), &ok);
        QVERIFY(ok);
        QCOMPARE(packed.size(), 1);
        QCOMPARE(packed.at(0).content, QByteArray("new"));
    }

    // A link planted where the archive goes is replaced; the file it points at stays as it was.
    void linkInPlaceOfTheArchiveIsNotFollowed()
    {
        QTemporaryDir in;
        QTemporaryDir out;
        writeFile(in.filePath("victim"), "keep me");
        QVERIFY(QFile::link(in.filePath("victim"), out.filePath("zipped.zip")));
        writeFile(in.filePath("a.log"), "a");
        File_compressor compressor;
        compressor.setOutputFolder(out.path() + QLatin1Char('/'));
        compressor.compress({in.filePath("a.log")});
        QCOMPARE(compressor.status(), QStringLiteral("No Error"));
        QFile victim(in.filePath("victim"));
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep me"));
        // isSymLink() looks at the entry itself and doesn't follow it, so this shows that the link
        // is gone and a real file stands there.
        QVERIFY(!QFileInfo(out.filePath("zipped.zip")).isSymLink());
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir in;
        writeFile(in.filePath("a.log"), "a");
        File_compressor compressor;
        // The parent folders don't exist, so opening fails whatever rights the user has.
        const QString folder = in.filePath("no/such/folder/");
        compressor.setOutputFolder(folder);
        QSignalSpy finished(&compressor, &File_compressor::finished);
        compressor.compress({in.filePath("a.log")});
        QCOMPARE(finished.count(), 1);
        // Only the start is compared, because the rest is the system's error text, which differs
        // between platforms.
        QVERIFY2(compressor.status().startsWith(QStringLiteral("Can not open the outputfile: ") + folder
                                                + QStringLiteral("zipped.zipFileerrorstring: ")),
                 qPrintable(compressor.status()));
    }
};

PV_TEST_MAIN(TestFileCompressor)
#include "tst_filecompressor.moc"
