#include "object_art.h"
#include "sprite.h"

#include <algorithm>

namespace {

struct CursorStyle
{
    Rgb frameOuter, frame, frameInner, pointer, pointerOutline;
};

const CursorStyle styles[3] = {
    {MakeRgb(40, 30, 10), MakeRgb(255, 214, 64), MakeRgb(255, 246, 190), MakeRgb(255, 255, 255),
     MakeRgb(20, 20, 26)},
    {MakeRgb(0, 0, 0), MakeRgb(248, 72, 24), MakeRgb(255, 168, 96), MakeRgb(255, 255, 255),
     MakeRgb(0, 0, 0)},
    {MakeRgb(10, 24, 50), MakeRgb(64, 170, 255), MakeRgb(200, 236, 255), MakeRgb(240, 248, 255),
     MakeRgb(10, 20, 40)},
};

// The arrow with its tip at (x, y).
void Pointer(Pixmap& p, int x, int y, const CursorStyle& st)
{
    Sprite s(16, 16);
    s.Polygon({1, 1, 1, 13.5, 4, 10.5, 6.6, 15, 8.6, 14, 6.2, 9.6, 10.4, 9.6}, 1);
    s.Render(p, x, y, {Ramp{}, Ramp{st.pointer, st.pointer, st.pointer, Scale(st.pointer, 0.8)}},
             st.pointerOutline, true);
    p.Set(x, y, st.pointerOutline);
}

// A frame of the given size at (x, y): a dark outer line, a bright band and a dark inner line, so
// the frame reads on light and dark ground alike.
void Frame(Pixmap& p, int x, int y, int size, const CursorStyle& st)
{
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            int d = std::min(std::min(i, j), std::min(size - 1 - i, size - 1 - j));
            if (d == 0 || d == 3)
                p.Set(x + i, y + j, st.frameOuter);
            else if (d == 1)
                p.Set(x + i, y + j, st.frame);
            else if (d == 2)
                p.Set(x + i, y + j, st.frameInner);
        }
}

} // namespace

Pixmap DrawCursorSheet(int style)
{
    const CursorStyle& st = styles[style];
    Pixmap p(80, 128);
    Pointer(p, 0, 0, st);
    // Refusal: the arrow and a red ring with a bar across it.
    Pointer(p, 16, 0, st);
    {
        Sprite s(16, 16);
        s.Disc(8, 8, 6.6, 1);
        s.Disc(8, 8, 4.2, 0);
        s.Polygon({3.5, 5, 5, 3.5, 12.5, 11, 11, 12.5}, 1);
        s.Render(p, 32, 0, {Ramp{}, MakeRamp(MakeRgb(228, 36, 36))}, st.pointerOutline, true);
    }
    // Unit removal: the arrow and a small figure struck out.
    Pointer(p, 48, 0, st);
    {
        Sprite s(16, 16);
        s.Disc(8, 5, 2.4, 2);
        s.Rect(5, 8, 6, 6, 2);
        s.Line(2, 2, 13, 13, 1);
        s.Line(3, 2, 14, 13, 1);
        s.Line(13, 2, 2, 13, 1);
        s.Line(14, 2, 3, 13, 1);
        s.Render(p, 64, 0,
                 {Ramp{}, MakeRamp(MakeRgb(228, 36, 36)), MakeRamp(MakeRgb(150, 150, 160))},
                 st.pointerOutline, true);
    }
    Frame(p, 0, 16, 18, st);
    Frame(p, 18, 16, 48, st);
    Frame(p, 0, 64, 64, st);
    return p;
}
