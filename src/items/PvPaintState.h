#pragma once

// The process-wide paint state that every item's painting reads. The views, the page renderer,
// printing and the clipboard code set the first five before they paint; the last three hold
// only while one item paints (set by PvItem::beginPaint, back at rest after PvItem::endPaint).
// GUI thread only; nothing here is locked.
namespace Pv {

// Items are drawn as thin outlines; fills and pen widths are ignored for hit tests.
extern bool outlineMode;
// 0 screen, 1 rendering into a device (printer, PDF, image).
extern int outputMode;
// Factor on pen widths while rendering into a device; 1.0 on screen.
extern double outputScale;
// Factor on on-screen pen widths: 1.0, or 1.25 while linked to the host product.
extern double hostPenScale;
// Only selected items and the children of selected items are painted.
extern bool selectionOnly;

// The item being painted is not dimmed by group editing; true at rest.
extern bool itemActive;
// The item being painted lies on a greyed layer; false at rest.
extern bool layerGrey;
// The painter's opacity was lowered for the item being painted; false at rest.
extern bool dimmed;

} // namespace Pv
