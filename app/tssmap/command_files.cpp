#include "command_files.h"

#include "file_descriptor_buffer.h"
#include "formats/map_file.h"
#include "map_printers.h"
#include "model/printable_text.h"
#include "render/file_types.h"
#include "stream_prompt.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <istream>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace CommandFiles {

namespace {

bool WriteWholeFile(const std::string& fileName, const std::string& text)
{
    const int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0 && done == text.size();
}

// A TMX map by its content: XML, or a map element without the declaration.
bool StartsLikeTmx(const std::string& head)
{
    return head.compare(0, 5, "<?xml") == 0 || head.compare(0, 4, "<map") == 0;
}

// The first bytes of a regular file; nothing for anything else, which may
// be read only once (a FIFO) and is left to the reader.
std::string HeadOf(const std::string& fileName)
{
    struct stat info;
    if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    char head[8];
    ssize_t n;
    do
        n = read(fd, head, sizeof head);
    while (n < 0 && errno == EINTR);
    close(fd);
    return std::string(head, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// The most of standard input kept for a map, in memory: far beyond any map
// file the editor writes (a TSS map of 255 by 255 cells is some 500 KB with
// the longest texts it lets anyone type), so that an endless stream is
// refused rather than read until memory runs out.
constexpr std::size_t MaxStandardInputMap = std::size_t(64) << 20;

// Output to - or to something that is not a regular file (/dev/stdout, a
// pipe, a terminal): nothing can be renamed over it, so its bytes go
// straight to it as they are made.
bool IsStreamedOutput(const std::string& fileName)
{
    struct stat info;
    return fileName == StandardStream ||
           (stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode));
}

// A writer that streams: the bytes the safe writer would put into its
// temporary file, in the scratch folder, go to put instead. The folder and
// the empty temporary file go before the first byte is put, so that a reader
// that stops early (SIGPIPE ends the program, as it ends any filter) leaves
// nothing behind; the rename has nothing left to do.
class StreamingWriter : public SafeFileWriter
{
public:
    StreamingWriter(ScratchFolder& scratch, std::function<ssize_t(const char*, std::size_t)> put)
        : scratch(scratch), put(std::move(put))
    {}

protected:
    ssize_t WriteSome(int, const char* data, std::size_t size) override
    {
        scratch.Remove();
        return put(data, size);
    }
    int Rename(const std::string&, const std::string&) override { return 0; }

private:
    ScratchFolder& scratch;
    std::function<ssize_t(const char*, std::size_t)> put;
};

} // namespace

// One line on standard error for a failure, written at once so that runs in
// parallel (xargs -P) never mix their lines.
void Fail(std::ostream& err, const std::string& message)
{
    err << "tssmap: " + Printable(message) + "\n";
}

bool ScratchFolder::Make()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tssmap-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    path = pattern;
    return true;
}

void ScratchFolder::Remove()
{
    if (path.empty())
        return;
    if (DIR* folder = opendir(path.c_str())) {
        while (const dirent* entry = readdir(folder))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                unlinkat(dirfd(folder), entry->d_name, 0);
        closedir(folder);
    }
    rmdir(path.c_str());
    path.clear();
}

// Sets up the reading of fileName; the status to go on with (Success) or to
// end with, the failure told on err. A TMX map from standard input is
// refused: its tilesets are files named relative to it.
int OpenInput(const std::string& fileName, std::istream* in, Input& input, std::ostream& err)
{
    if (fileName != StandardStream) {
        input.path = input.shown = fileName;
        input.tmx = IsTmxFileName(fileName) || StartsLikeTmx(HeadOf(fileName));
        return Success;
    }
    std::string text;
    if (!in) {
        Fail(err, "the map could not be read from standard input");
        return FileFailed;
    }
    char piece[1 << 14];
    do {
        in->read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(in->gcount()));
        if (text.size() > MaxStandardInputMap) {
            Fail(err, "standard input holds more than 64 MiB, more than any map file; name the "
                      "file instead");
            return FileFailed;
        }
    } while (*in);
    if (in->bad()) {
        Fail(err, "the map could not be read from standard input");
        return FileFailed;
    }
    if (StartsLikeTmx(text)) {
        Fail(err, "a TMX map cannot be read from standard input: its tilesets are files beside "
                  "it; name the .tmx file");
        return Refused;
    }
    if (!input.scratch.Make() ||
        !WriteWholeFile(input.path = input.scratch.File("standard-input"), text)) {
        Fail(err,
             std::string("standard input could not be kept for reading: ") + std::strerror(errno));
        return FileFailed;
    }
    input.shown = "standard input";
    return Success;
}

const char* FormatName(const Source& source)
{
    return source.tmx ? "TMX" : FormatName(source.format);
}

// Reads a map of any kind, for every command: a TMX map by its extension or
// its content, a map file of the four formats by its magic, standard input
// for -. False (with the status to end with) when it cannot; the message
// names the file. limit is the largest TMX map the caller can use.
bool Load(const std::string& fileName, std::istream* in, Map& map, std::ostream& err, int& status,
          Source& source, const TmxSizeLimit& limit)
{
    Input input;
    status = OpenInput(fileName, in, input, err);
    if (status != Success)
        return false;
    if (input.tmx) {
        source.tmx = true;
        status = LoadTmx(input.path, map, err, limit);
        return status == Success;
    }
    StreamPrompt prompt(err, false, Printable(input.shown));
    prompt.NameFile(input.path, input.shown);
    if (ReadMapFile(input.path, map, prompt, source.format) == 0)
        return true;
    status = FileFailed;
    return false;
}

bool Load(const Request& request, Map& map, std::ostream& err, int& status)
{
    Source source;
    return Load(request.in, request.input, map, err, status, source);
}

// The file name whose extension gives the output's kind: OUT's, or --to's.
std::string KindName(const Request& request)
{
    if (!request.to.empty())
        return "output." + request.to;
    const std::size_t slash = request.out.rfind('/');
    return slash == std::string::npos ? request.out : request.out.substr(slash + 1);
}


// Refuses an OUT that cannot be written as asked, before anything is read:
// - without --to when the command's kind follows OUT's extension, --to for
// a regular file, whose kind its extension gives, and a TMX map streamed.
int CheckOutput(const Request& request, bool kindFromName, std::ostream& err)
{
    const bool streamed = IsStreamedOutput(request.out);
    if (!request.to.empty() && !streamed) {
        Fail(err, "--to gives the kind of output to - or to a device; " + request.out +
                      " takes the kind of its extension");
        return Refused;
    }
    if (request.out == StandardStream && request.to.empty() && kindFromName) {
        Fail(err, "writing to - (standard output) needs the kind as --to EXT");
        return Refused;
    }
    if (streamed && IsTmxFileName(KindName(request))) {
        Fail(err,
             "a TMX map is a set of files and cannot be written to " +
                 (request.out == StandardStream ? std::string("standard output") : request.out));
        return Refused;
    }
    return Success;
}

// Writes OUT (checked by CheckOutput) through write; the status of the
// outcome. A regular file goes through the safe writer; - goes to out and a
// device straight to it, the kind from KindName.
int WriteOutput(const Request& request, std::ostream& out, std::ostream& err, bool yes,
                const OutputWriter& write)
{
    // Questions and refusals name the output, as a batch run needs.
    StreamPrompt prompt(err, yes,
                        Printable(request.out == StandardStream ? "standard output" : request.out));
    if (!IsStreamedOutput(request.out)) {
        SafeFileWriter writer;
        return write(request.out, writer, prompt) ? Success : prompt.FailureStatus();
    }
    ScratchFolder scratch;
    if (!scratch.Make()) {
        Fail(err,
             std::string("no folder for the output's temporary file: ") + std::strerror(errno));
        return FileFailed;
    }
    const std::string target = scratch.File(KindName(request));
    prompt.NameFile(target, request.out == StandardStream ? "standard output" : request.out);
    if (request.out == StandardStream) {
        StreamingWriter writer(scratch, [&out](const char* data, std::size_t size) -> ssize_t {
            out.write(data, static_cast<std::streamsize>(size));
            if (out)
                return static_cast<ssize_t>(size);
            errno = EIO;
            return -1;
        });
        return write(target, writer, prompt) ? Success : prompt.FailureStatus();
    }
    const int fd = open(request.out.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail(err, "cannot write " + request.out + ": " + std::strerror(errno));
        return FileFailed;
    }
    StreamingWriter writer(
        scratch, [fd](const char* data, std::size_t size) { return ::write(fd, data, size); });
    const bool written = write(target, writer, prompt);
    if (close(fd) != 0 && written) {
        Fail(err, "cannot write " + request.out + ": " + std::strerror(errno));
        return FileFailed;
    }
    return written ? Success : prompt.FailureStatus();
}

// Writes a map as the editor's Save does; the status of the outcome.
int Save(const Request& request, const Map& map, std::ostream& out, std::ostream& err)
{
    return WriteOutput(
        request, out, err, request.yes,
        [&map](const std::string& fileName, SafeFileWriter& writer, UserPrompt& prompt) {
            return WriteMapFile(fileName, map, prompt, writer);
        });
}

// The whole script, from standard input (in) or a file, before anything else
// is done: a script cut short by a read error must not be half applied.
int ReadScript(const std::string& scriptName, std::istream& in, std::string& text,
               std::ostream& err)
{
    if (scriptName == "-") {
        if (ReadWholeStream(in, text))
            return Success;
        Fail(err, "the script could not be read from standard input");
        return FileFailed;
    }
    // Each failure names the script and the system's reason.
    const auto failed = [&](int error) {
        Fail(err, scriptName + ": " +
                      (error != 0 ? std::generic_category().message(error)
                                  : std::string("the script cannot be read")));
        return FileFailed;
    };
    const int fd = open(scriptName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    if (!known || S_ISDIR(info.st_mode)) {
        const int error = known ? EISDIR : errno;
        close(fd);
        return failed(error);
    }
    FileDescriptorBuffer buffer(fd);
    std::istream file(&buffer);
    errno = 0;
    const bool read = ReadWholeStream(file, text);
    const int error = errno;
    close(fd);
    return read ? Success : failed(error);
}

} // namespace CommandFiles
