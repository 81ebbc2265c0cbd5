/*
 * Sprite holds a grid of material numbers, with 0 for empty. Each drawing call stamps a material
 * on the pixels whose centres it covers. Polygon and Line reuse the Pixmap rasterisers through a
 * scratch pixmap that serves as a mask. Render turns materials into colours: each pixel's shade is
 * chosen from its neighbours, the result is drawn into a scratch pixmap, outlined, and blitted
 * onto the target at the given offset.
 */
#include "sprite.h"

#include <cmath>

// The two lighter shades are the base mixed with white at 0.45 and 0.2, and the shadow is the base
// scaled by 0.62.
Ramp MakeRamp(Rgb base)
{
    return {Mix(base, MakeRgb(255, 255, 255), 0.45), Mix(base, MakeRgb(255, 255, 255), 0.2), base,
            Scale(base, 0.62)};
}

Sprite::Sprite(int w, int h) : width(w), height(h), cells(size_t(w) * size_t(h), 0) {}

// Reads outside the grid return 0, so Render's neighbour tests treat the sprite's border as open
// space.
int Sprite::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return cells[size_t(y) * size_t(width) + size_t(x)];
}

// Writes outside the grid are dropped, so shapes may overhang the sprite.
void Sprite::Dot(int x, int y, int material)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    cells[size_t(y) * size_t(width) + size_t(x)] = material;
}

// A pixel is set only when its centre lies strictly inside. Rect(1, 18, 14, 11) covers columns 1
// to 14 and rows 18 to 28.
void Sprite::Rect(double x, double y, double w, double h, int material)
{
    for (int j = int(std::floor(y)); j < int(std::ceil(y + h)); ++j)
        for (int i = int(std::floor(x)); i < int(std::ceil(x + w)); ++i)
            if (i + 0.5 > x && i + 0.5 < x + w && j + 0.5 > y && j + 0.5 < y + h)
                Dot(i, j, material);
}

void Sprite::Erase(double x, double y, double w, double h)
{
    Rect(x, y, w, h, 0);
}

void Sprite::Disc(double cx, double cy, double radius, int material)
{
    Ellipse(cx, cy, radius, radius, material);
}

// The scan covers the bounding box plus one pixel on every side. A pixel is set when its centre
// falls inside the ellipse in coordinates normalised by rx and ry.
void Sprite::Ellipse(double cx, double cy, double rx, double ry, int material)
{
    for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)) + 1; ++y)
        for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy < 1.0)
                Dot(x, y, material);
        }
}

// Only pixels that FillPolygon makes opaque in the scratch mask take the material.
void Sprite::Polygon(const std::vector<double>& xy, int material)
{
    Pixmap scratch(width, height);
    scratch.FillPolygon(xy, MakeRgb(0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (scratch.IsOpaque(x, y))
                Dot(x, y, material);
}

void Sprite::Line(int x0, int y0, int x1, int y1, int material)
{
    Pixmap scratch(width, height);
    scratch.DrawLine(x0, y0, x1, y1, MakeRgb(0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (scratch.IsOpaque(x, y))
                Dot(x, y, material);
}

// Pixels with material 0, or with a number beyond the ramp list, stay transparent. A pixel gets
// the shadow shade if the cell below or to its right is empty. Otherwise, unless the look is flat,
// it gets the highlight if the cell above or to its left is empty, and the light shade if one of
// those holds another material. Every other pixel gets the base shade. Drawing into a scratch
// pixmap first means AddOutline only sees this sprite.
void Sprite::Render(Pixmap& target, int ox, int oy, const std::vector<Ramp>& materials, Rgb outline,
                    bool flat, bool outlined) const
{
    Pixmap scratch(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int m = At(x, y);
            if (m <= 0 || size_t(m) >= materials.size())
                continue;
            const Ramp& r = materials[size_t(m)];
            bool topLeftOpen = At(x, y - 1) != m || At(x - 1, y) != m;
            bool bottomRightOpen = At(x, y + 1) == 0 || At(x + 1, y) == 0;
            bool deepTopLeft = At(x, y - 1) == 0 || At(x - 1, y) == 0;
            Rgb c = r[2];
            if (bottomRightOpen)
                c = r[3];
            else if (!flat && deepTopLeft)
                c = r[0];
            else if (!flat && topLeftOpen)
                c = r[1];
            scratch.Set(x, y, c);
        }
    if (outlined)
        AddOutline(scratch, 0, 0, width, height, outline, false);
    target.Blit(scratch, 0, 0, width, height, ox, oy, false);
}
