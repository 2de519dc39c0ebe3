// Renders every icon the catalogue names to <out>/<name>.png; see README.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/icons/IconRenderer.h"
#include "content/icons/IconSubjects.h"
#include "platform/device/Png.h"

namespace {

// False when encoding fails or the stream has failed; a file that could not be opened shows up in
// the same final check, because the write then fails too. The buffer must hold w * h * 4 bytes.
bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int w, int h) {
    const auto png = sk::Png::Encode(rgba, w, h, sk::PixelFormat::Rgba8);
    if (!png)
        return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()),
              static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out);
}

// Every icon on a grey-and-white board, so the eye sees which parts are clear.
std::vector<std::uint8_t> Sheet(const std::vector<std::vector<std::uint8_t>>& icons, int size,
                                int columns, int& width, int& height) {
    // Rounds up, so 13 icons in 12 columns take (13 + 11) / 12 = 2 rows. Columns must be above
    // zero.
    const int rows = (static_cast<int>(icons.size()) + columns - 1) / columns;
    width = columns * size;
    height = rows * size;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cell this pixel falls in, counted along the rows. At size 128 and 12 columns, x
            // = 130 and y = 128 give 1 * 12 + 1 = 13.
            const int i = (y / size) * columns + x / size;
            const std::uint8_t board = ((x / 16 + y / 16) % 2) != 0 ? 200 : 150;
            float px[3] = {board / 255.0f, board / 255.0f, board / 255.0f};
            // Cells after the last icon keep the bare board.
            if (i < static_cast<int>(icons.size())) {
                const std::uint8_t* p =
                    &icons[static_cast<std::size_t>(i)]
                          [static_cast<std::size_t>(((y % size) * size + x % size) * 4)];
                // Ordinary blending by the icon's opacity: at 0 the board stays, at 255 the icon
                // replaces it. The colours are not premultiplied, which is why they are scaled
                // here.
                const float a = p[3] / 255.0f;
                for (int c = 0; c < 3; ++c)
                    px[c] = px[c] * (1 - a) + p[c] / 255.0f * a;
            }
            std::uint8_t* out = &sheet[static_cast<std::size_t>(y * width + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(px[c] * 255.0f + 0.5f);
            out[3] = 255;
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = SK_ICONS_OUT_DIR;
    std::filesystem::path sheetFile;
    std::string only;
    // Each flag is followed by its value, so the index moves by two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out")
            outDir = argv[i + 1];
        else if (flag == "--sheet")
            sheetFile = argv[i + 1];
        else if (flag == "--only")
            only = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: %s [--out DIR] [--sheet FILE] [--only NAME]\n", argv[0]);
            return 2;
        }
    }
    std::vector<std::string> unknown;
    const std::vector<sk::IconSubject> subjects = sk::IconSubjects::FromCatalogue(unknown);
    for (const std::string& name : unknown)
        std::fprintf(stderr, "no subject for %s: add it to IconSubjects' representatives\n",
                     name.c_str());
    // The same 128 goes to Write and Sheet below and has to change with it: the pixel buffers
    // carry no size of their own.
    const sk::IconRenderer renderer(SK_ICONS_CONTENT_DIR, 128);
    std::filesystem::create_directories(outDir);
    std::vector<std::vector<std::uint8_t>> drawn;
    // Names without a subject count as failures from the start, so the exit code is 1 even if
    // everything else is drawn, and also when --only picks a single icon.
    int failed = static_cast<int>(unknown.size());
    for (const sk::IconSubject& subject : subjects) {
        if (!only.empty() && subject.icon != only)
            continue;
        std::string why;
        auto rgba = renderer.Render(subject, why);
        // Write runs only if there is a picture. A failure is reported and the loop goes on with
        // the next icon.
        if (!rgba || !Write(outDir / (subject.icon + ".png"), *rgba, 128, 128)) {
            std::fprintf(stderr, "%s: %s\n", subject.icon.c_str(), why.c_str());
            ++failed;
            continue;
        }
        std::printf("%s\n", subject.icon.c_str());
        // Kept for the sheet once its file is written, so a failed icon leaves no gap there.
        drawn.push_back(std::move(*rgba));
    }
    // Without a drawn icon there is no sheet, and its absence is not counted as a failure.
    if (!sheetFile.empty() && !drawn.empty()) {
        int w = 0, h = 0;
        const auto sheet = Sheet(drawn, 128, 12, w, h);
        if (!Write(sheetFile, sheet, w, h))
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}
