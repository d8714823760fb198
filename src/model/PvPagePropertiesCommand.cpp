/*
 * Changes a page's settings as one undoable step by exchanging values. The constructor copies the
 * current values from the page and its document, and restore() swaps the held set with the live
 * one, so a second call reverses the first. hasEffect() and apply() compare the two sets, the
 * former to detect a difference, the latter to choose the step's text.
 */
#include "PvPagePropertiesCommand.h"

#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvPage.h"

#include <QtMath>

namespace {

// Null for a null page and for one whose container is not a PvDocument; callers then leave header
// and footer out.
PvDocument *documentOf(const PvPage *page)
{
    return page ? qobject_cast<PvDocument *>(page->container()) : nullptr;
}

} // namespace

PvPagePropertiesCommand::PvPagePropertiesCommand(PvPage *page, const QString &text)
    : PvObjectPropertiesCommand(page->relatedObject(Pv::PagePropertiesCommandId), page)
{
    const PvPageSettings &settings = page->settings();
    m_info = settings.info;
    m_paper.width = settings.paperWidth;
    m_paper.height = settings.paperHeight;
    m_paper.code = settings.paperSize;
    m_paper.orientation = settings.paperOrientation;
    m_frame = settings.frame;
    if (PvDocument *document = documentOf(page)) {
        m_header = document->header();
        m_footer = document->footer();
    }
    if (!macro())
        setText(text.isEmpty() ? tr("Seiteneigenschaften ändern") : text);
}

int PvPagePropertiesCommand::id() const
{
    return Pv::PagePropertiesCommandId;
}

bool PvPagePropertiesCommand::samePaper(const PvPage *page) const
{
    const PvPageSettings &settings = page->settings();
    // The code alone is not enough: two custom papers share one code but can differ in size.
    return settings.paperSize == m_paper.code && qFuzzyCompare(settings.paperWidth, m_paper.width)
           && qFuzzyCompare(settings.paperHeight, m_paper.height)
           && settings.paperOrientation == m_paper.orientation;
}

bool PvPagePropertiesCommand::hasEffect() const
{
    const auto *page = qobject_cast<const PvPage *>(object());
    if (!page)
        return false;
    if (page->name() != storedName() || page->settings().info != m_info || !samePaper(page)
        || page->settings().frame != m_frame)
        return true;
    const PvDocument *document = documentOf(page);
    return document && (document->header() != m_header || document->footer() != m_footer);
}

void PvPagePropertiesCommand::restore()
{
    auto *page = qobject_cast<PvPage *>(restoreName());
    if (!page)
        return;
    PvPageSettings &settings = page->settings();
    std::swap(settings.info, m_info);
    std::swap(settings.paperWidth, m_paper.width);
    std::swap(settings.paperHeight, m_paper.height);
    std::swap(settings.paperSize, m_paper.code);
    std::swap(settings.paperOrientation, m_paper.orientation);
    std::swap(settings.frame, m_frame);
    if (PvDocument *document = documentOf(page)) {
        // The swap writes into the document itself, so the new header and footer hold for its
        // other pages too.
        std::swap(document->header(), m_header);
        std::swap(document->footer(), m_footer);
    }
    // Comes after the swaps, so that the page works from the new width and height.
    page->applyPaperSize();
}

void PvPagePropertiesCommand::apply()
{
    const auto *page = qobject_cast<const PvPage *>(object());
    if (!page || macro())
        return;
    // A changed name, description or paper keeps the general text, since the texts below would
    // name only part of the step.
    if (page->name() != storedName() || page->settings().info != m_info || !samePaper(page))
        return;
    const PvDocument *document = documentOf(page);
    const bool frameSame = page->settings().frame == m_frame;
    const bool headerSame = !document || document->header() == m_header;
    const bool footerSame = !document || document->footer() == m_footer;
    // With the same frame and footer but another header the step reads "Kopfzeile ändern". A frame
    // changed together with the header or footer matches no branch and keeps its text.
    if (frameSame && headerSame && !footerSame)
        setText(tr("Fußzeile ändern"));
    else if (frameSame && !headerSame && footerSame)
        setText(tr("Kopfzeile ändern"));
    else if (frameSame && !headerSame && !footerSame)
        setText(tr("Kopf/Fußzeile ändern"));
    else if (!frameSame && headerSame && footerSame)
        setText(tr("Seitenrahmen ändern"));
}
