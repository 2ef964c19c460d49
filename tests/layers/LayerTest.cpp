// The layers are checked, not hoped for: every include and every link of the
// tree follows LayerTable.h, and the checks themselves catch what they must.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layers/IncludeCheck.h"
#include "layers/IncludeScanner.h"
#include "layers/LayerRules.h"
#include "layers/LinkCheck.h"

using namespace zembla::layers;
namespace fs = std::filesystem;

namespace {

// Each problem ends in a newline, so an empty list gives "" and a failing comparison prints one
// problem per line.
std::string lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& problem : problems) out += problem + "\n";
    return out;
}

// A small tree of files, written to a fresh folder and removed afterwards.
class FixtureTree {
  public:
    // The process id keeps two test processes apart. Two FixtureTree objects in one process would
    // share this folder, and the second's constructor would wipe the first's files.
    FixtureTree() : root_(fs::temp_directory_path() / ("layer-fixture-" + std::to_string(::getpid()))) {
        // Clears anything left under this name before the test writes its files.
        fs::remove_all(root_);
    }
    ~FixtureTree() { fs::remove_all(root_); }
    // Parent folders are created first, so nested paths need no setup. The temporary stream is
    // closed, and its text written, at the end of the statement.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

}  // namespace

// The standard table must be clean. A hand-built table then has to report an unknown name and a
// cycle, named from its first layer. find is used because other lines may appear too.
TEST(LayerTable, NamesOnlyLayersAndHasNoCycle) {
    EXPECT_EQ(lines(LayerRules::standard().tableErrors()), "");

    const LayerRow cyclic[] = {{"gfx", "net"}, {"net", "protocol"}, {"protocol", "gfx"}, {"app", "stall"}};
    // Both other lists are empty; only the use lists matter to tableErrors.
    LayerRules rules(cyclic, {}, {});
    std::string errors = lines(rules.tableErrors());
    EXPECT_NE(errors.find("app uses stall, which is no layer"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the layers use each other: gfx -> net -> protocol -> gfx"), std::string::npos)
        << errors;
}

// Uses are followed through every list. model lists protocol, which lists net, so model reaches
// net. game reaches gfx through app and model. lobby never reaches channel, and app never reaches
// web.
TEST(LayerTable, UsesAreTransitiveAndDownwardOnly) {
    const LayerRules& rules = LayerRules::standard();
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"model", "net", true},         {"model", "platform", false}, {"gfx", "platform", false},
        {"net", "protocol", false},     {"platform", "gfx", true},    {"platform", "controls", false},
        {"game", "gfx", true},          {"game", "lobby", false},     {"lobby", "channel", false},
        {"app", "web", false},          {"client", "model", true},    {"server/", "model", true},
        {"server/", "platform", false}, {"server/", "app", false},    {"tools/", "net", true},
        {"tools/", "platform", false},  {"modules/", "gfx", false},   {"web", "modules/", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.mayUse(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
    // app may use modules/, since it lists it, but modules/ is in kRunTimeOnly, so linking it is
    // refused.
    EXPECT_FALSE(rules.mayLink("app", "modules/")) << "the modules are opened at run time, never linked";
}

// A bare folder finds its layer too. The longest repository folder wins, so the platform demo is
// not tools/. "src/gfxextra" does not fall under gfx, so a name must match a whole folder.
TEST(LayerTable, PathsFindTheirLayer) {
    const LayerRules& rules = LayerRules::standard();
    EXPECT_EQ(rules.layerOf("src/gfx/Page.h"), "gfx");
    EXPECT_EQ(rules.layerOf("src/gfx"), "gfx");
    EXPECT_EQ(rules.layerOf("server/core/Room.cpp"), "server/");
    EXPECT_EQ(rules.layerOf("tools/zembla-platform-demo/main.cpp"), "tools/zembla-platform-demo/");
    EXPECT_EQ(rules.layerOf("tools/zembla-wire/main.cpp"), "tools/");
    EXPECT_EQ(rules.layerOf("src/gfxextra/X.h"), std::nullopt);
    EXPECT_EQ(rules.layerOf("src/stall/Basket.cpp"), std::nullopt);
}

TEST(IncludeScanner, TakesDirectivesAndSkipsCommentsAndStrings) {
    const std::string text =
        "#include <vector>\n"                      // 1
        "  #  include \"gfx/Page.h\"  // why\n"    // 2
        "// #include \"platform/Window.h\"\n"      // 3
        "/* a block\n"                             // 4
        "#include \"platform/Sdl.h\"\n"            // 5
        "*/ int x = 1'000; char q = '\"';\n"       // 6
        "const char* s = R\"(\n"                   // 7
        "#include \"app/Shell.h\"\n"               // 8
        ")\";\n"                                   // 9
        "const char* t = \"#include <SDL.h>\";\n"  // 10
        "#include \"net/Codec.h\" /* open\n"       // 11
        "#include \"dialogs/Hidden.h\" */\n"       // 12
        "#define X 1\n"                            // 13
        "#include_next <y.h>\n"                    // 14
        "#include \"protocol/Catalogue.h\"\n";     // 15
    // The middle field is true for the angle-bracket include and false for the quoted ones.
    std::vector<IncludeLine> expected = {
        {1, true, "vector"},
        {2, false, "gfx/Page.h"},
        {11, false, "net/Codec.h"},
        {15, false, "protocol/Catalogue.h"},
    };
    EXPECT_EQ(scanIncludes(text), expected);
}

TEST(IncludeCheck, ReportsUpwardIncludesSystemHeadersAndUnlistedFolders) {
    FixtureTree tree;
    tree.write("src/gfx/Page.h", "#pragma once\n");
    tree.write("src/platform/Window.h", "#pragma once\n#include <SDL.h>\n#include \"gfx/Page.h\"\n");
    tree.write("src/model/Match.cpp", "#include \"model/Match.h\"\n#include <netinet/in.h>\n");
    tree.write("src/model/Match.h", "#pragma once\n#include \"gfx/Page.h\"\n");
    tree.write("src/gfx/Blit.cpp",
               "// #include \"platform/Window.h\" is not allowed here\n#include "
               "\"gfx/Page.h\"\n\n#include \"platform/Window.h\"\n");
    tree.write("src/controls/Edit.cpp", "#include <dlfcn.h>\n#include \"Edit.h\"\n");
    tree.write("src/controls/Edit.h", "#pragma once\n");
    tree.write("src/stall/Basket.cpp", "#include \"gfx/Page.h\"\n");
    tree.write("server/core/Peer.cpp", "#include <sys/socket.h>\n#include \"app/Shell.h\"\n");
    tree.write("modules/Api.h", "#pragma once\n");
    tree.write("modules/web/Web.cpp", "#include \"Api.h\"\n#include \"gfx/Page.h\"\n");
    // web lists modules/, and no problem is expected for this include.
    tree.write("src/web/View.cpp", "#include \"Api.h\"\n");
    // tests/ is not among kLayeredRoots, so its include of platform is not judged.
    tree.write("tests/gfx/PageTest.cpp", "#include \"platform/Window.h\"\n");

    std::vector<std::string> expected = {
        "modules/web/Web.cpp:2: #include \"gfx/Page.h\": modules/ may not use gfx (modules/ may use: nothing "
        "of "
        "ours)",
        "server/core/Peer.cpp:2: #include \"app/Shell.h\": server/ may not use app (server/ may use: gfx, "
        "net, "
        "protocol, model)",
        "src/controls/Edit.cpp:1: #include <dlfcn.h>: dlopen belongs in platform only, not in controls",
        "src/gfx/Blit.cpp:4: #include \"platform/Window.h\": gfx may not use platform (gfx may use: nothing "
        "of "
        "ours)",
        "src/model/Match.cpp:2: #include <netinet/in.h>: sockets belongs in platform server/ only, not in "
        "model",
        "src/stall/Basket.cpp: src/stall is not in the layer table (tests/layers/LayerTable.h): add it with "
        "the "
        "layers it may use",
    };
    // Both sides are joined into lines, so the check's output order must match, which is by path
    // here.
    EXPECT_EQ(lines(IncludeCheck(tree.root(), LayerRules::standard()).run()), lines(expected));
}

// Each line holds a name, type, folder and comma-separated links, separated by tabs. zembla_font
// sits under src/gfx and so is judged as gfx. GTest has the folder "-", and the last line has one
// field.
TEST(LinkCheck, ReportsUpwardLinksRunTimeModulesAndSdlOutsidePlatform) {
    LinkGraph graph = LinkGraph::parse(
        "zembla_gfx\tSTATIC_LIBRARY\tsrc/gfx\tJPEG::JPEG\n"
        "zembla_platform\tSTATIC_LIBRARY\tsrc/platform\tzembla_gfx,PkgConfig::SDL2\n"
        "zembla_model\tSTATIC_LIBRARY\tsrc/model\tzembla_gfx,zembla_font\n"
        "zembla_font\tSTATIC_LIBRARY\tsrc/gfx/font\t/usr/lib/libSDL2_ttf.so\n"
        "zembla_app_core\tSTATIC_LIBRARY\tsrc/app\tzembla_platform,QVRunParamDLL\n"
        "QVRunParamDLL\tSHARED_LIBRARY\tmodules/runparam\t\n"
        "zembla_server\tSTATIC_LIBRARY\tserver\tzembla_app_core\n"
        "zembla_stall\tSTATIC_LIBRARY\tsrc/stall\tzembla_platform\n"
        "model_tests\tEXECUTABLE\ttests/model\tzembla_model,GTest::gtest\n"
        "GTest::gtest\tSTATIC_LIBRARY\t-\tThreads::Threads\n"
        "broken line\n");
    LinkCheck check(LayerRules::standard());
    std::string problems = lines(check.run(graph));
    // Each expected message only has to appear somewhere, so the allowed list after "app may link:
    // " is left unchecked here.
    for (
        const char* expected : {
            "line 11 has 1 fields, not 4: broken line",
            "zembla_app_core (app) links QVRunParamDLL (modules/): app may link: ",
            "; modules/ is opened at run time",
            "zembla_font (gfx) may not use platform, yet reaches SDL: zembla_font -> /usr/lib/libSDL2_ttf.so",
            "zembla_model (model) may not use platform, yet reaches SDL: zembla_model -> zembla_font -> "
            "/usr/lib/libSDL2_ttf.so",
            "zembla_server (server/) links zembla_app_core (app): server/ may link: gfx, net, protocol, "
            "model",
            "zembla_server (server/) may not use platform, yet reaches SDL: zembla_server -> zembla_app_core "
            "-> "
            "zembla_platform -> PkgConfig::SDL2",
            "zembla_stall (src/stall): src/stall is not in the layer table",
        }) {
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\nnot in:\n" << problems;
    }
    // No problem may start with zembla_platform: its first mention must be inside the server's
    // chain, since platform may link SDL.
    EXPECT_EQ(problems.find("zembla_platform"), problems.find("zembla_platform -> PkgConfig::SDL2"))
        << "platform may link SDL:\n"
        << problems;

    // model_tests lies under tests/ and is not layered, yet its chain through model and font is
    // still followed to SDL.
    EXPECT_EQ(lines(check.checkSdlFree(graph, "model_tests")),
              "model_tests must run without SDL but links it: model_tests -> zembla_model -> zembla_font -> "
              "/usr/lib/libSDL2_ttf.so\n");
    EXPECT_EQ(lines(check.checkSdlFree(graph, "missing_tests")), "missing_tests is not in the link graph\n");
}

TEST(TheTree, IncludesFollowTheLayers) {
    std::vector<std::string> problems = IncludeCheck(ZEMBLA_SOURCE_DIR, LayerRules::standard()).run();
    EXPECT_TRUE(problems.empty()) << "includes that break tests/layers/LayerTable.h:\n" << lines(problems);
}

// The assert on zembla_model keeps an empty or wrong graph from passing, since run finds no
// problems in a graph with no targets.
TEST(TheTree, LinksFollowTheLayersAndModelTestsLinkNoSdl) {
    std::ifstream in(ZEMBLA_LINK_GRAPH);
    ASSERT_TRUE(in) << ZEMBLA_LINK_GRAPH << " is missing: the configure step writes it";
    std::ostringstream text;
    text << in.rdbuf();
    LinkGraph graph = LinkGraph::parse(text.str());
    ASSERT_TRUE(graph.targets().contains("zembla_model")) << "the link graph lists no model library";

    LinkCheck check(LayerRules::standard());
    std::vector<std::string> problems = check.run(graph);
    EXPECT_TRUE(problems.empty()) << "links that break tests/layers/LayerTable.h:\n" << lines(problems);
    std::vector<std::string> sdl = check.checkSdlFree(graph, "model_tests");
    EXPECT_TRUE(sdl.empty()) << lines(sdl);
}
