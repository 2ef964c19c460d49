/*
 * Loads the launch-parameter module from the common folder on first need and reaches every export
 * by name through proc. readParameters builds a ParameterSet, which loads the module and creates
 * the module's data handle. It loads the parameters from this process or from a given block,
 * checks the five required keys, then copies them and SpareParam into LaunchParameters and derives
 * the group number from SpareParam. Codes pass back unchanged. launchFailureMessage names a code
 * from the local table, then from the module, and otherwise as "E" with five digits.
 */
#include "app/RunParamLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runparam/QVRunParamDLL.h"

namespace zembla {

namespace {

// The module's entry points are only declared by its header; they are
// reached through the addresses the module gives.
using Handle = QVRunParamHandle;
using CreateFn = decltype(&QVRunParamDLL_CreateData);
using LoadFn = decltype(&QVRunParamDLL_Load);
using ExistsFn = decltype(&QVRunParamDLL_ExistsParam);
using GetFn = decltype(&QVRunParamDLL_GetParam);
using DeleteFn = decltype(&QVRunParamDLL_DeleteData);
using CodeStringFn = decltype(&QVRunParamDLL_GetRetCodeString);

// Flags for the module's Load: from data for a given block, from this process otherwise.
constexpr int kFromData = QVRP_FROM_DATA;
constexpr int kFromThisProcess = QVRP_FROM_THIS_PROCESS;
// The longest value spareParamValue returns, in characters.
constexpr size_t kMaxSpareValue = 1023;

struct CodeName {
    int code;
    const char* name;
};

// Searched in order by knownCodeName before the module is asked; a code missing here may still get
// a name from the module.
constexpr CodeName kCodeNames[] = {
    {0, "SUCCESS"},
    {1001, "COMMON_NOT_IMPLEMENTED"},
    {1002, "COMMON_NOT_SUPPORT"},
    {2001, "LIB_NOTINIT"},
    {2002, "LIB_INVALID_PARAM"},
    {2003, "LIB_DLL_NOT_EXISTS"},
    {2005, "LIB_DLL_CANT_LOAD"},
    {2006, "LIB_DLL_NOT_LOADED"},
    {2007, "LIB_DLL_ALREADY_LOADED"},
    {2008, "LIB_DLLPROC_NOT_FOUND"},
    {2009, "LIB_NOTEXIST_ENVVAR_COMMONPATH"},
    {2010, "LIB_MISSING_PARAM"},
    {3001, "API_INVALID_PARAM"},
    {3002, "API_NOTENOUGHBUFFER"},
    {3003, "API_ENVVAR_NOTEXIST"},
    {3004, "API_ENVVAR_SET_FAIL"},
    {3101, "API_ENVVAR_NOTEXISTS"},
    {3102, "API_ENVVAR_FAIL_LOAD_DATA"},
    {3201, "API_CMDARG_GET_FAIL"},
    {3202, "API_CMDARG_INVALIDPARAM"},
    {3203, "API_CMDARG_NOTENOUGHBUFFER"},
    {3204, "API_CMDARG_OUT_OF_MEMORY"},
    {3205, "API_CMDARG_NOT_EXISTS_PARAM"},
    {3206, "API_CMDARG_RUNPROGRAM_NOT_HAVE_PATH"},
    {3207, "API_CMDARG_CURPATH_CANT_CHANGE"},
    {5001, "MODULE_INVALID_PARAM"},
    {5002, "MODULE_NOT_ENOUGH_MEM"},
    {5003, "MODULE_ALREADY_CREATED"},
    {5004, "MODULE_NOTFOUND_DATA"},
    {5005, "MODULE_ENV_INVALID_FORMAT"},
    {5006, "MODULE_CMDARGKEY_NOTEXISTS"},
    {5101, "MODULE_DATAMAP_INSERT_FAIL"},
    {5102, "MODULE_PARAMDATA_NEW_FAIL"},
    {5103, "MODULE_PARAMDATA_SETDATA_FAIL"},
    {5104, "MODULE_PARAMDATA_INSERT_FAIL"},
    {5105, "MODULE_PARAMDATA_NOT_EXISTS"},
    {5106, "MODULE_PARAMDATA_EMPTYDATA"},
    {5107, "MODULE_PARAMDATA_GETESCAPEDDATA_FAIL"},
    {5108, "MODULE_PARAMDATA_NOTENOUGHBUFFER"},
    {5109, "MODULE_PARAMDATA_SETENV_FAIL"},
    {5110, "MODULE_PARAMDATA_RUNPROGRAM_FAIL"},
    {5301, "MODULE_TDES_INIT_FAIL"},
    {5302, "MODULE_TDES_ENCRYPT_FAIL"},
    {5303, "MODULE_TDES_DECRYPT_FAIL"},
    {5304, "MODULE_TDES_NOTENOUGHBUFFER"},
    {5305, "MODULE_TDES_INVALID_DATALENGTH"},
};

// Looks the export up on every call; a failed lookup gives a null function, which each caller
// turns into 2008, false or an empty result.
template <typename Fn>
Fn find(const RunParamLibrary& library, const char* name) {
    void* address = nullptr;
    return library.proc(name, &address) == kRunParamSuccess ? reinterpret_cast<Fn>(address) : nullptr;
}

// One parameter set of the module, released when it goes out of scope. When
// the set could not be created, the first load retries the creation and
// returns that code.
class ParameterSet {
  public:
    // A failed creation is kept as a code rather than thrown, so the first load can retry it and
    // report it.
    explicit ParameterSet(RunParamLibrary& library) : library_(library) { created_ = create(); }
    ~ParameterSet() {
        // Nothing is released when the export is missing or the handle was never created.
        if (auto destroy = find<DeleteFn>(library_, "QVRunParamDLL_DeleteData"); destroy && handle_)
            destroy(&handle_);
    }
    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    int load(const char* data, int flag) {
        // If the module was missing at construction (created_ 2003), this creates again; when that
        // now succeeds the load goes on, otherwise the new code is returned and kept.
        if (created_ != kRunParamSuccess && (created_ = create()) != kRunParamSuccess) return created_;
        auto fn = find<LoadFn>(library_, "QVRunParamDLL_Load");
        return fn ? fn(handle_, data, flag) : kLibDllProcNotFound;
    }
    bool exists(const char* key) const {
        auto fn = find<ExistsFn>(library_, "QVRunParamDLL_ExistsParam");
        // Any code other than success from the module counts as the key being absent.
        return fn && fn(handle_, key) == kRunParamSuccess;
    }
    std::string get(const char* key) const {
        auto fn = find<GetFn>(library_, "QVRunParamDLL_GetParam");
        const char* value = nullptr;
        // A missing export, a failing call and a null value all read as an empty string.
        if (!fn || fn(handle_, key, &value) != kRunParamSuccess || !value) return {};
        // Copied into a std::string before the set, and with it the module's data, is released.
        return value;
    }

  private:
    int create() {
        // Loads the module first, so a set works even when nobody called load beforehand.
        int code = library_.load();
        if (code != kRunParamSuccess) return code;
        auto fn = find<CreateFn>(library_, "QVRunParamDLL_CreateData");
        return fn ? fn(&handle_) : kLibDllProcNotFound;
    }

    RunParamLibrary& library_;
    Handle handle_ = nullptr;
    int created_ = kRunParamSuccess;
};

bool equalsNoCase(char a, char b) {
    // Only ASCII letters are folded; every other byte must match exactly.
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    return a == b;
}

}  // namespace

RunParamLibrary& RunParamLibrary::instance() {
    // Built on the first call and never destroyed before the process ends.
    static RunParamLibrary library;
    return library;
}

std::string RunParamLibrary::modulePath(std::string_view commonFolder) {
    // Every trailing slash or backslash is removed, so "/opt/qv//" gives
    // "/opt/qv/Module/QVRunParamDLL.so" without a doubled separator.
    while (!commonFolder.empty() && (commonFolder.back() == '/' || commonFolder.back() == '\\'))
        commonFolder.remove_suffix(1);
    return std::string(commonFolder) + kModuleFile;
}

int RunParamLibrary::load() {
    // Once the module is open, the environment is not read again until unload.
    if (library_.isOpen()) return kRunParamSuccess;
    const char* common = std::getenv(kEnvironmentVariable);
    // An unset variable and an empty one both give 2009.
    if (!common || !*common) return kLibNoCommonPath;
    std::string path = modulePath(common);
    // Checked before opening, so a missing file is 2003 and an unloadable one is 2005.
    if (!SharedLibrary::isRegularFile(path)) return kLibDllNotExists;
    return library_.open(path) ? kRunParamSuccess : kLibDllCantLoad;
}

int RunParamLibrary::proc(const char* name, void** out) const {
    if (!name || !out) return kLibInvalidParam;
    *out = nullptr;
    if (!library_.isOpen()) return kLibDllNotLoaded;
    *out = library_.symbol(name);
    return *out ? kRunParamSuccess : kLibDllProcNotFound;
}

const char* RunParamLibrary::knownCodeName(int code) {
    for (const CodeName& entry : kCodeNames)
        if (entry.code == code) return entry.name;
    return nullptr;
}

std::optional<std::string> RunParamLibrary::returnCodeName(int code) {
    if (const char* name = knownCodeName(code)) return std::string(name);
    // Only codes missing from the table load the module, which stays loaded afterwards.
    if (load() != kRunParamSuccess) return std::nullopt;
    auto fn = find<CodeStringFn>(*this, "QVRunParamDLL_GetRetCodeString");
    const char* name = nullptr;
    if (!fn || fn(code, &name) != kRunParamSuccess || !name) return std::nullopt;
    return std::string(name);
}

int RunParamLibrary::readLaunchParameters(LaunchParameters& out) {
    // A null block with the this-process flag makes the module read this process's own parameters.
    return readParameters(out, nullptr, kFromThisProcess);
}

int RunParamLibrary::readLaunchParameters(LaunchParameters& out, const char* argumentBlock) {
    // A null block is refused with 2002 before the module is touched.
    if (!argumentBlock) return kLibInvalidParam;
    return readParameters(out, argumentBlock, kFromData);
}

int RunParamLibrary::readParameters(LaunchParameters& out, const char* data, int flag) {
    // The set's destructor releases the module's data on every return below.
    ParameterSet set(*this);
    int code = set.load(data, flag);
    if (code != kRunParamSuccess) return code;
    // All five keys are checked before anything is written, so on 2010 out is left as it was.
    for (const char* key : {"ServIP", "ServPort", "AuthCookie", "DataCookie", "CpCookie"})
        if (!set.exists(key)) return kLibMissingParam;
    out.serverAddress = set.get("ServIP");
    out.serverPort = atoiText(set.get("ServPort"));
    out.authCookie = set.get("AuthCookie");
    out.dataCookie = set.get("DataCookie");
    out.cpCookie = set.get("CpCookie");
    // SpareParam is optional: when it is absent it reads as empty, and the group number is then
    // -1.
    out.spareParam = set.get("SpareParam");
    out.groupNumber = groupNumberOf(out.spareParam);
    return code;
}

std::optional<std::string> spareParamValue(std::string_view spare, std::string_view key) {
    // The spare text must be longer than the key to hold at least key and '='; for example "group"
    // with key "group" gives nothing.
    if (key.empty() || spare.size() <= key.size()) return std::nullopt;
    // The bound keeps the '=' position, at + key.size(), inside spare.
    for (size_t at = 0; at + key.size() < spare.size(); ++at) {
        // For "Group=12|x=1" and key "group", at 0 finds '=' at 5 and the letters match without
        // case, so the value is "12|x=1" cut at '|', which is "12". A key that ends another, as in
        // "mygroup=5", also matches.
        bool match = spare[at + key.size()] == '=';
        for (size_t i = 0; match && i < key.size(); ++i) match = equalsNoCase(spare[at + i], key[i]);
        if (!match) continue;
        // An '=' as the last character gives an empty value.
        std::string_view value = spare.substr(at + key.size() + 1);
        value = value.substr(0, value.find('|'));
        return std::string(value.substr(0, kMaxSpareValue));
    }
    return std::nullopt;
}

int32_t groupNumberOf(std::string_view spare) {
    auto value = spareParamValue(spare, "group");
    // A missing key gives -1; otherwise the value's text is converted by atoiText.
    return value ? atoiText(*value) : -1;
}

LaunchRefusal checkLaunchParameters(const LaunchParameters& params) {
    // The address must be 1 to 16 characters; this is checked before the cookies.
    if (params.serverAddress.empty() || params.serverAddress.size() > 16)
        return LaunchRefusal::BadServerAddress;
    // CpCookie may be empty; only the auth and data cookies are required here.
    if (params.authCookie.empty() || params.dataCookie.empty()) return LaunchRefusal::NotAuthenticated;
    return LaunchRefusal::None;
}

std::string launchFailureMessage(RunParamLibrary& library, int code) {
    std::string codeText;
    if (auto name = library.returnCodeName(code)) {
        codeText = *name;
    } else {
        char text[16];
        // Code 4242 gives "E04242", and -5 gives "E-0005" because the sign counts in the width of
        // five.
        std::snprintf(text, sizeof text, "E%05d", code);
        codeText = text;
    }
    return "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : " + codeText;
}

std::string launchRefusalMessage(LaunchRefusal refusal) {
    switch (refusal) {
        case LaunchRefusal::BadServerAddress:
            return "프로그램에 필요한 환경이 올바르지 않습니다.";
        case LaunchRefusal::NotAuthenticated:
            return "인증이 되지 않았습니다. 로그인 하시기 바랍니다.";
        case LaunchRefusal::None:
            break;
    }
    // None gives an empty message.
    return {};
}

}  // namespace zembla
