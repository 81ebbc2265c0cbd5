/*
 * Translates a tile name built by the core into the user's language, one comma-separated piece at
 * a time. A trailing " (number)" is split off and added back unchanged. A piece whose first and
 * last words are both numbers is rebuilt from the translated "%ld by %ld" pattern; every other
 * piece is looked up in the catalog. The array of core names is never read at run time; its
 * wxTRANSLATE marks exist only so the catalog tools collect those strings.
 */
#include "view/tile_name_text.h"

#include <wx/tokenzr.h>
#include <wx/translation.h>

namespace {

// The names the core gives tiles, armies and tilesets (model/tile_names.cpp, model/tileset.h),
// listed here so that they reach the catalog; the core itself knows no translation.
[[maybe_unused]] const char* const CoreTileNames[] = {
    wxTRANSLATE("Plain"),
    wxTRANSLATE("Road"),
    wxTRANSLATE("Bridge"),
    wxTRANSLATE("River"),
    wxTRANSLATE("Pipe"),
    wxTRANSLATE("Reef"),
    wxTRANSLATE("Shoal"),
    wxTRANSLATE("Sea"),
    wxTRANSLATE("Wood"),
    wxTRANSLATE("Mountain"),
    wxTRANSLATE("Broken seam"),
    wxTRANSLATE("Pipe seam"),
    wxTRANSLATE("HQ"),
    wxTRANSLATE("City"),
    wxTRANSLATE("Base"),
    wxTRANSLATE("Airport"),
    wxTRANSLATE("Port"),
    wxTRANSLATE("Tower"),
    wxTRANSLATE("Lab"),
    wxTRANSLATE("Foot unit"),
    wxTRANSLATE("Vehicle unit"),
    wxTRANSLATE("Air unit"),
    wxTRANSLATE("Naval unit"),
    wxTRANSLATE("Shoal-capable naval unit"),
    wxTRANSLATE("Pipe-bound unit"),
    wxTRANSLATE("Corvala"),
    wxTRANSLATE("Nerith"),
    wxTRANSLATE("Veldane"),
    wxTRANSLATE("Austrel"),
    wxTRANSLATE("Umbrix"),
    wxTRANSLATE("Neutral"),
    wxTRANSLATE("Eraser"),
    wxTRANSLATE("Missile silo"),
    wxTRANSLATE("Extra"),
    wxTRANSLATE("Structure"),
    wxTRANSLATE("Normal"),
    wxTRANSLATE("Snow"),
    wxTRANSLATE("Desert"),
    wxTRANSLATE("Wasteland"),
    wxTRANSLATE("TS1"),
    wxTRANSLATE("TS2"),
};

} // namespace

wxString TranslatedTileName(const std::string& name)
{
    // "Structure, 2 by 2": the size stays as digits; so does a palette tip's tile number,
    // "City, Nerith (312)".
    wxString text = wxString::FromUTF8(name);
    wxString number;
    // The number part runs from the last " (" to the end, leading space included: "City, Nerith
    // (312)" leaves text "City, Nerith" and number " (312)".
    if (text.EndsWith(")") && text.Find(" (") != wxNOT_FOUND) {
        number = text.Mid(text.rfind(" ("));
        text = text.Left(text.length() - number.length());
    }
    wxString result;
    wxStringTokenizer pieces(text, ",");
    while (pieces.HasMoreTokens()) {
        // Trim(false) strips only leading blanks, which removes the space after each comma: "
        // Nerith" becomes "Nerith".
        const wxString piece = pieces.GetNextToken().Trim(false);
        long a = 0, b = 0;
        wxString size;
        // For "2 by 2" the first word and the last word both parse, so a=2 and b=2 and the piece
        // becomes the translated size pattern filled with 2 and 2.
        if (piece.BeforeFirst(' ').ToLong(&a) && piece.AfterLast(' ').ToLong(&b))
            size = wxString::Format(_("%ld by %ld"), a, b);
        if (!result.empty())
            result += ", ";
        // Pieces are joined again with ", ", so the comma layout of the input is kept.
        result += size.empty() ? wxGetTranslation(piece) : size;
    }
    return result + number;
}
