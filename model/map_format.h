#pragma once

// The map file formats. Only TSM, TS2 and TSR translate tiles; TSS and
// Unidentified take every value as it is.
enum class MapFormat
{
    Unidentified = 1,
    TSM = 2,
    TS2 = 3,
    TSR = 4,
    TSS = 5
};
