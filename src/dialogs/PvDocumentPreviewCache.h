#pragma once

class PvDocument;

// The on-disk cache of page previews that the file dialogs and file menus show, one picture per
// document page in the data location's preview folder.
class PvDocumentPreviewCache
{
public:
    // Keeps the preview of the first page of an open, saved document. No preview is kept yet:
    // the pictures come with the file dialog's preview panel.
    static void store(PvDocument *document);
};
