// Writes every picture the editor compiles in: artgen <art folder> [--contact <folder>]
// With --contact it also writes each sheet over a checkerboard, enlarged, as PPM files.
#include "art_set.h"
#include "contact.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Creates the file's folders first and ignores any error there; a folder that could not be made
// shows up as a failed open. The stream's state after close turns a failed open, write or close
// into false.
bool WriteFile(const std::string& path, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    // Accepts exactly the art folder alone, or the art folder, --contact and a second folder.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact")) {
        std::fprintf(stderr, "usage: artgen <art folder> [--contact <folder>]\n");
        return 2;
    }
    try {
        SheetSet sheets = BuildSheets();
        // Stops at the first file that cannot be written; files already written stay.
        for (const ArtFile& f : BuildArtFiles(sheets)) {
            std::string path = std::string(argv[1]) + "/" + f.fileName;
            if (!WriteFile(path, f.text)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        // The contact folder must already exist, because WritePpm creates none.
        if (argc == 4 && !WriteContactSheets(sheets, argv[3])) {
            std::fprintf(stderr, "artgen: cannot write the contact sheets in %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
