#pragma once

#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/map.h"
#include "render/file_types.h"
#include "tmx_convert.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// How tssmap's commands read their maps and scripts and write their output:
// named files, standard input and output (-), and devices and pipes.
namespace CommandFiles {

// The exit statuses.
constexpr int Success = 0;
constexpr int Refused = 1;
constexpr int FileFailed = 2;

// What the command line asked for; each command uses the fields it declares.
struct Request
{
    std::string in;
    std::string out;
    bool json = false;
    bool yes = false;
    bool half = false;
    bool mini = false;
    std::string script;
    int size = 0;
    // balance and render --territory.
    bool territory = false;
    std::string symmetry;
    std::string pairs;
    bool pairsGiven = false;
    // The kind of output for OUT -, or a device, as an extension (--to).
    std::string to;
    // Standard input, for IN or the script given as -.
    std::istream* input = nullptr;
};

// One line on standard error for a failure, written at once so that runs in
// parallel (xargs -P) never mix their lines.
void Fail(std::ostream& err, const std::string& message);

// The name that stands for standard input or output.
const char* const StandardStream = "-";

// A private folder for what passes through standard input or output on its
// way to or from the map readers and writers, which work on named files.
// Made when first needed, removed with its files when done.
class ScratchFolder
{
public:
    ScratchFolder() = default;
    ~ScratchFolder() { Remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder, in TMPDIR or /tmp; false (errno set) when it cannot.
    bool Make();
    // A file name in the folder, removed with it.
    std::string File(const std::string& name) const { return path + "/" + name; }

    // Removes the folder and everything in it now; files still open stay
    // usable.
    void Remove();

private:
    std::string path;
};

// Where a map is read from: the named file, or a copy of standard input for
// -, since the readers take a file they may reopen.
struct Input
{
    std::string path;  // what the readers open
    std::string shown; // the name messages give
    bool tmx = false;
    ScratchFolder scratch;
};

// Sets up the reading of fileName; the status to go on with (Success) or to
// end with, the failure told on err. A TMX map from standard input is
// refused: its tilesets are files named relative to it.
int OpenInput(const std::string& fileName, std::istream* in, Input& input, std::ostream& err);

// What a map was read from.
struct Source
{
    MapFormat format = MapFormat::Unidentified;
    bool tmx = false;
};

// "TMX", or the name of the map file's format.
const char* FormatName(const Source& source);

// Reads a map of any kind, for every command: a TMX map by its extension or
// its content, a map file of the four formats by its magic, standard input
// for -. False (with the status to end with) when it cannot; the message
// names the file. limit is the largest TMX map the caller can use.
bool Load(const std::string& fileName, std::istream* in, Map& map, std::ostream& err, int& status,
          Source& source, const TmxSizeLimit& limit = {});
// Reads IN.
bool Load(const Request& request, Map& map, std::ostream& err, int& status);

// The file name whose extension gives the output's kind: OUT's, or --to's.
std::string KindName(const Request& request);

// True when the output's kind (OUT's extension, or --to's) is one of known
// (and extra, when given); otherwise says which are known and leaves the
// status to end with. Nothing is read or written before: an output of the
// wrong kind is refused, never guessed.
template <std::size_t N>
bool KnownExtension(const Request& request, const char* const (&known)[N], const char* extra,
                    std::ostream& err, int& status)
{
    const std::string extension = LowerExtension(KindName(request));
    std::string names;
    for (const char* name : known) {
        if (extension == name)
            return true;
        names += names.empty() ? name : std::string(", ") + name;
    }
    if (extra) {
        if (extension == extra)
            return true;
        names += std::string(", ") + extra;
    }
    const std::string shown = request.to.empty() ? request.out : "--to " + request.to;
    Fail(err, shown + ": unknown output extension (known: " + names + ")");
    status = FileFailed;
    return false;
}

// Refuses an OUT that cannot be written as asked, before anything is read:
// - without --to when the command's kind follows OUT's extension, --to for
// a regular file, whose kind its extension gives, and a TMX map streamed.
int CheckOutput(const Request& request, bool kindFromName, std::ostream& err);

using OutputWriter =
    std::function<bool(const std::string& fileName, SafeFileWriter& writer, UserPrompt& prompt)>;

// Writes OUT (checked by CheckOutput) through write; the status of the
// outcome. A regular file goes through the safe writer; - goes to out and a
// device straight to it, the kind from KindName.
int WriteOutput(const Request& request, std::ostream& out, std::ostream& err, bool yes,
                const OutputWriter& write);

// Writes a map as the editor's Save does; the status of the outcome.
int Save(const Request& request, const Map& map, std::ostream& out, std::ostream& err);

// The whole script, from standard input (in) or a file, before anything else
// is done: a script cut short by a read error must not be half applied.
int ReadScript(const std::string& scriptName, std::istream& in, std::string& text,
               std::ostream& err);

} // namespace CommandFiles
