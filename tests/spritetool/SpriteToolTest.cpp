// zembla-sprite as people run it: exact `info` lines, PPM bytes, failures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <png.h>

#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

namespace fs = std::filesystem;

// Result of one tool run: exitCode is -1 when the pipe could not be opened or the tool did not
// exit normally, and output holds whatever was read from the pipe.
struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs the tool with its arguments; output is stdout, and stderr too when asked.
ToolRun runTool(const std::string& arguments, bool withStderr = false) {
    // The build supplies the tool's path as ZEMBLA_SPRITE_TOOL, wrapped in single quotes for the
    // shell; stderr is merged into the pipe only when asked and is otherwise thrown away, so
    // output is plain stdout by default.
    const std::string command =
        std::string("'") + ZEMBLA_SPRITE_TOOL + "' " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
    ToolRun run{-1, {}};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
    // pclose waits for the child and returns its wait status; WIFEXITED and WEXITSTATUS pull out
    // the exit code, and a tool killed by a signal reports -1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes make the shell pass a path with spaces as one argument.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class SpriteTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time apart; TearDown
        // removes the whole tree, including every file the tool wrote into it.
        dir_ = fs::temp_directory_path() / ("zembla_sprite_tool_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// A 5-6-5 file: the tool shows it after conversion to 5-5-5.
SpriteWriter sampleSprite() {
    SpriteWriter writer;
    // Stored as 5-6-5, so info must report format=555 and show the key 0xF81F in its 5-5-5 form,
    // 7c1f.
    writer.setPixelFormat(565);
    // Pure red, green, blue and the key in 5-6-5; white; a dark grey.
    writer.addFrame(3, 2, {0xF800, 0x07E0, 0x001F, 0xF81F, 0xFFFF, 0x0841},
                    {.colourKey = 0xF81F,
                     .offsetX = -2,
                     .offsetY = 3,
                     .anchorX = 1,
                     .anchorY = 2,
                     .rectsA = {spr::FrameRect{1, 0, 0, 2, 1, 0}},
                     .rectsB = {}});
    // Run-coded with a plane, which info shows as rle=1 plane=1; offsets and anchors left out come
    // back as 0.
    writer.addFrame(2, 2, {0xF81F, 0xFFFF, 0xFFFF, 0xF81F},
                    {.colourKey = 0xF81F, .runCoded = true, .plane = {0, 31, 16, 0}});
    // Step lengths 100 and 150 add up to the length=250 that info prints.
    writer.addAnimation("a", {{100, {makeKey(0)}}, {150, {makeKey(1)}}});
    writer.addScene("s", {SceneItemSpec::placementOf(40, 0, 0, 0, 2), SceneItemSpec::soundOf(10, "x.wav")});
    return writer;
}

TEST_F(SpriteTool, InfoPrintsTheExactLines) {
    const fs::path file = dir_ / "sample.spr";
    ASSERT_TRUE(sampleSprite().writeFile(file.string()));
    const ToolRun run = runTool("info " + quoted(file));
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so any change in field order, spacing or hex case fails the
    // test.
    EXPECT_EQ(run.output,
              "sprite version=32 format=555 frames=2 animations=1 scenes=1\n"
              "frame 0 width=3 height=2 key=7c1f rle=0 plane=0 ax=1 ay=2 ox=-2 oy=3 rectsA=1 rectsB=0\n"
              "frame 1 width=2 height=2 key=7c1f rle=1 plane=1 ax=0 ay=0 ox=0 oy=0 rectsA=0 rectsB=0\n"
              "animation 0 steps=2 length=250\n"
              "scene 0 items=2 length=540\n");
}

TEST_F(SpriteTool, FrameWritesTheDecodedPixelsAsPpm) {
    const fs::path file = dir_ / "sample.spr", ppm = dir_ / "frame.ppm";
    ASSERT_TRUE(sampleSprite().writeFile(file.string()));
    ASSERT_EQ(runTool("frame " + quoted(file) + " 0 " + quoted(ppm)).exitCode, 0);
    std::ifstream in(ppm, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key shows in its own colour (magenta); 0x0841 in 5-6-5 is 1,2,1 and
    // becomes 1,1,1 in 5-5-5, widened to 8.
    const std::string expected = std::string("P6\n3 2\n255\n") +
                                 std::string(
                                     "\xff\x00\x00"
                                     "\x00\xff\x00"
                                     "\x00\x00\xff",
                                     9) +
                                 std::string(
                                     "\xff\x00\xff"
                                     "\xff\xff\xff"
                                     "\x08\x08\x08",
                                     9);
    // P6 is binary: the header, then three bytes per pixel, rows top to bottom and left to right.
    EXPECT_EQ(bytes, expected);
}

TEST_F(SpriteTool, FailuresExitNonZeroWithAMessage) {
    const fs::path file = dir_ / "sample.spr", bad = dir_ / "bad.spr", ppm = dir_ / "f.ppm";
    ASSERT_TRUE(sampleSprite().writeFile(file.string()));
    // Index 2 is one past the last of the two frames, -1 is negative and x is not a number; each
    // must exit 1, say "no frame" and leave no PPM behind.
    for (const char* index : {"2", "-1", "x"}) {
        const ToolRun run = runTool("frame " + quoted(file) + " " + index + " " + quoted(ppm), true);
        EXPECT_EQ(run.exitCode, 1) << index;
        EXPECT_NE(run.output.find("no frame"), std::string::npos) << index;
        EXPECT_FALSE(fs::exists(ppm));
    }
    SpriteWriter v29;
    // Version 29 against the expected 32: the message is checked exactly, with the file's path in
    // the parentheses.
    v29.setVersion(29);
    ASSERT_TRUE(v29.writeFile(bad.string()));
    ToolRun run = runTool("info " + quoted(bad), true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "스프라이트 버전이 일치하지 않습니다(" + bad.string() + ")\n");
    // A missing file gets its own message and the same exit code, 1.
    run = runTool("info " + quoted(dir_ / "missing.spr"), true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "파일 오픈에 실패하였습니다(" + (dir_ / "missing.spr").string() + ")\n");
}

TEST_F(SpriteTool, MakeDemoWritesALoadableFile) {
    const fs::path file = dir_ / "demo.spr";
    ASSERT_EQ(runTool("make-demo " + quoted(file)).exitCode, 0);
    const ToolRun run = runTool("info " + quoted(file));
    EXPECT_EQ(run.exitCode, 0);
    // rfind at position 0 tests only the first line as a prefix; the frame, animation and scene
    // lines are not checked.
    EXPECT_EQ(run.output.rfind("sprite version=32 format=555 frames=4 animations=1 scenes=1\n", 0), 0u);
}

// Reads a PNG as RGB triples; empty on failure.
std::vector<uint8_t> readPng(const fs::path& path, unsigned& width, unsigned& height) {
    png_image image{};
    // The simplified API needs the version set before begin_read.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    // Set to RGB before sizing, so PNG_IMAGE_SIZE counts three bytes per pixel; the row stride of
    // 0 asks for tightly packed rows.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return rgb;
}

TEST_F(SpriteTool, RenderDrawsFramesAnimationsAndScenesOntoAPng) {
    const fs::path file = dir_ / "sample.spr", png = dir_ / "out.png";
    ASSERT_TRUE(sampleSprite().writeFile(file.string()));

    // A frame: the page takes the frame's size; the key pixel shows the
    // background, every other pixel its colour.
    ASSERT_EQ(runTool("render " + quoted(file) + " --frame 0 -o " + quoted(png)).exitCode, 0);
    unsigned w = 0, h = 0;
    std::vector<uint8_t> rgb = readPng(png, w, h);
    // 3 wide by 2 high by 3 bytes is 18.
    ASSERT_EQ(rgb.size(), 3u * 2u * 3u);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 3), (std::vector<uint8_t>{255, 0, 0}));
    // Bytes 9 to 11 are the pixel at row 1, column 0, index (1*3+0)*3 = 9, which holds the key, so
    // they must be the background rather than magenta.
    EXPECT_NE(std::vector<uint8_t>(rgb.begin() + 9, rgb.begin() + 12), (std::vector<uint8_t>{255, 0, 255}));

    // Translucent at level 0 draws nothing: the page stays background.
    const fs::path blank = dir_ / "blank.png";
    // Flag 0x8 with level 0 should draw nothing, so this render is compared against the first one.
    ASSERT_EQ(
        runTool("render " + quoted(file) + " --frame 0 --flags 0x8 --level 0 -o " + quoted(blank)).exitCode,
        0);
    const std::vector<uint8_t> background = readPng(blank, w, h);
    ASSERT_EQ(background.size(), rgb.size());
    // Same page size but other bytes, because the first render's red, green and blue pixels are
    // absent.
    EXPECT_NE(background, rgb);

    // An animation and a scene at a chosen page size.
    ASSERT_EQ(
        runTool("render " + quoted(file) + " --anim 0 --time 120 --size 40x30 -o " + quoted(png)).exitCode,
        0);
    EXPECT_EQ(readPng(png, w, h).size(), 40u * 30u * 3u);
    ASSERT_EQ(runTool("render " + quoted(file) + " --scene 0 --time 50 --size 8x8 --at 2,2 -o " + quoted(png))
                  .exitCode,
              0);
    EXPECT_EQ(readPng(png, w, h).size(), 8u * 8u * 3u);

    // Wrong requests: no such animation, two kinds at once, no output.
    EXPECT_EQ(runTool("render " + quoted(file) + " --anim 5 --time 0 -o " + quoted(png)).exitCode, 1);
    // Exit code 2 marks a malformed request (two kinds at once, or no -o), while 1 marks a valid
    // request that names something absent.
    EXPECT_EQ(runTool("render " + quoted(file) + " --frame 0 --anim 0 --time 0 -o " + quoted(png)).exitCode,
              2);
    EXPECT_EQ(runTool("render " + quoted(file) + " --frame 0").exitCode, 2);
}

}  // namespace
}  // namespace zembla
