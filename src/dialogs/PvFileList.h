#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// An ordered list of document files, each with a preview page and a German and an English
// display name, plus one default entry: the ready-made documents of a folder (templates, the
// symbol library). A folder's optional "config.xml" names the documents, their names, preview
// pages and the default; without it every file of the folder that matches the filters is listed.
class PvFileList
{
public:
    struct Entry
    {
        Entry() = default;
        // An empty name becomes the file's base name; a default-made entry keeps its names empty.
        Entry(const QString &fileName, int previewPage, const QString &germanName, const QString &englishName);

        // The German name when the interface language is "de", else the English one.
        QString displayName() const;
        // The preview picture of the entry's page, 96 pixels wide, from the document preview
        // cache; empty when the file gives no picture.
        QIcon icon() const;
        // The same file: names and page take no part. File names are compared exactly, as the
        // file system does on this platform, so "Plan.plv" and "plan.plv" stay two entries.
        bool sameFile(const Entry &other) const { return fileName == other.fileName; }

        QString fileName;
        int previewPage = 1;
        QString germanName;
        QString englishName;
    };

    // Replaces the whole list from the folder; a folder that does not exist gives an empty list.
    void load(const QString &dir, const QStringList &nameFilters);
    // The default index is kept.
    void clear() { m_entries.clear(); }
    int count() const { return m_entries.size(); }
    void append(const Entry &entry) { m_entries.append(entry); }
    // The first position at or after from whose entry is the same file, or -1; a negative from
    // counts from the end.
    int indexOf(const Entry &entry, int from = 0) const;
    // The file becomes the first entry: the existing one moved to the front unchanged, any
    // other entries of the same file removed, or else a new entry with preview page 1 (the
    // first page) and the given names. The list has no length limit; the default index stays.
    void moveToFront(const QString &fileName, const QString &germanName = QString(),
                     const QString &englishName = QString());
    // Drops the entries whose file no longer exists. The default index follows its file; when
    // that file is gone it keeps its number.
    void removeMissingFiles();

    // An index from 0 to count() - 1.
    const Entry &entry(int index) const { return m_entries.at(index); }
    QString fileName(int index) const { return m_entries.at(index).fileName; }
    QString displayName(int index) const { return m_entries.at(index).displayName(); }
    QIcon icon(int index) const { return m_entries.at(index).icon(); }

    // The default entry's file and name; the first entry stands in for a default index beyond
    // the end; empty for an empty list.
    QString defaultFileName() const;
    QString defaultDisplayName() const;
    int defaultIndex() const { return m_defaultIndex; }
    void setDefaultIndex(int index) { m_defaultIndex = index; }

private:
    QList<Entry> m_entries;
    int m_defaultIndex = 0;
};
