/*
 * Implements the colour helpers and the Pixmap drawing primitives. Every primitive writes through
 * Set, which ignores coordinates outside the picture and marks the pixel opaque, so shapes may
 * reach past the edges and are clipped. Clear is the only way back to transparent, and it restores
 * the key colour. Blit, Enlarged and AddOutline read the opacity flag rather than the colour, so a
 * painted pixel equal to the key colour still counts as opaque.
 */
#include "pixmap.h"

#include <algorithm>
#include <cmath>

Rgb Mix(Rgb a, Rgb b, double t)
{
    // Each channel is rounded to nearest, so mixing 0 and 255 at t = 0.5 gives 128.
    auto lerp = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return MakeRgb(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b));
}

Rgb Scale(Rgb c, double factor)
{
    // Channels are clamped, so 200 scaled by 1.5 gives 255 rather than 300.
    auto s = [factor](int u) { return std::clamp(int(std::lround(u * factor)), 0, 255); };
    return MakeRgb(s(c.r), s(c.g), s(c.b));
}

int Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps modulo 2^32, which is defined behaviour; the same x, y and seed
    // always give the same value.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only the low 8 bits are kept, giving 0..255.
    return int(h & 255u);
}

// A new pixmap is fully transparent, with every pixel holding the key colour.
Pixmap::Pixmap(int w, int h)
    : width(w), height(h), pixels(size_t(w) * size_t(h), key), opaque(size_t(w) * size_t(h), 0)
{}

void Pixmap::Set(int x, int y, Rgb c)
{
    if (!Inside(x, y))
        return;
    pixels[Index(x, y)] = c;
    opaque[Index(x, y)] = 1;
}

void Pixmap::Clear(int x, int y)
{
    if (!Inside(x, y))
        return;
    pixels[Index(x, y)] = key;
    opaque[Index(x, y)] = 0;
}

void Pixmap::FillRect(int x, int y, int w, int h, Rgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

void Pixmap::FillDisc(double cx, double cy, double radius, Rgb c)
{
    // The box is padded by a pixel on each side. A pixel is kept when its centre lies strictly
    // inside the radius, so radius 0 draws nothing.
    int x0 = int(std::floor(cx - radius)) - 1, x1 = int(std::ceil(cx + radius)) + 1;
    int y0 = int(std::floor(cy - radius)) - 1, y1 = int(std::ceil(cy + radius)) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy < radius * radius)
                Set(x, y, c);
        }
}

// Bresenham's algorithm: err tracks the error for both axes, each step moves x, y or both, and
// both endpoints are drawn.
void Pixmap::DrawLine(int x0, int y0, int x1, int y1, Rgb c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Pixmap::FillPolygon(const std::vector<double>& xy, Rgb c)
{
    // xy holds x, y pairs. An odd trailing value is ignored, and fewer than three points draw
    // nothing.
    size_t n = xy.size() / 2;
    if (n < 3)
        return;
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y)
        for (int x = int(std::floor(minX)); x <= int(std::ceil(maxX)); ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            // Even-odd rule: each edge crossed by a ray running right from the pixel centre flips
            // in. The division runs only when the edge straddles py, so yi never equals yj there.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    in = !in;
            }
            if (in)
                Set(x, y, c);
        }
}

void Pixmap::Blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy, bool withClear)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Source coordinates outside src are skipped; Set and Clear clip the destination.
            if (!src.Inside(sx + i, sy + j))
                continue;
            if (src.IsOpaque(sx + i, sy + j))
                Set(dx + i, dy + j, src.Get(sx + i, sy + j));
            else if (withClear)
                Clear(dx + i, dy + j);
        }
}

Pixmap Pixmap::Enlarged(int factor) const
{
    Pixmap out(width * factor, height * factor);
    // Each source pixel becomes a factor by factor block, and transparent pixels stay transparent
    // in the new pixmap.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (IsOpaque(x / factor, y / factor))
                out.Set(x, y, Get(x / factor, y / factor));
    return out;
}

void AddOutline(Pixmap& p, int x, int y, int w, int h, Rgb c, bool diagonal)
{
    // Outline pixels are first collected in mark and painted in a second pass. Painting them at
    // once would let new outline pixels count as opaque and spread the outline further.
    std::vector<uint8_t> mark(size_t(w) * size_t(h), 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (p.IsOpaque(x + i, y + j))
                continue;
            bool touch = false;
            for (int dy = -1; dy <= 1 && !touch; ++dy)
                for (int dx = -1; dx <= 1 && !touch; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0))
                        continue;
                    int u = i + dx, v = j + dy;
                    // Neighbours outside the region are ignored, even when the picture has opaque
                    // pixels there.
                    if (u >= 0 && v >= 0 && u < w && v < h && p.IsOpaque(x + u, y + v))
                        touch = true;
                }
            mark[size_t(j) * size_t(w) + size_t(i)] = touch;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[size_t(j) * size_t(w) + size_t(i)])
                p.Set(x + i, y + j, c);
}
