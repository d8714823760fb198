#pragma once

#include "PvObjects.h"
#include "PvPage.h"

// A container of pages standing in for the document in tests of pages, items and views.
class PvTestPages : public PvObjects
{
    Q_OBJECT
public:
    using PvObjects::PvObjects;
    PvObject *createObject(int id) override { return new PvPage(this, id); }
    PvPage *pageAt(int index) const { return qobject_cast<PvPage *>(objectAt(index)); }
};
