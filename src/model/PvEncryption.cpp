#include "PvEncryption.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QLatin1String method("pbkdf2-sha256");
// About a quarter of a second per derivation on a desktop: cheap for one prompt, costly for
// guessing.
constexpr int iterations = 100000;
constexpr int saltBytes = 16;
constexpr int digestBytes = 32;
// Bounds for verifiers read from files: a file from outside must not make the prompt hang.
constexpr int minIterations = 1000;
constexpr int maxIterations = 1000000;
constexpr int minSaltBytes = 8;
constexpr int maxSaltBytes = 64;
// Passwords are at most this long, so a stored value of this length or less is a clear password
// of an older file.
constexpr int maxPasswordLength = 32;

struct Verifier
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool decodeBase64(const QString &text, QByteArray &bytes)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    bytes = *result;
    return true;
}

bool looksLikeVerifier(const QString &text)
{
    return text.size() > maxPasswordLength && text.startsWith(method + QLatin1Char('$'));
}

// False for anything but a complete verifier within the bounds.
bool parseVerifier(const QString &text, Verifier &verifier)
{
    if (!looksLikeVerifier(text))
        return false;
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    verifier.iterations = parts.at(1).toInt(&ok);
    if (!ok || verifier.iterations < minIterations || verifier.iterations > maxIterations)
        return false;
    if (!decodeBase64(parts.at(2), verifier.salt) || !decodeBase64(parts.at(3), verifier.digest))
        return false;
    return verifier.salt.size() >= minSaltBytes && verifier.salt.size() <= maxSaltBytes
        && verifier.digest.size() == digestBytes;
}

QByteArray derive(const QString &password, const QByteArray &salt, int count)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              count, digestBytes);
}

// Takes the same time wherever the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

void PvEncryption::setPassword(const QString &password)
{
    if (password.isEmpty()) {
        m_passwordVerifier.clear();
        return;
    }
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / int(sizeof(quint32)));
    const QByteArray digest = derive(password, salt, iterations);
    m_passwordVerifier = QStringLiteral("%1$%2$%3$%4")
                             .arg(method)
                             .arg(iterations)
                             .arg(QString::fromLatin1(salt.toBase64()),
                                  QString::fromLatin1(digest.toBase64()));
}

// The answer only gates this program's protected actions; the file stays readable without it.
bool PvEncryption::checkPassword(const QString &password) const
{
    Verifier verifier;
    if (!parseVerifier(m_passwordVerifier, verifier))
        return false;
    return sameBytes(derive(password, verifier.salt, verifier.iterations), verifier.digest);
}

void PvEncryption::write(PvXmlStreamWriter &writer) const
{
    if (m_passwordVerifier.isEmpty() && m_prohibit == 0)
        return;
    writer.writeStartElement(PvXmlKeywords::Encrypted);
    writer.writeStringAttribute(PvXmlKeywords::Password, m_passwordVerifier);
    writer.writeIntAttribute(PvXmlKeywords::Prohibit, m_prohibit);
    writer.writeEndElement();
}

void PvEncryption::read(PvXmlStreamReader &reader)
{
    QString stored;
    {
        const QXmlStreamAttributes attrs = reader.attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::Password: stored = attr.value().toString(); break;
            case PvXmlKeywords::Prohibit: m_prohibit = reader.toInt(attr.value()); break;
            default: break;
            }
        }
    }
    reader.skipCurrentElement();

    m_passwordVerifier.clear();
    if (looksLikeVerifier(stored)) {
        Verifier verifier;
        if (parseVerifier(stored, verifier))
            m_passwordVerifier = stored;
        else
            reader.raiseError(tr("Der Kennwortschutz der Datei ist beschädigt!"));
    } else if (!stored.isEmpty()) {
        // A clear password of an older file: it never stays in memory or goes back to a file.
        setPassword(stored);
    }
    m_encrypted = hasPassword();
}
