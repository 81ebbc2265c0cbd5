#pragma once

// Registers the image formats the editor reads and writes: PNG, BMP, JPEG, XPM and ICO,
// in that order. Calling it again adds nothing.
void RegisterImageHandlers();
