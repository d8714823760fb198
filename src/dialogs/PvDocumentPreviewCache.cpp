#include "PvDocumentPreviewCache.h"

void PvDocumentPreviewCache::store(PvDocument *)
{
}
