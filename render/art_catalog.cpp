/*
 * Holds the compiled-in XPM pictures and hands out each family's sheet and mask for a tileset.
 * Sheets is laid out family by family in SheetFamily's order, with six tilesets each, so its 30
 * entries must keep that order for GetSheetArt's index to reach the right picture.
 */
#include "render/art_catalog.h"

#include "art/cursor_0_3.xpm"
#include "art/cursor_4.xpm"
#include "art/cursor_5.xpm"
#include "art/cursor_mask_0_3.xpm"
#include "art/cursor_mask_4.xpm"
#include "art/cursor_mask_5.xpm"
#include "art/extra_0.xpm"
#include "art/extra_1.xpm"
#include "art/extra_2.xpm"
#include "art/extra_3.xpm"
#include "art/extra_4_5.xpm"
#include "art/extra_mask.xpm"
#include "art/property_0.xpm"
#include "art/property_1.xpm"
#include "art/property_2_3.xpm"
#include "art/property_4.xpm"
#include "art/property_5.xpm"
#include "art/property_mask_0_3.xpm"
#include "art/property_mask_4.xpm"
#include "art/property_mask_5.xpm"
#include "art/terrain_0.xpm"
#include "art/terrain_1.xpm"
#include "art/terrain_2.xpm"
#include "art/terrain_3.xpm"
#include "art/terrain_4.xpm"
#include "art/terrain_5.xpm"
#include "art/terrain_mask_0_3.xpm"
#include "art/terrain_mask_4_5.xpm"
#include "art/unit_0_3.xpm"
#include "art/unit_4_5.xpm"
#include "art/unit_mask_0_3.xpm"
#include "art/unit_mask_4_5.xpm"

namespace {

// Entry family * 6 + tileset; several tilesets share images and masks.
const SheetArt Sheets[SheetFamilies * Tilesets] = {
    {terrain_0_xpm, terrain_mask_0_3_xpm},
    {terrain_1_xpm, terrain_mask_0_3_xpm},
    {terrain_2_xpm, terrain_mask_0_3_xpm},
    {terrain_3_xpm, terrain_mask_0_3_xpm},
    {terrain_4_xpm, terrain_mask_4_5_xpm},
    {terrain_5_xpm, terrain_mask_4_5_xpm},

    {property_0_xpm, property_mask_0_3_xpm},
    {property_1_xpm, property_mask_0_3_xpm},
    {property_2_3_xpm, property_mask_0_3_xpm},
    {property_2_3_xpm, property_mask_0_3_xpm},
    {property_4_xpm, property_mask_4_xpm},
    {property_5_xpm, property_mask_5_xpm},

    {unit_0_3_xpm, unit_mask_0_3_xpm},
    {unit_0_3_xpm, unit_mask_0_3_xpm},
    {unit_0_3_xpm, unit_mask_0_3_xpm},
    {unit_0_3_xpm, unit_mask_0_3_xpm},
    {unit_4_5_xpm, unit_mask_4_5_xpm},
    {unit_4_5_xpm, unit_mask_4_5_xpm},

    {extra_0_xpm, extra_mask_xpm},
    {extra_1_xpm, extra_mask_xpm},
    {extra_2_xpm, extra_mask_xpm},
    {extra_3_xpm, extra_mask_xpm},
    {extra_4_5_xpm, extra_mask_xpm},
    {extra_4_5_xpm, extra_mask_xpm},

    {cursor_0_3_xpm, cursor_mask_0_3_xpm},
    {cursor_0_3_xpm, cursor_mask_0_3_xpm},
    {cursor_0_3_xpm, cursor_mask_0_3_xpm},
    {cursor_0_3_xpm, cursor_mask_0_3_xpm},
    {cursor_4_xpm, cursor_mask_4_xpm},
    {cursor_5_xpm, cursor_mask_5_xpm},
};

} // namespace

SheetArt GetSheetArt(int family, int tileset)
{
    // A family or tileset out of range gets the first entry, the terrain of tileset 0, instead of
    // an index past the array.
    if (family < 0 || family >= SheetFamilies || tileset < 0 || tileset >= Tilesets)
        return Sheets[0];
    // For example, family 2 (Unit) with tileset 4 gives index 16, the unit_4_5 image and its mask.
    // Tilesets 0..3 share the unit and cursor art, 2 and 3 the property art, and 4 and 5 the extra
    // art.
    return Sheets[family * Tilesets + tileset];
}
