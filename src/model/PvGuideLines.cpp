#include "PvGuideLines.h"

#include "PvGuideLine.h"

PvGuideLines::PvGuideLines(QObject *page, int id)
    : PvObjects(page, id)
{
}

PvObject *PvGuideLines::createObject(int id)
{
    return new PvGuideLine(this, id);
}

PvGuideLine *PvGuideLines::lineAt(int index) const
{
    return qobject_cast<PvGuideLine *>(objectAt(index));
}
