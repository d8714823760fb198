/*
 * Carries an item's library flags, name, info text and product contents by value from one item to
 * another. The constructor reads them out, and applyTo writes them into a new item, building a
 * fresh block for each stored content.
 */
#include "PvItemBaseData.h"

#include "PvItem.h"

PvItemBaseData::PvItemBaseData(const PvItem *item)
{
    // PvItemCreateCommand passes its item on unchecked, so null has to leave the defaults: flags
    // 0, empty texts, no contents.
    if (!item)
        return;
    m_libraryFlags = item->libraryFlags();
    m_name = item->name();
    m_info = item->info();
    // Values, not the blocks themselves: the item deletes its blocks when it goes.
    for (const PvProductContent *content : item->contents()) {
        Content copy;
        copy.propertyRanges = content->propertyRanges();
        copy.references = content->references();
        if (content->hasCategory())
            copy.category = content->category();
        m_contents.append(copy);
    }
}

void PvItemBaseData::applyTo(PvItem *item) const
{
    if (!item)
        return;
    item->setLibraryFlags(m_libraryFlags);
    item->setName(m_name);
    item->setInfo(m_info);
    // Blocks are appended, not replaced.
    for (const Content &copy : m_contents) {
        auto *content = new PvProductContent;
        for (const PvProductContent::PropertyRange &range : copy.propertyRanges)
            content->appendPropertyRange(range);
        for (const QString &code : copy.references)
            content->appendReference(code);
        if (copy.category)
            content->setCategory(*copy.category);
        item->appendContent(content);
    }
}
