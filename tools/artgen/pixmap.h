#pragma once

#include <cstdint>
#include <vector>

struct Rgb
{
    uint8_t r = 0, g = 0, b = 0;

    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
    uint32_t Packed() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
};

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
}

// Linear mix of two colours, t in 0..1 toward b.
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double factor);

// Deterministic per-pixel noise in 0..255 from integer coordinates and a seed.
int Hash(int x, int y, int seed);

// An RGB picture with a per-pixel opacity flag; transparent pixels keep the key colour.
class Pixmap
{
public:
    Pixmap() = default;
    Pixmap(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Rgb Get(int x, int y) const { return pixels[Index(x, y)]; }
    bool IsOpaque(int x, int y) const { return Inside(x, y) && opaque[Index(x, y)] != 0; }
    void Set(int x, int y, Rgb c);
    void Clear(int x, int y);

    void FillRect(int x, int y, int w, int h, Rgb c);
    void FillDisc(double cx, double cy, double radius, Rgb c);
    void DrawLine(int x0, int y0, int x1, int y1, Rgb c);
    // Convex or concave polygon, filled by pixel-centre test.
    void FillPolygon(const std::vector<double>& xy, Rgb c);

    // Copies a region of another pixmap, opacity included (transparent source pixels are
    // copied as transparent when withClear is set, skipped otherwise).
    void Blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy, bool withClear);

    // Nearest-neighbour enlargement, used by the contact sheets.
    Pixmap Enlarged(int factor) const;

    static constexpr Rgb key = MakeRgb(255, 255, 255);

private:
    int Index(int x, int y) const { return y * width + x; }

    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    std::vector<uint8_t> opaque;
};

// Draws a one-pixel outline of colour c around every opaque pixel of the region
// (x, y, w, h), on transparent pixels that touch it (8-neighbourhood when diagonal).
void AddOutline(Pixmap& p, int x, int y, int w, int h, Rgb c, bool diagonal);
