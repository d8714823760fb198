/*
 * Checks how PvEncryption turns a password into a verifier, saves it with the prohibit flags in an
 * "encrypted" element and judges what it reads back. A verifier is one text of four fields
 * separated by "$": the scheme, the iteration count, the salt and the digest, the last two in
 * Base64. Tests go from setPassword() and setProhibit() through written() to readInto(), while
 * corpus() supplies stored files. checkPassword() is the way to compare passwords, since equal
 * passwords give different verifiers.
 */
#include "PvTest.h"

#include "PvEncryption.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QFile>

namespace {

QByteArray written(const PvEncryption &record)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { record.write(writer); });
}

// Reads the first "encrypted" child of the root of data into record; the reader's error text.
QString readInto(PvEncryption &record, const QByteArray &data)
{
    return PvXmlFixture::readRootChildren(data, PvXmlKeywords::Encrypted, [&](PvXmlStreamReader &reader) { record.read(reader); });
}

QByteArray corpus(const char *name)
{
    QFile file(QStringLiteral(PV_TEST_DATA_DIR "/xml/") + QLatin1String(name));
    // qFatal ends the whole test program, so a missing file cannot pass for an empty document.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", name);
    return file.readAll();
}

QByteArray inRoot(const QByteArray &element)
{
    return "<plen-vo version=\"2.0\">" + element + "</plen-vo>";
}

} // namespace

class TestEncryption : public QObject
{
    Q_OBJECT
private slots:
    void verifierHoldsNoPassword();
    void samePasswordGivesDifferentVerifiers();
    void emptyPasswordClearsTheVerifier();
    void writtenElement();
    void verifierSurvivesARoundTrip();
    void verifierOfAnotherImplementationIsAccepted();
    void clearPasswordOfAnOlderFileBecomesAVerifier();
    void damagedVerifierIsRefused_data();
    void damagedVerifierIsRefused();
    void recordWithoutPasswordStaysUnprotected();
};

void TestEncryption::verifierHoldsNoPassword()
{
    PvEncryption record;
    // A record without a password matches nothing, rather than letting any input through.
    QVERIFY(!record.checkPassword(QStringLiteral("geheim")));
    record.setPassword(QStringLiteral("Rührwerk 3"));
    const QString verifier = record.passwordVerifier();
    QVERIFY(verifier.size() > 32);
    QVERIFY(verifier.startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY(!verifier.contains(QLatin1String("Rührwerk")));
    QVERIFY(record.checkPassword(QStringLiteral("Rührwerk 3")));
    QVERIFY(!record.checkPassword(QStringLiteral("rührwerk 3")));
    QVERIFY(!record.checkPassword(QString()));
}

void TestEncryption::samePasswordGivesDifferentVerifiers()
{
    PvEncryption first;
    PvEncryption second;
    first.setPassword(QStringLiteral("Kessel"));
    second.setPassword(QStringLiteral("Kessel"));
    // This needs a salt that changes with each call. Two verifier texts therefore cannot tell
    // whether their passwords are equal.
    QVERIFY(first.passwordVerifier() != second.passwordVerifier());
    QVERIFY(first.checkPassword(QStringLiteral("Kessel")));
    QVERIFY(second.checkPassword(QStringLiteral("Kessel")));
}

void TestEncryption::emptyPasswordClearsTheVerifier()
{
    PvEncryption record;
    record.setPassword(QStringLiteral("Kessel"));
    // An empty password removes the protection; it is not hashed like other input. Even the empty
    // string then fails the check.
    record.setPassword(QString());
    QVERIFY(!record.hasPassword());
    QVERIFY(!record.checkPassword(QString()));
}

void TestEncryption::writtenElement()
{
    PvEncryption record;
    QCOMPARE(written(record), QByteArray());

    record.setProhibit(PvEncryption::Print);
    // A flag alone is enough for the element to be written, with the password attribute present
    // but empty.
    QCOMPARE(written(record), QByteArray("<encrypted password=\"\" prohibit=\"4\"/>"));

    record.setPassword(QStringLiteral("Kessel"));
    // Setting flags replaces the earlier ones: after Print (4), Edit gives 1 and not 5.
    record.setProhibit(PvEncryption::Edit);
    const QByteArray xml = written(record);
    // The salt varies, so the expected text is taken from the record itself.
    QCOMPARE(xml, "<encrypted password=\"" + record.passwordVerifier().toLatin1() + "\" prohibit=\"1\"/>");
    QVERIFY(!xml.contains("Kessel"));
}

void TestEncryption::verifierSurvivesARoundTrip()
{
    PvEncryption record;
    record.setPassword(QStringLiteral("Wärmetauscher"));
    record.setProhibit(PvEncryption::Edit | PvEncryption::Export);

    PvEncryption read;
    QCOMPARE(readInto(read, inRoot(written(record))), QString());
    QCOMPARE(read.passwordVerifier(), record.passwordVerifier());
    // Edit contributes 1, as in writtenElement, and Export the bit worth 8: together 9.
    QCOMPARE(read.prohibit(), 9);
    QVERIFY(read.isEncrypted());
    // Passing on a different object shows that the saved text carries everything the check needs,
    // salt and iteration count included.
    QVERIFY(read.checkPassword(QStringLiteral("Wärmetauscher")));
}

void TestEncryption::verifierOfAnotherImplementationIsAccepted()
{
    // Made with an independent PBKDF2-HMAC-SHA-256 over the UTF-8 bytes of "Pümpe-7".
    PvEncryption record;
    QCOMPARE(readInto(record, corpus("encrypted_verifier.plv")), QString());
    // The ü is two bytes in UTF-8 but one in Latin-1, so hashing another encoding would give a
    // different digest and fail here.
    QVERIFY(record.checkPassword(QStringLiteral("Pümpe-7")));
    QVERIFY(!record.checkPassword(QStringLiteral("Pumpe-7")));
    QCOMPARE(record.prohibit(), 3);
}

void TestEncryption::clearPasswordOfAnOlderFileBecomesAVerifier()
{
    PvEncryption record;
    QCOMPARE(readInto(record, corpus("encrypted_clear.plv")), QString());
    QVERIFY(record.isEncrypted());
    QCOMPARE(record.prohibit(), 5);
    // The password works right after reading while the stored text already differs from it, so the
    // conversion happens during the read and does not wait for a save.
    QVERIFY(record.checkPassword(QStringLiteral("Anlage 1")));
    QVERIFY(record.passwordVerifier() != QLatin1String("Anlage 1"));
    // The next save writes the verifier, never the clear text.
    QVERIFY(!written(record).contains("Anlage 1"));
}

void TestEncryption::damagedVerifierIsRefused_data()
{
    QTest::addColumn<QString>("verifier");
    // The salt's 24 Base64 characters stand for 16 bytes, the digest's 44 for 32 bytes, the length
    // of a SHA-256 result. Every row below spoils one part and keeps the rest well formed, so a
    // failure points to one check.
    const QString salt = QStringLiteral("AAECAwQFBgcICQoLDA0ODw==");
    const QString digest = QStringLiteral("93+7IQk62fXt4lMU57k1zfBiSLpy2qvUCZfYQWiye/c=");
    // Each of these would make a password prompt run for hours or fail in odd ways.
    QTest::newRow("huge iteration count") << QStringLiteral("pbkdf2-sha256$2000000000$%1$%2").arg(salt, digest);
    // The count above still fits a 32-bit int and needs an upper limit; this one exceeds
    // 2147483647 and has to be caught while parsing.
    QTest::newRow("iteration count beyond int") << QStringLiteral("pbkdf2-sha256$99999999999$%1$%2").arg(salt, digest);
    QTest::newRow("zero iterations") << QStringLiteral("pbkdf2-sha256$0$%1$%2").arg(salt, digest);
    QTest::newRow("negative iterations") << QStringLiteral("pbkdf2-sha256$-5$%1$%2").arg(salt, digest);
    QTest::newRow("huge salt") << QStringLiteral("pbkdf2-sha256$2000$%1$%2")
                                     .arg(QString::fromLatin1(QByteArray(4096, 'x').toBase64()), digest);
    // By default QByteArray::fromBase64 skips characters outside the alphabet, so the "*" is
    // noticed only by a stricter decode.
    QTest::newRow("salt not base64") << QStringLiteral("pbkdf2-sha256$2000$A*ECAwQFBgcICQoLDA0ODw==$%1").arg(digest);
    QTest::newRow("short digest") << QStringLiteral("pbkdf2-sha256$2000$%1$AAECAwQFBgcICQoLDA0ODw==").arg(salt);
    // Without the "$" between salt and digest only three fields remain.
    QTest::newRow("missing field") << QStringLiteral("pbkdf2-sha256$2000$%1%2").arg(salt, digest);
}

void TestEncryption::damagedVerifierIsRefused()
{
    QFETCH(QString, verifier);
    PvEncryption record;
    const QString error = readInto(
        record, inRoot("<encrypted password=\"" + verifier.toLatin1() + "\" prohibit=\"3\"/>"));
    QCOMPARE(error, QStringLiteral("Der Kennwortschutz der Datei ist beschädigt!"));
    QVERIFY(!record.hasPassword());
    // Although the element asks for prohibit 3, a refused verifier leaves the record unencrypted.
    QVERIFY(!record.isEncrypted());
    QVERIFY(!record.checkPassword(QStringLiteral("Pümpe-7")));
}

void TestEncryption::recordWithoutPasswordStaysUnprotected()
{
    PvEncryption record;
    // The unknown attribute is ignored, and prohibit 0 without a password equals a fresh record,
    // so nothing is written afterwards.
    QCOMPARE(readInto(record, inRoot("<encrypted colour=\"blue\" prohibit=\"0\"/>")), QString());
    QVERIFY(!record.isEncrypted());
    QVERIFY(!record.hasPassword());
    QCOMPARE(written(record), QByteArray());

    QCOMPARE(readInto(record, inRoot("<encrypted prohibit=\"x\"/>")),
             QStringLiteral("Fehler beim Konvertieren in eine Ganzzahl!"));
    // The failed conversion leaves the earlier value in place.
    QCOMPARE(record.prohibit(), 0);
}

PV_TEST_MAIN(TestEncryption)
#include "tst_encryption.moc"
