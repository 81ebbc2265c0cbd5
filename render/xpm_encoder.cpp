#include "render/image_encoder.h"

#include "formats/safe_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// The characters that name colours: printable, and neither a quote nor a
// backslash, which would need escaping inside the C strings.
constexpr char CodeChars[] = "!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
                             "abcdefghijklmnopqrstuvwxyz{|}~";
constexpr int CodeBase = sizeof CodeChars - 1;

// An X pixmap in the plain form: a colour table of #RRGGBB entries, then the
// rows. The table heads the file, so every pixel is surveyed first.
class XpmEncoder : public ImageEncoder
{
public:
    std::string Refusal(int width, int height) const override
    {
        return width > 0 && height > 0 ? std::string() : FileWriteFailedText;
    }
    bool NeedsSurvey() const override { return true; }
    void Survey(const uint32_t* row, int width) override
    {
        for (int x = 0; x < width; ++x)
            if (row[x] != lastSeen || codes.empty()) {
                lastSeen = row[x];
                codes.emplace(row[x], 0);
            }
    }

    bool Start(ByteSink& to, int w, int height) override
    {
        sink = &to;
        width = w;
        std::vector<uint32_t> colours;
        colours.reserve(codes.size());
        for (const auto& entry : codes)
            colours.push_back(entry.first);
        std::sort(colours.begin(), colours.end());
        charsPerPixel = 1;
        for (std::size_t reach = CodeBase; reach < colours.size(); reach *= CodeBase)
            ++charsPerPixel;

        std::string text = "/* XPM */\nstatic const char *const screenshot_xpm[] = {\n";
        text += "\"" + std::to_string(width) + " " + std::to_string(height) + " " +
                std::to_string(colours.size()) + " " + std::to_string(charsPerPixel) + "\",\n";
        for (std::size_t i = 0; i < colours.size(); ++i) {
            codes[colours[i]] = static_cast<uint32_t>(i);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colours[i]));
            text += "\"" + Code(static_cast<uint32_t>(i)) + " c #" + hex + "\",\n";
            if (text.size() > 65536) {
                if (!sink->Put(text.data(), text.size()))
                    return false;
                text.clear();
            }
        }
        return sink->Put(text.data(), text.size());
    }

    bool WriteRow(const uint32_t* row) override
    {
        line.assign(1, '"');
        uint32_t previous = 0;
        std::string code;
        for (int x = 0; x < width; ++x) {
            if (x == 0 || row[x] != previous) {
                previous = row[x];
                const auto found = codes.find(row[x]);
                if (found == codes.end())
                    return false; // not what the survey saw
                code = Code(found->second);
            }
            line += code;
        }
        line += "\",\n";
        return sink->Put(line.data(), line.size());
    }

    bool Finish() override
    {
        // The last row's comma is allowed in a C array.
        static const char end[] = "};\n";
        return sink->Put(end, sizeof end - 1);
    }

private:
    std::string Code(uint32_t index) const
    {
        std::string code(static_cast<std::size_t>(charsPerPixel), ' ');
        for (int i = charsPerPixel - 1; i >= 0; --i) {
            code[static_cast<std::size_t>(i)] = CodeChars[index % CodeBase];
            index /= CodeBase;
        }
        return code;
    }

    std::unordered_map<uint32_t, uint32_t> codes; // colour to its index in the table
    uint32_t lastSeen = 0;
    ByteSink* sink = nullptr;
    int width = 0;
    int charsPerPixel = 1;
    std::string line;
};

} // namespace

std::unique_ptr<ImageEncoder> MakeXpmEncoder()
{
    return std::make_unique<XpmEncoder>();
}
