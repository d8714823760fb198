#pragma once

// The one table of undo command ids. Commands of one kind merge only when their ids agree, so
// every mergeable command takes its id from here; -1 (Qt's default) never merges on the stack.
namespace Pv {

enum CommandId {
    NoMergeCommandId = -1,

    // Item commands.
    PositionCommandId = 1,
    TransformCommandId = 2,
    OriginCommandId = 3,
    PenCommandId = 5,
    BrushCommandId = 6,
    FontCommandId = 7,
    PolygonNodeCommandId = 8,
    RectNodeCommandId = 10,
    CornerRadiusCommandId = 11,
    EllipseAngleCommandId = 12,
    ItemPropertiesCommandId = 14,
    GroupShapeUpdateCommandId = 15,

    // Object commands: pages, layers and guide lines.
    LayersOrderCommandId = 16,
    LayerPropertiesCommandId = 17,
    LayerVisibleCommandId = 18,
    LayerLockedCommandId = 19,
    LayerPrintableCommandId = 20,
    PageUnitCommandId = 21,
    PagePropertiesCommandId = 22,
    PagesOrderCommandId = 23,
    GridCommandId = 24,
    SnapCommandId = 25,
    GuideLineMoveCommandId = 27,
    GuideLinesVisibleCommandId = 28,
    GuideLinePropertiesCommandId = 29
};

} // namespace Pv
