/*
 * Fills an ordered list of documents from a folder, through its config.xml or else a filtered
 * listing, and maintains it as files are used or disappear. load() first gathers parallel lists in
 * which one position stands for one file, then joins them into entries, so these lists have to
 * stay aligned. The default is kept as an index: load() and removeMissingFiles() find it again by
 * file name, while moveToFront() leaves the number as it is.
 */
#include "PvFileList.h"

#include "PvDocumentPreviewCache.h"
#include "PvProcessValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QXmlStreamReader>

namespace {

// The text that directly follows the current start tag; the reader is left at the element's end.
QString elementValue(QXmlStreamReader &reader)
{
    QString value;
    reader.readNext();
    if (reader.isCharacters())
        value = reader.text().toString();
    // Depth starts at 1 for the element already open, and the current token is examined before the
    // next is read, so an empty element ends at once. Nested elements are passed over:
    // "<de>Plan<b/>x</de>" gives "Plan". atEnd() stops the loop in a truncated or malformed file.
    for (int depth = 1;;) {
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        if (depth == 0 || reader.atEnd())
            break;
        reader.readNext();
    }
    return value.trimmed();
}

QString lowerName(const QXmlStreamReader &reader)
{
    // Makes the comparison of tag names independent of case: "FileName" counts as "filename".
    return reader.name().toString().toLower();
}

// Brings a sequence to the length of the file names: one value short gets the default, a
// longer one loses its last value.
template <typename T>
void alignTo(QList<T> &values, int count, const T &fallback)
{
    // After the third file, a list of two values gets the default and one of four loses its last.
    // One step is enough because load() calls this after each file element.
    if (values.size() == count - 1)
        values.append(fallback);
    else if (values.size() > count)
        values.removeLast();
}

} // namespace

// In the initializers the plain names mean the parameters, not the members. baseName() stops at
// the first dot, so "Plan.v2.plv" is named "Plan".
PvFileList::Entry::Entry(const QString &fileName, int previewPage, const QString &germanName,
                         const QString &englishName)
    : fileName(fileName)
    , previewPage(previewPage)
    , germanName(germanName.isEmpty() ? QFileInfo(fileName).baseName() : germanName)
    , englishName(englishName.isEmpty() ? QFileInfo(fileName).baseName() : englishName)
{
}

QString PvFileList::Entry::displayName() const
{
    return Pv::language == QLatin1String("de") ? germanName : englishName;
}

QIcon PvFileList::Entry::icon() const
{
    const QPixmap picture = PvDocumentPreviewCache::preview(fileName, previewPage);
    if (picture.isNull())
        return QIcon();
    QIcon icon;
    // The height follows in proportion: a picture of 192 by 270 becomes 96 by 135.
    icon.addPixmap(picture.scaledToWidth(96, Qt::SmoothTransformation), QIcon::Normal, QIcon::Off);
    return icon;
}

void PvFileList::load(const QString &dir, const QStringList &nameFilters)
{
    m_defaultIndex = 0;
    m_entries.clear();
    if (!QFileInfo(dir).isDir())
        return;

    QStringList files;
    QList<int> pages;
    QStringList german;
    QStringList english;
    QString defaultFile;
    bool fromConfig = false;

    QFile config(dir + QStringLiteral("/config.xml"));
    // Once config.xml can be opened it alone decides; even if it names no files, the folder is not
    // listed instead.
    if (config.open(QIODevice::ReadOnly)) {
        fromConfig = true;
        QXmlStreamReader reader(&config);
        if (reader.readNextStartElement() && lowerName(reader) == QLatin1String("files")) {
            while (reader.readNextStartElement()) {
                if (lowerName(reader) != QLatin1String("file")) {
                    reader.skipCurrentElement();
                    continue;
                }
                bool isDefault = false;
                while (reader.readNextStartElement()) {
                    const QString name = lowerName(reader);
                    if (name == QLatin1String("filename")) {
                        files.append(dir + QLatin1Char('/') + elementValue(reader));
                    } else if (name == QLatin1String("displayname")) {
                        while (reader.readNextStartElement()) {
                            const QString language = lowerName(reader);
                            if (language == QLatin1String("de"))
                                german.append(elementValue(reader));
                            else if (language == QLatin1String("en"))
                                english.append(elementValue(reader));
                            else
                                reader.skipCurrentElement();
                        }
                    } else if (name == QLatin1String("default")) {
                        // Text that is not a number reads as 0, so "1" marks the default while "0"
                        // or "yes" does not.
                        isDefault = elementValue(reader).toInt() > 0;
                    } else if (name == QLatin1String("previewpage")) {
                        pages.append(elementValue(reader).toInt());
                    } else {
                        reader.skipCurrentElement();
                    }
                }
                // Evaluated after all children of the element, so the default mark may stand
                // before the file name. If several files are marked, the last one wins.
                if (isDefault && !files.isEmpty())
                    defaultFile = files.last();
                alignTo(pages, files.size(), 1);
                alignTo(german, files.size(), QString());
                alignTo(english, files.size(), QString());
            }
        }
        // A malformed file ends the reading; what was read until then stands.
        config.close();
    } else {
        const QFileInfoList listed = QDir(dir).entryInfoList(nameFilters, QDir::Files, QDir::Name);
        for (const QFileInfo &info : listed) {
            files.append(info.absoluteFilePath());
            pages.append(1);
            german.append(info.baseName());
            english.append(info.baseName());
        }
    }

    for (int i = 0; i < files.size(); ++i) {
        // A configuration may name files that are not there; they are left out. Index i still fits
        // the parallel lists, as nothing is removed from them.
        if (fromConfig && !QFileInfo::exists(files.at(i)))
            continue;
        m_entries.append(Entry(files.at(i), pages.value(i, 1), german.value(i), english.value(i)));
        // The index counts the entries kept, not the files read: if the first of three files is
        // missing and the third is the default, the index is 1.
        if (files.at(i) == defaultFile)
            m_defaultIndex = m_entries.size() - 1;
    }
}

int PvFileList::indexOf(const Entry &entry, int from) const
{
    // With five entries, -1 starts at 4 and -9 is limited to 0.
    if (from < 0)
        from = qMax(0, m_entries.size() + from);
    for (int i = from; i < m_entries.size(); ++i) {
        if (m_entries.at(i).sameFile(entry))
            return i;
    }
    return -1;
}

void PvFileList::moveToFront(const QString &fileName, const QString &germanName, const QString &englishName)
{
    // Page 1, the page under which the main window keeps the picture of every drawing it opens:
    // the entry's icon is then that picture, not a second reading of the file.
    Entry entry(fileName, 1, germanName, englishName);
    const int found = indexOf(entry);
    if (found < 0) {
        m_entries.prepend(entry);
        return;
    }
    m_entries.move(found, 0);
    // Runs backwards so that a removal does not shift entries still to be examined, and stops
    // before 0 to spare the entry just moved there.
    for (int i = m_entries.size() - 1; i > 0; --i) {
        if (m_entries.at(i).sameFile(m_entries.first()))
            m_entries.removeAt(i);
    }
}

void PvFileList::removeMissingFiles()
{
    // Taken before anything is removed; afterwards the index may point to another file.
    const QString defaultFile = defaultFileName();
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(m_entries.at(i).fileName))
            m_entries.removeAt(i);
    }
    // If the default was at 2 and entry 0 has gone, it is found at 1. If its own file has gone,
    // nothing matches and the number stays.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).fileName == defaultFile) {
            m_defaultIndex = i;
            break;
        }
    }
}

QString PvFileList::defaultFileName() const
{
    if (m_entries.isEmpty())
        return QString();
    // value() falls back to the first entry for an index outside the list, which setDefaultIndex()
    // and removals can leave behind.
    return m_entries.value(m_defaultIndex, m_entries.first()).fileName;
}

QString PvFileList::defaultDisplayName() const
{
    if (m_entries.isEmpty())
        return QString();
    return m_entries.value(m_defaultIndex, m_entries.first()).displayName();
}
