/*
 * Picks coast pieces for a sea cell by testing which of its eight neighbours are land and keeping,
 * in table order, every piece whose condition holds.
 */
#include "model/coast_pieces.h"

#include "model/map.h"

CoastPieces CoastPiecesAround(const Map& map, int x, int y)
{
    auto land = [&](int dx, int dy) { return map.GetTerrain(x + dx, y + dy).IsLand(); };
    const bool n = land(0, -1), s = land(0, 1), w = land(-1, 0), e = land(1, 0);
    const bool nw = land(-1, -1), ne = land(1, -1), se = land(1, 1), sw = land(-1, 1);
    // A diagonal counts only where both sides beside it are sea, and several rows can match at
    // once: land north and west gives 125, 155, then 5.
    const struct
    {
        bool when;
        int piece;
    } candidates[] = {
        {nw && !n && !w, 96},
        {ne && !n && !e, 95},
        {se && !s && !e, 65},
        {sw && !s && !w, 66},
        {w, 125},
        {n, 155},
        {e, 126},
        {s, 156},
        {n && w, 5},
        {n && e, 6},
        {s && w, 35},
        {s && e, 36},
    };
    CoastPieces result;
    for (const auto& candidate : candidates)
        if (candidate.when)
            result.pieces[result.count++] = candidate.piece;
    return result;
}
