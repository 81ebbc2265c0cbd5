/*
 * Converts a Pixmap into SVG text. Each row is scanned for runs of one opaque colour, and each run
 * is added to that colour's path as a one-pixel-tall rectangle. The paths are then written out,
 * one per colour, in the order the colours were first met.
 */
#include "svg_file.h"

#include <cstdio>
#include <map>
#include <vector>

std::string SvgFile(const Pixmap& p)
{
    // Each colour's path, the colours in the order they are first met.
    std::vector<uint32_t> order;
    // Keyed by packed colour. The separate order vector keeps the output in first-met order
    // instead of the map's sorted order.
    std::map<uint32_t, std::string> paths;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width();) {
            if (!p.IsOpaque(x, y)) {
                ++x;
                continue;
            }
            const Rgb c = p.Get(x, y);
            int run = 1;
            while (x + run < p.Width() && p.IsOpaque(x + run, y) && p.Get(x + run, y) == c)
                ++run;
            auto [at, added] = paths.emplace(c.Packed(), std::string());
            if (added)
                order.push_back(c.Packed());
            // A run of 3 starting at (4, 2) adds "M4 2h3v1h-3z".
            at->second += "M" + std::to_string(x) + " " + std::to_string(y) + "h" +
                          std::to_string(run) + "v1h-" + std::to_string(run) + "z";
            x += run;
        }

    const std::string w = std::to_string(p.Width()), h = std::to_string(p.Height());
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                      "\" shape-rendering=\"crispEdges\">\n";
    for (uint32_t colour : order) {
        char fill[8];
        // The packed colour is printed as six hex digits; fill holds the '#', the six digits and
        // the terminator.
        std::snprintf(fill, sizeof fill, "#%06x", static_cast<unsigned>(colour));
        svg += "<path fill=\"" + std::string(fill) + "\" d=\"" + paths[colour] + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
