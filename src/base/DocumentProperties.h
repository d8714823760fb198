#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// The value type of a custom document property. 0 stands for a missing or unrecognised type.
enum CustomPropertyType {
    NoPropertyType = 0,
    TextPropertyType = 1,
    NumberPropertyType = 2,
    YesNoPropertyType = 3,
    DatePropertyType = 4,
    DateTimePropertyType = 5
};

// One user-defined property of a document. The value is kept as the text that the properties
// dialog writes for its type; nothing here interprets it.
struct CustomProperty
{
    using Type = CustomPropertyType;

    QString name;
    int type = TextPropertyType;
    QString value;

    // The translated display name of a type code; empty for codes outside 1..5.
    static QString typeName(int code);
    // Accepts the German and the English words of a type, ignoring case; 0 for anything else.
    static int typeFromName(const QString &text);

    // The value a property gets when a name of the type is chosen: empty text, "0,00", "Nein",
    // today or now in the default locale's short format.
    static QString initialValue(int type);
    // Value texts as the editors read them: numbers in the German form the number field writes
    // ("1,50"), dates in the default locale's short forms. A
    // text that does not fit its type gives no, 0 or an invalid date, so that the editor opens
    // at its initial value. A two-digit year is taken within fifty years of today.
    static bool yesFromText(const QString &text);
    static double numberFromText(const QString &text);
    static QDate dateFromText(const QString &text);
    static QDateTime dateTimeFromText(const QString &text);

    bool operator==(const CustomProperty &other) const
    {
        return name == other.name && type == other.type && value == other.value;
    }
    bool operator!=(const CustomProperty &other) const { return !(*this == other); }
};

// The descriptive data of one drawing: eight free texts, the custom properties and the defined
// property names with their types. The file information below them is only shown by the
// properties dialog: it is filled just before the dialog opens and never stored. A plain value:
// no signals, no undo, no limits of its own.
class DocumentProperties
{
public:
    DocumentProperties();
    DocumentProperties(const DocumentProperties &) = default;
    DocumentProperties &operator=(const DocumentProperties &) = default;
    virtual ~DocumentProperties();

    // The sixteen defined names a new document starts with, translated when they are built.
    virtual QMap<QString, int> defaultCustomProperties() const;

    // No text, no custom property and the default defined names: nothing worth storing.
    bool isEmpty() const;

    QString title() const { return m_title; }
    QString keywords() const { return m_keywords; }
    QString author() const { return m_author; }
    QString initials() const { return m_initials; }
    QString address() const { return m_address; }
    QString eMail() const { return m_eMail; }
    QString company() const { return m_company; }
    QString comment() const { return m_comment; }
    QList<CustomProperty> customProperties() const { return m_customProperties; }
    QMap<QString, int> customNames() const { return m_customNames; }

    void setTitle(const QString &text) { m_title = text; }
    void setKeywords(const QString &text) { m_keywords = text; }
    void setAuthor(const QString &text) { m_author = text; }
    void setInitials(const QString &text) { m_initials = text; }
    void setAddress(const QString &text) { m_address = text; }
    void setEMail(const QString &text) { m_eMail = text; }
    void setCompany(const QString &text) { m_company = text; }
    void setComment(const QString &text) { m_comment = text; }
    void setCustomProperties(const QList<CustomProperty> &properties) { m_customProperties = properties; }
    void setCustomNames(const QMap<QString, int> &names) { m_customNames = names; }

    // Read-only file information, shown by the properties dialog only.
    QString fileIcon() const { return m_fileIcon; }
    QString fileName() const { return m_fileName; }
    QString directory() const { return m_directory; }
    int fileSize() const { return m_fileSize; }
    QDateTime creationDate() const { return m_creationDate; }
    QDateTime changedDate() const { return m_changedDate; }
    // A negative version hides its line in the dialog; an empty text hides the lines below.
    int version() const { return m_version; }
    QString fileType() const { return m_fileType; }
    QString templateName() const { return m_templateName; }
    QString programVersion() const { return m_programVersion; }
    QString statistic() const { return m_statistic; } // HTML

    void setFileIcon(const QString &path) { m_fileIcon = path; }
    void setFileName(const QString &name) { m_fileName = name; }
    void setDirectory(const QString &path) { m_directory = path; }
    void setFileSize(int bytes) { m_fileSize = bytes; }
    void setCreationDate(const QDateTime &date) { m_creationDate = date; }
    void setChangedDate(const QDateTime &date) { m_changedDate = date; }
    void setVersion(int version) { m_version = version; }
    void setFileType(const QString &text) { m_fileType = text; }
    void setTemplateName(const QString &name) { m_templateName = name; }
    void setProgramVersion(const QString &version) { m_programVersion = version; }
    void setStatistic(const QString &html) { m_statistic = html; }

private:
    QString m_title;
    QString m_keywords;
    QString m_author;
    QString m_initials;
    QString m_address;
    QString m_eMail;
    QString m_company;
    QString m_comment;
    QList<CustomProperty> m_customProperties;
    QMap<QString, int> m_customNames; // name -> CustomPropertyType, case-sensitive order

    QString m_fileIcon;
    QString m_fileName;
    QString m_directory;
    int m_fileSize = 0;
    QDateTime m_creationDate;
    QDateTime m_changedDate;
    int m_version = 0;
    QString m_fileType;
    QString m_templateName;
    QString m_programVersion;
    QString m_statistic;
};
