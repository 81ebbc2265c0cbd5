#pragma once

// The theme pads each notebook tab by 12 pixels a side: room for the palette's English page
// names in its 222 pixels, but not for the German ones, which would hide behind scroll arrows.
// Narrow tabs (8 pixels a side) are used while the editor speaks another language; in English
// the theme's own look stays untouched.
void UseNarrowNotebookTabs(bool narrow);
