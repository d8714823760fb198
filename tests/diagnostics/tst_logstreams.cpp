#include "PvTest.h"

#include "Crypt_process_holder.h"
#include "File_data_stream.h"
#include "File_text_stream.h"
#include "None_crypt_process.h"
#include "PvLogReader.h"
#include "Xor_crypt_process.h"

#include <QBuffer>
#include <QTemporaryDir>

class TestLogStreams : public QObject
{
    Q_OBJECT
private slots:
    void xorScrambles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::newRow("shorter than key") << QByteArray("ab") << "\x01\x02\x03" << QByteArray("\x60\x60");
        // The key starts again at its first character after its last.
        QTest::newRow("key repeats") << QByteArray("aaaaa") << "\x01\x02" << QByteArray("\x60\x63\x60\x63\x60");
        QTest::newRow("key char above 255 is 0")
            << QByteArray("abc") << QString(QChar(0x01)) + QChar(0x20AC) + QChar(0xFF)
            << QByteArray("\x60" "b" "\x9c");
        QTest::newRow("empty key drops the data") << QByteArray("abc") << QString() << QByteArray();
        QTest::newRow("empty data") << QByteArray() << "quaml" << QByteArray();
    }

    void xorScrambles()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, key);
        QFETCH(QByteArray, scrambled);
        Xor_crypt_process xorProcess;
        QCOMPARE(xorProcess.encrypt(data, key), scrambled);
        // Every call starts at the key's first character.
        QCOMPARE(xorProcess.encrypt(data, key), scrambled);
        if (!key.isEmpty())
            QCOMPARE(xorProcess.decrypt(scrambled, key), data);
    }

    void otherProcesses()
    {
        const QByteArray data("Zeile \xe4\n", 8);
        None_crypt_process none;
        QCOMPARE(none.encrypt(data, QStringLiteral("k")), data);
        QCOMPARE(none.decrypt(data, QString()), data);
        Abstract_crypt_process bare;
        QCOMPARE(bare.encrypt(data, QStringLiteral("k")), QByteArray());
        QCOMPARE(bare.decrypt(data, QStringLiteral("k")), QByteArray());

        Crypt_process_holder holder;
        QVERIFY(!holder.scrambled);
        QCOMPARE(holder.process->encrypt(data, QStringLiteral("k")), data);
        holder.use_xor_process();
        QVERIFY(holder.scrambled);
        QCOMPARE(holder.process->encrypt(data, QStringLiteral("k")), PvTest::xorWithKey(data, QStringLiteral("k")));
    }

    void dataStreamWritesBigEndianRecords()
    {
        QBuffer buffer;
        File_data_stream stream(12);
        stream.write(&buffer, "lost"); // not open: nothing
        QVERIFY(buffer.data().isEmpty());
        buffer.open(QIODevice::WriteOnly);
        stream.write(&buffer, "<1><STREAMVERSION:12>");
        stream.write(&buffer, QByteArray());
        QCOMPARE(buffer.data(), QByteArray("\x00\x00\x00\x15<1><STREAMVERSION:12>\x00\x00\x00\x00", 29));
    }

    void dataStreamReadsBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("text");
        const QString key = QStringLiteral("w5k8r");
        const QByteArray header("\x00\x00\x00\x15<1><STREAMVERSION:12>", 25);
        auto record = [&key](const QByteArray &line) {
            const QByteArray bytes = PvTest::xorWithKey(line, key);
            QByteArray out(4, '\0');
            out[2] = char(bytes.size() >> 8);
            out[3] = char(bytes.size() & 0xff);
            return out + bytes;
        };
        QTest::newRow("header only") << header << QByteArray();
        QTest::newRow("header between records")
            << header + record("eins\n") + header + record("zwei\n") << QByteArray("eins\nzwei\n");
        QTest::newRow("truncated last record")
            << header + record("eins\n") + record("zwei\n").left(7) << QByteArray("eins\n");
        QTest::newRow("truncated length") << record("eins\n") + QByteArray(2, '\0') << QByteArray("eins\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray();
    }

    void dataStreamReadsBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plenvo.log"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QFile in(path);
        File_data_stream stream(12);
        QCOMPARE(stream.read(&in, QStringLiteral("w5k8r")), text);
        QCOMPARE(PvTest::readLogText(path, QStringLiteral("w5k8r")).toLatin1(), text);
    }

    void textStreamKeepsEveryByte()
    {
        QByteArray bytes;
        for (int i = 1; i < 256; ++i)
            bytes += char(i);
        QBuffer buffer;
        File_text_stream stream;
        stream.write(&buffer, bytes); // not open: nothing
        QVERIFY(buffer.data().isEmpty());
        buffer.open(QIODevice::WriteOnly);
        stream.write(&buffer, bytes);
        QCOMPARE(buffer.data(), bytes);
        buffer.close();
        File_text_stream reader;
        QCOMPARE(reader.read(&buffer, QString()), bytes);

        QFile missing(QStringLiteral("/nonexistent/folder/Plenvo.log"));
        QCOMPARE(File_text_stream().read(&missing, QString()), QByteArray());
    }
};

PV_TEST_MAIN(TestLogStreams)
#include "tst_logstreams.moc"
