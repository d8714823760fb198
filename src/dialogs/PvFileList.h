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
        // The preview picture of the entry's page; empty while no preview is at hand.
        QIcon icon() const;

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
    // The file becomes the first entry: an entry of its own, or the existing one moved to the
    // front, any later entries of the same file removed. The list has no length limit.
    void moveToFront(const QString &fileName);
    // Drops the entries whose file no longer exists; the default index stays on its file (the
    // first entry when that file is gone).
    void removeMissingFiles();

    // An index from 0 to count() - 1.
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
