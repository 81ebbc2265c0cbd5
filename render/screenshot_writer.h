#pragma once

#include <string>

class Map;
class SafeFileWriter;
class SpritePixels;
class UserPrompt;

// Writes the whole map, drawn as the map view draws its cells, into an image
// file. The scale code is 1 for full size, above 1 to divide each side by it
// (in whole pixels), -1 for a miniature fitted into 255 by 127 pixels. The
// extension picks the kind, case ignored: bmp, jpg, xpm, ico, PNG for anything
// else. The image is encoded in memory and saved whole, so a failure leaves an
// existing file as it was. Returns false after showing the failure.
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt);
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer);
