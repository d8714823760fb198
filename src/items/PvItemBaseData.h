#pragma once

#include "PvProductContent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class PvItem;

// A copy of what the item base owns beside its place on the page: library flags, name, info
// text and product contents. The commands that delete an item or dissolve a group keep one, so
// that the item their undo builds anew under the old id comes back whole, whatever its kind.
class PvItemBaseData
{
public:
    PvItemBaseData() = default;
    explicit PvItemBaseData(const PvItem *item);

    // Gives a newly built item the stored values; it takes copies of the product contents.
    void applyTo(PvItem *item) const;

private:
    struct Content
    {
        QList<PvProductContent::PropertyRange> propertyRanges;
        QStringList references;
        std::optional<QString> category;
    };

    int m_libraryFlags = 0;
    QString m_name;
    QString m_info;
    QList<Content> m_contents;
};
