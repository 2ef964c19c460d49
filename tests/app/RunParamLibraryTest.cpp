/*
 * Exercises the loader for the run-parameter module: reading launch parameters through the built
 * module, each way loading can fail, and modules that lack some exports. It also covers the plain
 * helpers that check the parameters, pick items out of SpareParam, parse numbers and build the
 * failure texts. Fixture tests hold a ModuleFolder, so QVENV_CommonPath points at a fresh folder
 * and each test links the module it wants into its Module folder. readLaunchParameters needs no
 * prior load() call, since loaded() is true afterwards. The last test opens the built module
 * itself and calls its exports one by one.
 */
#include "app/RunParamLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

#include "ModuleFolder.h"
#include "runparam/QVRunParamDLL.h"

namespace zembla {
namespace {

// ZEMBLA_MODULE_DIR comes from the build; the loader finds this file only once link() has put it
// under the common folder's Module folder.
const std::string kBuiltModule = std::string(ZEMBLA_MODULE_DIR) + "/QVRunParamDLL.so";
// Each variant lives in its own subfolder (noquery, names) under the one file name
// QVRunParamDLL.so, so linking it gives the loader the name it looks for.
const std::string kFakeDir = ZEMBLA_FAKE_MODULE_DIR;

// Arguments as the module takes them: NUL-ended texts ended by an empty one.
std::string block(std::initializer_list<std::string> args) {
    std::string out;
    for (const std::string& arg : args) out += arg + '\0';
    return out + '\0';
}

// A complete set: five required keys plus SpareParam, whose group=7 item gives the group number;
// the missing-key test drops one entry at a time.
const std::initializer_list<std::string> kGoodArguments = {
    "ServIP=192.168.100.200", "ServPort=9100", "AuthCookie=auth",
    "DataCookie=data",        "CpCookie=cp",   "SpareParam=site=x|group=7",
};

class RunParamTest : public ::testing::Test {
  protected:
    // Declared before library, so QVENV_CommonPath is set before the library exists, and, since
    // members are destroyed in reverse order, it is restored only after the library is gone.
    test::ModuleFolder common;
    RunParamLibrary library;
    LaunchParameters params;
};

TEST_F(RunParamTest, ReadsTheParametersThroughTheModule) {
    common.link(kBuiltModule);
    // "plain" has no '=', "9000x" still reads as port 9000, CpCookie may be empty, and ServIP
    // appears twice.
    std::string args = block({"plain", "ServIP=10.0.0.1", "ServPort=9000x", "AuthCookie=a%2Fb",
                              "DataCookie=d=1", "CpCookie=", "SpareParam=site=q|GROUP=7", "ServIP=10.0.0.2"});
    ASSERT_EQ(library.readLaunchParameters(params, args.c_str()), kRunParamSuccess);
    EXPECT_EQ(params.serverAddress, "10.0.0.2");  // the last one given wins
    EXPECT_EQ(params.serverPort, 9000);
    EXPECT_EQ(params.authCookie, "a%2Fb");
    EXPECT_EQ(params.dataCookie, "d=1");
    EXPECT_EQ(params.cpCookie, "");
    EXPECT_EQ(params.spareParam, "site=q|GROUP=7");
    // The group comes from SpareParam's GROUP=7 item, matched without regard to case.
    EXPECT_EQ(params.groupNumber, 7);
    EXPECT_TRUE(library.loaded());
    EXPECT_EQ(checkLaunchParameters(params), LaunchRefusal::None);
}

TEST_F(RunParamTest, EachMissingRequiredKeyGivesMissingParamAndStoresNothing) {
    common.link(kBuiltModule);
    // Each required key is left out in turn; rfind(prefix, 0) == 0 is a starts-with test.
    for (const char* missing : {"ServIP", "ServPort", "AuthCookie", "DataCookie", "CpCookie"}) {
        std::string args;
        for (const std::string& arg : kGoodArguments)
            if (arg.rfind(std::string(missing) + "=", 0) != 0) args += arg + '\0';
        args += '\0';
        LaunchParameters untouched;
        untouched.serverAddress = "kept";
        // The streamed key name labels a failing iteration.
        EXPECT_EQ(library.readLaunchParameters(untouched, args.c_str()), kLibMissingParam) << missing;
        // A failed read leaves the struct it was given exactly as it was.
        EXPECT_EQ(untouched.serverAddress, "kept") << missing;
    }
    // Without SpareParam the rest is read and the group is -1.
    ASSERT_EQ(
        library.readLaunchParameters(
            params, block({"ServIP=a", "ServPort=1", "AuthCookie=x", "DataCookie=y", "CpCookie=z"}).c_str()),
        kRunParamSuccess);
    EXPECT_EQ(params.spareParam, "");
    // SpareParam is optional, and without it the group is -1.
    EXPECT_EQ(params.groupNumber, -1);
}

TEST_F(RunParamTest, ThisProcessCommandLineHasNoParameters) {
    common.link(kBuiltModule);
    // Without a data argument the module reads this test process's own command line, which carries
    // none of the keys.
    EXPECT_EQ(library.readLaunchParameters(params), kLibMissingParam);
}

TEST_F(RunParamTest, LoaderFailuresHaveTheirCodes) {
    unsetenv("QVENV_CommonPath");
    EXPECT_EQ(library.load(), kLibNoCommonPath);
    // readLaunchParameters reports the loader's own failure code rather than one of its own.
    EXPECT_EQ(library.readLaunchParameters(params, block(kGoodArguments).c_str()), kLibNoCommonPath);
    // An empty value counts the same as an unset variable.
    setenv("QVENV_CommonPath", "", 1);
    EXPECT_EQ(library.load(), kLibNoCommonPath);

    // Trailing slashes are trimmed, so the path still resolves, but the Module folder is empty.
    setenv("QVENV_CommonPath", (common.common() + "//").c_str(), 1);
    EXPECT_EQ(library.load(), kLibDllNotExists);
    std::filesystem::create_directory(common.module() + "/QVRunParamDLL.so");
    EXPECT_EQ(library.load(), kLibDllNotExists);  // a folder of that name
    std::filesystem::remove(common.module() + "/QVRunParamDLL.so");
    // A regular file that is not a shared object passes the existence check but fails to open.
    std::ofstream(common.module() + "/QVRunParamDLL.so") << "not a shared object";
    EXPECT_EQ(library.load(), kLibDllCantLoad);
    EXPECT_FALSE(library.loaded());

    // Starts non-null so that the next check proves a failed proc clears its output.
    void* address = &address;
    EXPECT_EQ(library.proc("QVRunParamDLL_Load", &address), kLibDllNotLoaded);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(library.proc(nullptr, &address), kLibInvalidParam);
    EXPECT_EQ(library.proc("QVRunParamDLL_Load", nullptr), kLibInvalidParam);
    // Trailing backslashes are trimmed too, and "/Module/QVRunParamDLL.so" is appended:
    // "C:\\common\\\\" gives "C:\\common/Module/QVRunParamDLL.so".
    EXPECT_EQ(RunParamLibrary::modulePath("C:\\common\\\\"), "C:\\common/Module/QVRunParamDLL.so");
}

TEST_F(RunParamTest, MissingExportsFailOnlyTheirOwnCall) {
    common.link(kBuiltModule);
    ASSERT_EQ(library.load(), kRunParamSuccess);
    void* address = nullptr;
    EXPECT_EQ(library.proc("QVRunParamDLL_GetParam", &address), kRunParamSuccess);
    EXPECT_NE(address, nullptr);
    // An unknown export fails only this lookup; the module stays loaded.
    EXPECT_EQ(library.proc("QVRunParamDLL_NoSuchExport", &address), kLibDllProcNotFound);
}

TEST(RunParamFakeTest, AModuleWithoutKeyQueriesGivesMissingParam) {
    test::ModuleFolder common;
    common.link(kFakeDir + "/noquery/QVRunParamDLL.so");
    RunParamLibrary library;
    LaunchParameters params;
    // This variant creates and loads a set but exports no key queries, so no key can be found.
    EXPECT_EQ(library.readLaunchParameters(params, block(kGoodArguments).c_str()), kLibMissingParam);
}

TEST(RunParamFakeTest, AModuleWithoutCreateDataGivesProcNotFoundAndNamesItsOwnCodes) {
    test::ModuleFolder common;
    common.link(kFakeDir + "/names/QVRunParamDLL.so");
    RunParamLibrary library;
    LaunchParameters params;
    // Reading stops at the absent QVRunParamDLL_CreateData export.
    EXPECT_EQ(library.readLaunchParameters(params, block(kGoodArguments).c_str()), kLibDllProcNotFound);
    // Code names are still asked of the module, which names 4242 itself; 77 is known neither to it
    // nor to the built-in table.
    EXPECT_EQ(library.returnCodeName(4242), "FAKE_OWN_CODE");
    EXPECT_EQ(library.returnCodeName(77), std::nullopt);
    EXPECT_EQ(launchFailureMessage(library, 4242),
              "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : FAKE_OWN_CODE");
}

TEST(RunParamNamesTest, KnownCodesAreNamedWithoutTheModule) {
    // With no common path the module cannot load, so every name here comes from the library's own
    // table.
    unsetenv("QVENV_CommonPath");
    RunParamLibrary library;
    const std::pair<int, const char*> known[] = {
        {0, "SUCCESS"},
        {1001, "COMMON_NOT_IMPLEMENTED"},
        {2009, "LIB_NOTEXIST_ENVVAR_COMMONPATH"},
        {2010, "LIB_MISSING_PARAM"},
        {3207, "API_CMDARG_CURPATH_CANT_CHANGE"},
        {5110, "MODULE_PARAMDATA_RUNPROGRAM_FAIL"},
        {5305, "MODULE_TDES_INVALID_DATALENGTH"},
    };
    for (auto [code, name] : known) EXPECT_EQ(library.returnCodeName(code), name) << code;
    EXPECT_EQ(library.returnCodeName(77), std::nullopt);
    // An unnamed code is printed as E and five zero-padded digits: 77 gives E00077.
    EXPECT_EQ(launchFailureMessage(library, 77),
              "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : E00077");
    EXPECT_EQ(launchFailureMessage(library, 2009),
              "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : LIB_NOTEXIST_ENVVAR_COMMONPATH");
}

TEST(LaunchCheckTest, ServerAddressAndCookiesAreChecked) {
    struct Case {
        std::string address, auth, data, cp;
        LaunchRefusal refusal;
    };
    // Sixteen characters are the longest accepted address, while seventeen or none are refused. An
    // empty auth or data cookie means not logged in, but an empty CpCookie, as in the first case,
    // is accepted.
    const Case cases[] = {
        {std::string(16, '1'), "a", "d", "", LaunchRefusal::None},
        {std::string(17, '1'), "a", "d", "c", LaunchRefusal::BadServerAddress},
        {"", "a", "d", "c", LaunchRefusal::BadServerAddress},
        {"1.2.3.4", "", "d", "c", LaunchRefusal::NotAuthenticated},
        {"1.2.3.4", "a", "", "c", LaunchRefusal::NotAuthenticated},
    };
    for (const Case& c : cases) {
        LaunchParameters p;
        p.serverAddress = c.address, p.authCookie = c.auth, p.dataCookie = c.data, p.cpCookie = c.cp;
        EXPECT_EQ(checkLaunchParameters(p), c.refusal) << c.address << "/" << c.auth << "/" << c.data;
    }
    EXPECT_EQ(launchRefusalMessage(LaunchRefusal::BadServerAddress),
              "프로그램에 필요한 환경이 올바르지 않습니다.");
    EXPECT_EQ(launchRefusalMessage(LaunchRefusal::NotAuthenticated),
              "인증이 되지 않았습니다. 로그인 하시기 바랍니다.");
}

TEST(SpareParamTest, GroupAndOtherItemsAreFoundCaseInsensitively) {
    // "subgroup=3" also gives 3, so the key is found inside a longer item name. "group=" and
    // "group=x9" give 0 by atoi rules, and "group" without '=' gives -1.
    const std::pair<const char*, int32_t> groups[] = {
        {"", -1},          {"site=abc", -1}, {"site=abc|group=7", 7},
        {"GROUP=7", 7},    {"group=", 0},    {"group=12|site=x", 12},
        {"subgroup=3", 3}, {"group", -1},    {"group=x9", 0},
    };
    for (auto [spare, group] : groups) EXPECT_EQ(groupNumberOf(spare), group) << spare;
    EXPECT_EQ(spareParamValue("group=1|exclusivekey=K9|site=ab", "ExclusiveKey"), "K9");
    // A value longer than 1023 characters is cut to 1023.
    EXPECT_EQ(spareParamValue("site=" + std::string(2000, 'z'), "site")->size(), 1023u);
    // Leading spaces and tabs are skipped, and reading stops at the first non-digit.
    EXPECT_EQ(atoiText(" \t-12x"), -12);
    // Overflow is clamped to INT32_MAX instead of wrapping.
    EXPECT_EQ(atoiText("99999999999"), INT32_MAX);
}

// The module's own answers, called directly through its exports.
TEST(RunParamModuleTest, TheModuleAnswersWithItsCodes) {
    SharedLibrary module;
    ASSERT_TRUE(module.open(kBuiltModule));
    // decltype of the header's declarations gives each pointer the header's exact signature, so
    // argument types are checked at compile time.
    auto create =
        reinterpret_cast<decltype(&QVRunParamDLL_CreateData)>(module.symbol("QVRunParamDLL_CreateData"));
    auto load = reinterpret_cast<decltype(&QVRunParamDLL_Load)>(module.symbol("QVRunParamDLL_Load"));
    auto exists =
        reinterpret_cast<decltype(&QVRunParamDLL_ExistsParam)>(module.symbol("QVRunParamDLL_ExistsParam"));
    auto get = reinterpret_cast<decltype(&QVRunParamDLL_GetParam)>(module.symbol("QVRunParamDLL_GetParam"));
    auto destroy =
        reinterpret_cast<decltype(&QVRunParamDLL_DeleteData)>(module.symbol("QVRunParamDLL_DeleteData"));
    auto name = reinterpret_cast<decltype(&QVRunParamDLL_GetRetCodeString)>(
        module.symbol("QVRunParamDLL_GetRetCodeString"));
    ASSERT_TRUE(create && load && exists && get && destroy && name);

    // Create refuses a null out pointer, and refuses a handle that already holds a set.
    EXPECT_EQ(create(nullptr), QVRP_MODULE_INVALID_PARAM);
    QVRunParamHandle set = nullptr;
    ASSERT_EQ(create(&set), QVRP_SUCCESS);
    EXPECT_EQ(create(&set), QVRP_MODULE_ALREADY_CREATED);
    const char* value = "x";
    // Before any load the set holds no data at all, which gives NOTFOUND_DATA rather than the
    // missing-key code.
    EXPECT_EQ(exists(set, "ServIP"), QVRP_MODULE_NOTFOUND_DATA);
    EXPECT_EQ(get(set, "ServIP", &value), QVRP_MODULE_NOTFOUND_DATA);
    // Load checks its arguments against the source. QVRP_FROM_THIS_PROCESS must come without data
    // and QVRP_FROM_DATA with data, while an unknown source such as 7 is not supported.
    EXPECT_EQ(load(nullptr, nullptr, QVRP_FROM_THIS_PROCESS), QVRP_MODULE_INVALID_PARAM);
    EXPECT_EQ(load(set, "x\0", QVRP_FROM_THIS_PROCESS), QVRP_MODULE_INVALID_PARAM);
    EXPECT_EQ(load(set, nullptr, QVRP_FROM_DATA), QVRP_MODULE_INVALID_PARAM);
    EXPECT_EQ(load(set, nullptr, 7), QVRP_COMMON_NOT_SUPPORT);

    // An entry with an empty key, an ordinary pair and a bare word without a value.
    std::string args = block({"=nokey", "Key=1", "plain"});
    ASSERT_EQ(load(set, args.c_str(), QVRP_FROM_DATA), QVRP_SUCCESS);
    // A set is filled only once; a second load into it is refused.
    EXPECT_EQ(load(set, args.c_str(), QVRP_FROM_DATA), QVRP_MODULE_ALREADY_CREATED);
    EXPECT_EQ(exists(set, "Key"), QVRP_SUCCESS);
    // Keys in the module match with case, unlike items in SpareParam.
    EXPECT_EQ(exists(set, "key"), QVRP_MODULE_CMDARGKEY_NOTEXISTS);
    EXPECT_EQ(exists(set, ""), QVRP_MODULE_CMDARGKEY_NOTEXISTS);
    EXPECT_EQ(exists(set, nullptr), QVRP_MODULE_INVALID_PARAM);
    EXPECT_EQ(get(set, "plain", &value), QVRP_MODULE_PARAMDATA_NOT_EXISTS);
    // A failed get also clears the caller's value pointer.
    EXPECT_EQ(value, nullptr);
    ASSERT_EQ(get(set, "Key", &value), QVRP_SUCCESS);
    EXPECT_STREQ(value, "1");

    const char* text = nullptr;
    ASSERT_EQ(name(QVRP_MODULE_CMDARGKEY_NOTEXISTS, &text), QVRP_SUCCESS);
    EXPECT_STREQ(text, "MODULE_CMDARGKEY_NOTEXISTS");
    // Unknown codes give NOTFOUND_DATA and a null name.
    EXPECT_EQ(name(77, &text), QVRP_MODULE_NOTFOUND_DATA);
    EXPECT_EQ(text, nullptr);

    EXPECT_EQ(destroy(&set), QVRP_SUCCESS);
    EXPECT_EQ(set, nullptr);
    // Deleting through an already-null handle still reports success.
    EXPECT_EQ(destroy(&set), QVRP_SUCCESS);
}

}  // namespace
}  // namespace zembla
