// The client's side of the portal's launch-parameter module: finds it in
// "$QVENV_CommonPath/Module/QVRunParamDLL.so", loads it once and calls its
// exports by name, and reads the launch parameters into LaunchParameters.
// Cookies are never written to any log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/AtoiText.h"
#include "platform/SharedLibrary.h"

namespace zembla {

// Codes produced by the loader itself (the module has more, see returnCodeName).
enum RunParamCode : int {
    kRunParamSuccess = 0,
    kLibInvalidParam = 2002,
    kLibDllNotExists = 2003,
    kLibDllCantLoad = 2005,
    kLibDllNotLoaded = 2006,
    kLibDllProcNotFound = 2008,
    kLibNoCommonPath = 2009,
    kLibMissingParam = 2010,
};

struct LaunchParameters {
    std::string serverAddress;
    int32_t serverPort = 0;
    std::string authCookie;
    std::string dataCookie;
    std::string cpCookie;
    std::string spareParam;
    int32_t groupNumber = -1;
};

class RunParamLibrary {
  public:
    static constexpr const char* kEnvironmentVariable = "QVENV_CommonPath";
    static constexpr const char* kModuleFile = "/Module/QVRunParamDLL.so";

    // The process-wide loader; the module stays loaded until the process ends.
    static RunParamLibrary& instance();

    // Loads the module if it is not loaded yet: 2009 without the environment
    // variable, 2003 when the file is missing or not a file, 2005 when it
    // does not load.
    int load();
    void unload() { library_.close(); }
    bool loaded() const { return library_.isOpen(); }

    // Finds an export: 2002 for a null name or output, 2006 when the module
    // is not loaded, 2008 when the export is missing.
    int proc(const char* name, void** out) const;

    // The code's name from the known table; else the module's own name for
    // it (loading the module if needed); else nothing.
    std::optional<std::string> returnCodeName(int code);

    // Creates a parameter set, loads this process's parameters and stores
    // the six of them. 2010 (and nothing stored) when one of the five
    // required keys is missing; otherwise the code of the load.
    int readLaunchParameters(LaunchParameters& out);
    // The same with parameters given as a block of NUL-ended "Key=Value"
    // texts ended by an empty one instead of this process's command line.
    int readLaunchParameters(LaunchParameters& out, const char* argumentBlock);

    // The known table only.
    static const char* knownCodeName(int code);
    // The module's path for a common folder; trailing '/' and '\' are removed.
    static std::string modulePath(std::string_view commonFolder);

  private:
    int readParameters(LaunchParameters& out, const char* data, int flag);

    SharedLibrary library_;
};

// "group" and other items of SpareParam ("key=value|key=value"): the value of
// the first place where key and '=' appear, case-insensitively, up to the next
// '|' (at most 1023 characters). Nothing when the key is missing.
std::optional<std::string> spareParamValue(std::string_view spare, std::string_view key);
int32_t groupNumberOf(std::string_view spare);

enum class LaunchRefusal { None, BadServerAddress, NotAuthenticated };
// The checks made on the stored parameters before the client starts.
LaunchRefusal checkLaunchParameters(const LaunchParameters& params);
// The message shown for a refused start; code text for failed reads.
std::string launchFailureMessage(RunParamLibrary& library, int code);
std::string launchRefusalMessage(LaunchRefusal refusal);

}  // namespace zembla
