// SPDX-License-Identifier: MIT
#pragma once

// The rolling-wheel demonstration by its rules: the panel's fields, the top edge, Setting
// and Start, on a 792 x 273 surface, with the state that Setting and Start share. A trap
// ends the action it happens in, as the program's handlers end, and is recorded.

#include <functional>
#include <string>
#include <vector>

#include "ModelRaster.h"
#include "ModelTransforms.h"
#include "ModelWorldWindow.h"

namespace picture_model {

struct Fields {
    std::string left = "-1", right = "9", bottom = "-0.5", top = "2.95", radius = "1";
};

class Demonstration {
public:
    Demonstration(int clientWidth = 792, int clientHeight = 273);

    Fields fields;
    std::vector<std::string> traps; // in the order they came

    // The focus leaving an edge field: the top edge recomputed and shown.
    void LeaveEdgeField();
    void Setting();
    // A whole run; duringWait(k) runs in the wait of step k (1 to 100), as a click on the
    // panel during the run would.
    void Start(const std::function<void(int step)>& duringWait = {});

    const Surface& Picture() const { return surface; }
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    Mapping mapping;
    double radius = 0;
    Point centre, nextCentre, rimPoint, nextRimPoint;
    Matrix rollMatrix;

private:
    void Guarded(const std::function<void()>& action);
    void ReadWorldWindowAndRadius();
    void HorizontalLine(double xa, double xb, double y, Colour c);
    void Line(const Point& p, const Point& q, Colour c);
    void Circle(const Point& c, double r, Colour colour);
    void DrawWheel(const Point& c, const Point& rim);
    void PlaceWheelAtTheLeftEdge();

    int clientWidth, clientHeight;
    Surface surface{792, 273};
};

} // namespace picture_model
