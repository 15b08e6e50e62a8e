// The exact orientation of three points.
#pragma once

// +1 when a, b, c turn counter-clockwise (y up), -1 when clockwise, 0 when they lie on one line.
// Exact for every finite double: the sign of the true determinant, not of a rounded one, so the
// answer does not change when the three points are taken in another rotation. Coordinates that
// are not finite give 0.
int OrientationSign(double ax, double ay, double bx, double by, double cx, double cy);
