#pragma once

#include "pixmap.h"

#include <array>
#include <vector>

// A four-shade ramp: highlight, light, base, shadow.
using Ramp = std::array<Rgb, 4>;

// Builds a ramp around a base colour.
Ramp MakeRamp(Rgb base);

// An object drawn as regions of materials; rendering shades each region by the light from the
// top left and puts a dark outline around the whole, so every object is lit the same way.
class Sprite
{
public:
    Sprite(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    void Rect(double x, double y, double w, double h, int material);
    void Disc(double cx, double cy, double radius, int material);
    void Ellipse(double cx, double cy, double rx, double ry, int material);
    void Polygon(const std::vector<double>& xy, int material);
    void Line(int x0, int y0, int x1, int y1, int material);
    void Dot(int x, int y, int material);
    void Erase(double x, double y, double w, double h);
    int At(int x, int y) const;

    // flat: base colour and shadow only (the older look).
    void Render(Pixmap& target, int ox, int oy, const std::vector<Ramp>& materials, Rgb outline,
                bool flat, bool outlined = true) const;

private:
    int width, height;
    std::vector<int> cells;
};
