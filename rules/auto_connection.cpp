// Chooses the drawn variant of connecting terrain from its neighbours.
#include "model/map.h"

#include <algorithm>
#include <array>
#include <map>
#include <thread>
#include <vector>

namespace {

// The variants of a four-way connecting kind (road or river), by joined sides.
struct JoinVariants
{
    int cross, nse, nsw, swe, nwe, se, sw, ne, nw, ns, alone;
};

constexpr JoinVariants RoadVariants = {61, 151, 152, 181, 182, 121, 122, 211, 212, 31, 1};
constexpr JoinVariants RiverVariants = {63, 153, 154, 183, 184, 123, 124, 213, 214, 33, 3};

int PickJoin(const JoinVariants& v, bool n, bool s, bool w, bool e)
{
    if (n && s && w && e)
        return v.cross;
    if (n && s && e)
        return v.nse;
    if (n && s && w)
        return v.nsw;
    if (s && w && e)
        return v.swe;
    if (n && w && e)
        return v.nwe;
    if (s && e)
        return v.se;
    if (s && w)
        return v.sw;
    if (n && e)
        return v.ne;
    if (n && w)
        return v.nw;
    if (n || s)
        return v.ns;
    return v.alone;
}

int PickPipe(bool n, bool s, bool w, bool e)
{
    if (w && e)
        return 16;
    if (n && s)
        return 46;
    if (n && e)
        return 77;
    if (n && w)
        return 107;
    if (s && e)
        return 17;
    if (s && w)
        return 47;
    if (w)
        return 106;
    if (e)
        return 76;
    if (n)
        return 166;
    if (s)
        return 136;
    return 16;
}

bool IsShoalKind(TileId id)
{
    return id.GetKind() == Tiles::Shoal;
}

int PickShoal(TileId n, TileId s, TileId w, TileId e)
{
    const bool nl = n.IsLand(), sl = s.IsLand(), wl = w.IsLand(), el = e.IsLand();
    const bool ns = IsShoalKind(n), ss = IsShoalKind(s), ws = IsShoalKind(w), es = IsShoalKind(e);
    if (sl && wl && el)
        return 219;
    if (nl && wl && el)
        return 189;
    if (nl && sl && el)
        return 159;
    if (nl && sl && wl)
        return 129;
    if (nl && wl)
        return ss && es ? 73 : ss ? 71 : es ? 13 : 11;
    if (nl && el)
        return ss && ws ? 72 : ss ? 14 : ws ? 74 : 12;
    if (sl && wl)
        return ns && es ? 101 : ns ? 103 : es ? 43 : 41;
    if (sl && el)
        return ns && ws ? 102 : ns ? 104 : ws ? 44 : 42;
    if (nl)
        return ws && es ? 39 : ws ? 131 : es ? 132 : 99;
    if (sl)
        return ws && es ? 40 : ws ? 161 : es ? 162 : 100;
    if (wl)
        return ns && ss ? 9 : ns ? 191 : ss ? 221 : 69;
    if (el)
        return ns && ss ? 10 : ns ? 192 : ss ? 222 : 70;
    return 39;
}

// A Sea cell at a river's end: which side the river lies on, the piece the
// river must show for the mouth to be drawn, and the mouth's variant.
struct RiverMouth
{
    int dx, dy;
    int riverPiece;
    int shown;
};

constexpr RiverMouth RiverMouths[] = {
    {1, 0, Tiles::River, 4}, // east and west: the straight west-east piece
    {-1, 0, Tiles::River, 34},
    {0, 1, 33, 64}, // south and north: the straight north-south piece
    {0, -1, 33, 94},
};

// The mouth a Sea cell forms, if any: a river or bridge on one side, water on
// the other three and on the two diagonals away from the river. (Such a cell
// never has the three land sides of an enclosed sea.)
const RiverMouth* RiverMouthAt(const Map& map, int x, int y, TileId n, TileId s, TileId w, TileId e)
{
    const bool nw = n.IsWater(), sw = s.IsWater(), ww = w.IsWater(), ew = e.IsWater();
    if (nw && sw && ww && e.IsRiverLike() && map.GetTerrain(x - 1, y - 1).IsWater() &&
        map.GetTerrain(x - 1, y + 1).IsWater())
        return &RiverMouths[0];
    if (nw && sw && ew && w.IsRiverLike() && map.GetTerrain(x + 1, y - 1).IsWater() &&
        map.GetTerrain(x + 1, y + 1).IsWater())
        return &RiverMouths[1];
    if (nw && ww && ew && s.IsRiverLike() && map.GetTerrain(x - 1, y - 1).IsWater() &&
        map.GetTerrain(x + 1, y - 1).IsWater())
        return &RiverMouths[2];
    if (sw && ww && ew && n.IsRiverLike() && map.GetTerrain(x - 1, y + 1).IsWater() &&
        map.GetTerrain(x + 1, y + 1).IsWater())
        return &RiverMouths[3];
    return nullptr;
}

// Below this many cells a second thread costs more than it saves.
constexpr long long ParallelConnectCells = 1 << 18;

// For each block of the terrain's columns, the first column of an earlier
// block that it repeats, or -1: a block (not the first, nor one of the last
// two) whose storage, and that of the blocks on either side, is that of an
// earlier such block's. Those hold the same cells within two columns.
std::vector<int> RepeatedTerrainBlocks(const Layer& terrain, int width)
{
    std::vector<int> starts;
    for (int x = 0; x < width; x = Layer::NextBlockStart(x))
        starts.push_back(x);
    std::vector<int> repeats(starts.size(), -1);
    std::map<std::array<const TileId*, 3>, int> seen;
    for (std::size_t b = 1; b + 1 < starts.size(); ++b) {
        if (Layer::NextBlockStart(starts[b + 1]) > width)
            break; // the block after it is not whole
        const std::array<const TileId*, 3> key = {terrain.Column(starts[b - 1]),
                                                  terrain.Column(starts[b]),
                                                  terrain.Column(starts[b + 1])};
        const auto found = seen.emplace(key, starts[b]);
        if (!found.second)
            repeats[b] = found.first->second;
    }
    return repeats;
}

} // namespace

void Map::ConnectAll()
{
    // A display depends only on the terrain within two cells, so in a map of
    // one terrain every column two or more from the sides shows the same.
    TileId only;
    if (width >= 5 && terrain.HoldsOneTile(only)) {
        ConnectColumns(0, 2);
        ConnectColumns(width - 2, width - 1);
        display.RepeatColumn(2, 3, width - 3);
        return;
    }
    // For the same reason a block of columns whose terrain, and that of the
    // blocks on either side, is stored where an earlier block's is (columns
    // that repeat) shows what that block shows, and shares its display.
    const std::vector<int> repeats = RepeatedTerrainBlocks(terrain, width);
    // Each cell is worked out from the terrain alone, so two threads may
    // share the other blocks (split where a block of the layer ends) and give
    // what one would. A block that copies share is rewritten in fresh
    // storage, and stays shared where it comes out the same (an undo step
    // keeps it); the layer's own blocks are written in place.
    std::vector<bool> owned;
    for (int x = 0; x < width; x = Layer::NextBlockStart(x))
        owned.push_back(display.OwnsBlock(x));
    const int split = Layer::NextBlockStart(width / 2 - 1);
    if (static_cast<long long>(width) * height < ParallelConnectCells || split >= width) {
        ConnectBlocks(repeats, owned, 0, width);
    } else {
        std::thread right(
            [this, &repeats, &owned, split] { ConnectBlocks(repeats, owned, split, width); });
        ConnectBlocks(repeats, owned, 0, split);
        right.join();
    }
    for (int x = 0, block = 0; x < width; x = Layer::NextBlockStart(x), ++block)
        if (repeats[block] >= 0)
            display.ShareBlock(repeats[block], x);
}

void Map::ConnectBlocks(const std::vector<int>& repeats, const std::vector<bool>& owned, int first,
                        int end)
{
    int block = 0;
    for (int x = 0; x < first; x = Layer::NextBlockStart(x))
        ++block;
    for (int x = first; x < end; x = Layer::NextBlockStart(x), ++block) {
        if (repeats[block] >= 0)
            continue;
        const int last = std::min(end, Layer::NextBlockStart(x)) - 1;
        if (owned[block]) {
            ConnectColumns(x, last);
            continue;
        }
        display.RewriteBlock(x, [this, x, last](TileId* cells) {
            for (int column = x; column <= last; ++column)
                ConnectColumn(column, cells + static_cast<std::size_t>(column - x) * height);
        });
    }
}

void Map::ConnectColumns(int first, int last)
{
    for (int x = first; x <= last; ++x)
        ConnectColumn(x, display.WritableColumn(x));
}

void Map::ConnectColumn(int x, TileId* shown) const
{
    // The neighbours read straight from the columns on either side.
    const TileId sea = Tiles::Sea;
    const TileId* west = x > 0 ? terrain.Column(x - 1) : nullptr;
    const TileId* here = terrain.Column(x);
    const TileId* east = x + 1 < width ? terrain.Column(x + 1) : nullptr;
    for (int y = 0; y < height; ++y)
        shown[y] = ConnectedDisplay(x, y, here[y], y > 0 ? here[y - 1] : sea,
                                    y + 1 < height ? here[y + 1] : sea, west ? west[y] : sea,
                                    east ? east[y] : sea);
}

void Map::ConnectArea(int x, int y, int w, int h)
{
    const int first = std::max(0, x), last = std::min(width - 1, x + w - 1);
    if (y > 0 || y + h < height || first > last) {
        for (int i = x; i < x + w; ++i)
            for (int j = y; j < y + h; ++j)
                ConnectCell(i, j);
        return;
    }
    // The area holds whole columns, whose cells are worked out column by
    // column, as ConnectAll does for the whole map; a river mouth in a side
    // column also connects its river cell beyond the area, so those two go
    // cell by cell.
    if (first == 0 && last == width - 1) {
        ConnectAll();
        return;
    }
    const int inner0 = first > 0 ? first + 1 : first;
    const int inner1 = last < width - 1 ? last - 1 : last;
    for (int i = first; i < inner0; ++i)
        for (int j = 0; j < height; ++j)
            ConnectCell(i, j);
    if (inner0 <= inner1)
        ConnectColumns(inner0, inner1);
    for (int i = std::max(inner1 + 1, inner0); i <= last; ++i)
        for (int j = 0; j < height; ++j)
            ConnectCell(i, j);
}

void Map::ConnectNearChanged(const std::vector<bool>& changed, int left, int top, int right,
                             int bottom, const CellRect& connectedLater)
{
    auto index = [this](int x, int y) { return static_cast<std::size_t>(x) * height + y; };
    const int x0 = std::max(0, left - 2), x1 = std::min(width - 1, right + 2);
    const int y0 = std::max(0, top - 2), y1 = std::min(height - 1, bottom + 2);
    const auto later = [&connectedLater](int x, int y) {
        return x >= connectedLater.x && y >= connectedLater.y &&
               x < connectedLater.x + connectedLater.width &&
               y < connectedLater.y + connectedLater.height;
    };
    std::vector<bool> nearColumn(static_cast<std::size_t>(height), false);
    for (int x = x0; x <= x1; ++x) {
        if (later(x, y0) && later(x, y1))
            continue; // the whole column, as far as the changes reach
        std::fill(nearColumn.begin(), nearColumn.end(), false);
        for (int u = std::max(0, x - 2); u <= std::min(width - 1, x + 2); ++u)
            for (int y = y0; y <= y1; ++y)
                if (changed[index(u, y)])
                    for (int v = std::max(0, y - 2); v <= std::min(height - 1, y + 2); ++v)
                        nearColumn[v] = true;
        for (int y = y0; y <= y1; ++y)
            if (nearColumn[y] && !later(x, y))
                ConnectCell(x, y);
    }
}

bool Map::PipeConnects(int x, int y) const
{
    const TileId here = GetTerrain(x, y);
    if (here.IsPipeLike())
        return true;
    if (here.GetKind() != Tiles::BrokenSeam)
        return false;
    return CanPlace(x, y, Tiles::PipeSeam, false);
}

void Map::ConnectCell(int x, int y)
{
    if (!Inside(x, y))
        return;
    const TileId here = GetTerrain(x, y);
    const TileId n = GetTerrain(x, y - 1), s = GetTerrain(x, y + 1);
    const TileId w = GetTerrain(x - 1, y), e = GetTerrain(x + 1, y);
    if (here == Tiles::Sea) {
        // A mouth connects its river cell first and then reads what that
        // shows, so a river display set by hand is brought up to date too.
        // (ConnectAll works the river's display out instead: it writes every
        // cell anyway.)
        if (const RiverMouth* mouth = RiverMouthAt(*this, x, y, n, s, w, e)) {
            const int riverX = x + mouth->dx, riverY = y + mouth->dy;
            ConnectCell(riverX, riverY);
            display.Set(
                x, y, GetDisplay(riverX, riverY) == mouth->riverPiece ? mouth->shown : Tiles::Sea);
            return;
        }
    }
    display.Set(x, y, ConnectedDisplay(x, y, here, n, s, w, e));
}

TileId Map::ConnectedDisplay(int x, int y) const
{
    return ConnectedDisplay(x, y, GetTerrain(x, y), GetTerrain(x, y - 1), GetTerrain(x, y + 1),
                            GetTerrain(x - 1, y), GetTerrain(x + 1, y));
}

TileId Map::ConnectedDisplay(int x, int y, TileId a, TileId n, TileId s, TileId w, TileId e) const
{
    TileId shown = a;
    switch (a.GetValue()) {
    case Tiles::Road:
        shown =
            PickJoin(RoadVariants, n.IsRoadLike(), s.IsRoadLike(), w.IsRoadLike(), e.IsRoadLike());
        break;
    case Tiles::River:
        shown = PickJoin(RiverVariants, n.IsRiverLike(), s.IsRiverLike(), w.IsRiverLike(),
                         e.IsRiverLike());
        break;
    case Tiles::Pipe:
        shown = PickPipe(PipeConnects(x, y - 1), PipeConnects(x, y + 1), PipeConnects(x - 1, y),
                         PipeConnects(x + 1, y));
        break;
    case Tiles::Shoal:
        shown = PickShoal(n, s, w, e);
        break;
    case Tiles::Sea: {
        const bool nl = n.IsLand(), sl = s.IsLand(), wl = w.IsLand(), el = e.IsLand();
        if (nl && sl && wl && el) {
            shown = 7;
        } else if (sl && wl && el) {
            shown = 127;
        } else if (nl && wl && el) {
            shown = 97;
        } else if (nl && sl && el) {
            shown = 67;
        } else if (nl && sl && wl) {
            shown = 37;
        } else if (const RiverMouth* mouth = RiverMouthAt(*this, x, y, n, s, w, e)) {
            // Drawn only where the river shows the straight piece facing us.
            shown = ConnectedDisplay(x + mouth->dx, y + mouth->dy) == mouth->riverPiece
                        ? mouth->shown
                        : Tiles::Sea;
        } else {
            shown = Tiles::Sea;
        }
        break;
    }
    case Tiles::Mountain:
        shown = Tiles::TallMountain;
        break;
    case Tiles::BrokenSeam:
        if (PipeConnects(x, y)) {
            if (n.GetKind() == Tiles::Pipe && s.GetKind() == Tiles::Pipe)
                shown = 197;
            else if (w.GetKind() == Tiles::Pipe && e.GetKind() == Tiles::Pipe)
                shown = 227;
        }
        break;
    case Tiles::PipeSeam:
        if (n.GetKind() == Tiles::Pipe && s.GetKind() == Tiles::Pipe)
            shown = 196;
        break;
    default:
        break;
    }
    return shown;
}
