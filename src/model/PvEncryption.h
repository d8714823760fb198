#pragma once

#include <QCoreApplication>
#include <QString>

class PvXmlStreamReader;
class PvXmlStreamWriter;

// The protection record of a document: whether it is saved in the "encrypted" container, its
// password and the actions that need the password. Neither makes a drawing secret: the container
// only compresses and scrambles, so the file's content can be read without the password. The
// password is a verifier that this program checks before the protected actions: editing always
// (the encrypt dialog sets its bit with every password), viewing, printing or exporting where
// prohibit() chooses them. The password itself is never kept: the record holds a salted
// PBKDF2-HMAC-SHA-256 verifier, and every password prompt decides through checkPassword.
class PvEncryption
{
    Q_DECLARE_TR_FUNCTIONS(PvEncryption)
public:
    // Bits of prohibit().
    enum Action { Edit = 1, View = 2, Print = 4, Export = 8 };

    bool isEncrypted() const { return m_encrypted; }
    void setEncrypted(bool encrypted) { m_encrypted = encrypted; }
    int prohibit() const { return m_prohibit; }
    void setProhibit(int actions) { m_prohibit = actions; }

    bool hasPassword() const { return !m_passwordVerifier.isEmpty(); }
    // Self-describing: method, iteration count, salt and digest; always longer than 32
    // characters, the longest password a document may have.
    QString passwordVerifier() const { return m_passwordVerifier; }

    // An empty password removes the protection's password; any other gets a new verifier with
    // a fresh salt.
    void setPassword(const QString &password);
    // False when there is no verifier.
    bool checkPassword(const QString &password) const;

    // The "encrypted" element, or nothing without verifier and protected actions.
    void write(PvXmlStreamWriter &writer) const;
    // Called on the start of "encrypted". A clear password of an older file is turned into a
    // verifier at once; a verifier out of any sane range raises a reader error.
    void read(PvXmlStreamReader &reader);

private:
    bool m_encrypted = false;
    QString m_passwordVerifier;
    int m_prohibit = 0;
};
