#pragma once

// One sheet of a drawing.
class PvPage
{
public:
    // The ISO A format (paper code) and orientation that a content of width x height scene
    // units fits; used to choose the page of an imported drawing.
    static int paperFormat(double width, double height, int &orientation);
};
