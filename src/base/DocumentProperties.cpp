#include "DocumentProperties.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtMath>

// Texts are translated in the dialog's context, so that one translation serves the dialog and
// the record.

QString CustomProperty::typeName(int code)
{
    switch (code) {
    case TextPropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Text");
    case NumberPropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Zahl");
    case YesNoPropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Ja/Nein");
    case DatePropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Datum");
    case DateTimePropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Termin");
    default: return QString();
    }
}

int CustomProperty::typeFromName(const QString &text)
{
    // Fixed German and English words, not the translated names, so that a type text reads
    // back the same whichever language wrote it.
    const auto is = [&text](const char *word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (text.isEmpty())
        return NoPropertyType;
    if (is("Text"))
        return TextPropertyType;
    if (is("Zahl") || is("Number"))
        return NumberPropertyType;
    if (is("Ja/Nein") || is("Yes/No"))
        return YesNoPropertyType;
    if (is("Datum") || is("Date"))
        return DatePropertyType;
    if (is("Termin") || is("Date time"))
        return DateTimePropertyType;
    return NoPropertyType;
}

namespace {

// The dialog's number field writes in the locale of its tab widget, German whatever the system
// is; reading and writing the same fixed locale keeps "1,50" 1.5 on an English or C system.
QLocale numberLocale()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString CustomProperty::initialValue(int type)
{
    switch (type) {
    case NumberPropertyType: return numberLocale().toString(0.0, 'f', 2);
    case YesNoPropertyType: return QCoreApplication::translate("DocumentPropertiesDialog", "Nein");
    // The default locale, as the readers below use: the one the program sets for itself, the
    // system's until it does.
    case DatePropertyType: return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    case DateTimePropertyType: return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    default: return QString();
    }
}

bool CustomProperty::yesFromText(const QString &text)
{
    const QString lower = text.toLower();
    return lower == QLatin1String("ja") || lower == QLatin1String("yes");
}

double CustomProperty::numberFromText(const QString &text)
{
    bool ok = false;
    const double value = numberLocale().toDouble(text, &ok);
    return ok && qIsFinite(value) ? value : 0.0;
}

namespace {

// Qt reads a two-digit year as 19xx, so a date written in a short format of two-digit years
// (German and English ones among them) read back a century early. Such a year is taken in the
// century that puts it within fifty years of today.
QDate nearestCentury(const QDate &date, const QString &format)
{
    if (!date.isValid() || format.contains(QLatin1String("yyyy")) || !format.contains(QLatin1String("yy")))
        return date;
    QDate result = date;
    const int earliest = QDate::currentDate().year() - 50;
    while (result.isValid() && result.year() < earliest)
        result = result.addYears(100);
    return result;
}

} // namespace

QDate CustomProperty::dateFromText(const QString &text)
{
    const QLocale locale;
    return nearestCentury(locale.toDate(text, QLocale::ShortFormat), locale.dateFormat(QLocale::ShortFormat));
}

QDateTime CustomProperty::dateTimeFromText(const QString &text)
{
    const QLocale locale;
    QDateTime value = locale.toDateTime(text, QLocale::ShortFormat);
    if (value.isValid())
        value.setDate(nearestCentury(value.date(), locale.dateTimeFormat(QLocale::ShortFormat)));
    return value;
}

DocumentProperties::DocumentProperties()
{
    m_customNames = defaultCustomProperties();
}

DocumentProperties::~DocumentProperties() = default;

QMap<QString, int> DocumentProperties::defaultCustomProperties() const
{
    QMap<QString, int> names;
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Bearbeiter"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Eigentümer"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Erstellt von"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Erstellt am"), DateTimePropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Abteilung"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Gegenstand"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Gruppe"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Kunde"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Projekt"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Status"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Ziel"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Zweck"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Geprüft am"), DateTimePropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Geprüft von"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Telefon"), TextPropertyType);
    names.insert(QCoreApplication::translate("DocumentPropertiesDialog", "Url"), TextPropertyType);
    return names;
}

bool DocumentProperties::isEmpty() const
{
    return m_title.isEmpty() && m_keywords.isEmpty() && m_author.isEmpty()
        && m_initials.isEmpty() && m_address.isEmpty() && m_eMail.isEmpty()
        && m_company.isEmpty() && m_comment.isEmpty() && m_customProperties.isEmpty()
        && m_customNames == defaultCustomProperties();
}
