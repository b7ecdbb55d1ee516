/*
 * Holds SvgSize::read to the size SDL_image gives when it really rasterises the same document. One
 * test runs small handwritten documents, including ones the reader must decline; the other runs
 * each .svg file under the content folder, where declining is a failure. Both get the reference
 * answer from rasterisedSize().
 */
#include "render/SvgSize.h"
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {
// What rasterising the document at its own size gives, the answer the read must match.
bool rasterisedSize(const std::string& document, int& w, int& h) {
    // SDL reads straight from the string's memory without copying it, so the document has to
    // outlive the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), int(document.size()));
    SDL_Surface* img = IMG_LoadSVG_RW(rw);
    // Closed before the result is checked, so a failed load releases the stream too.
    SDL_RWclose(rw);
    // On failure w and h keep the caller's values.
    if (!img) return false;
    w = img->w;
    h = img->h;
    SDL_FreeSurface(img);
    return true;
}

// The inner rect carries its own width, height and stroke-width. A reader that looked past the
// root tag would find 10 x 10 even when the root has no size.
std::string drawing(const std::string& rootAttributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
           "><rect x=\"1\" y=\"1\" width=\"10\" height=\"10\" stroke-width=\"3\"/></svg>";
}

TEST(SvgSizeTest, ReadsWhatRasterisingGivesOrLeavesItToRasterising) {
    struct Case {
        const char* what;
        std::string document;
        bool read; // the size is read without drawing
    } cases[] = {
        {"pixels with a viewBox", drawing(R"(width="120" height="80" viewBox="0 0 12 8")"), true},
        {"px units", drawing(R"(width="96px" height="48px")"), true},
        {"a fraction rounds up", drawing(R"(width="10.2" height='7.5')"), true},
        {"spaces round the equals sign", drawing(R"(width = "64" height= "32")"), true},
        {"a declaration and a comment first",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n" +
             drawing(R"(height="40" width="30")"),
         true},
        {"stroke-width is no width", drawing(R"(stroke-width="5" width="20" height="10")"), true},
        {"millimetres", drawing(R"(width="10mm" height="5mm")"), false},
        {"percentages", drawing(R"(width="100%" height="100%" viewBox="0 0 50 25")"), false},
        {"only a viewBox", drawing(R"(viewBox="0 0 50 25")"), false},
        {"no size at all", drawing(""), false},
        {"a zero width", drawing(R"(width="0" height="10")"), false},
        {"an element before the root", "<x/>" + drawing(R"(width="9" height="9")"), false},
        {"not a drawing", "plain text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No picture has a size of -1, so a read that claims success without setting both values
        // fails the comparison.
        int w = -1, h = -1;
        EXPECT_EQ(SvgSize::read(c.document, w, h), c.read);
        int rw = 0, rh = 0;
        // Sizes are compared only where a read is expected and the rasteriser accepts the
        // document; for the rest, the returned flag is the whole check.
        if (c.read && rasterisedSize(c.document, rw, rh)) {
            EXPECT_EQ(w, rw);
            EXPECT_EQ(h, rh);
        }
    }
}

TEST(SvgSizeTest, EveryDrawingOfTheGameIsSizedWithoutDrawing) {
    int count = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(MARLUNE_SOURCE_DIR "/content")) {
        if (e.path().extension() != ".svg") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::string document((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
        int w = 0, h = 0, rw = 0, rh = 0;
        // Unlike above, a drawing that cannot be rasterised fails the test, and the first failure
        // ends the loop with the file name in the trace.
        ASSERT_TRUE(rasterisedSize(document, rw, rh));
        ASSERT_TRUE(SvgSize::read(document, w, h));
        EXPECT_EQ(w, rw);
        EXPECT_EQ(h, rh);
        ++count;
    }
    // Without this, a folder with no drawings would pass with nothing checked.
    EXPECT_GT(count, 0);
}
} // namespace
