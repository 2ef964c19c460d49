// The launch-parameter module: "Key=Value" arguments of the command line.
#include "QVRunParamDLL.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

#define QVRP_EXPORT extern "C" __attribute__((visibility("default")))

// The parsed arguments of one handle; loaded is set once by QVRunParamDLL_Load, and values do not
// change after that.
struct QVRunParamData {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

namespace {

// Larger command lines than Linux accepts are not read.
constexpr size_t kMaxCommandLine = 2u << 20;

// Reads one block of NUL-ended arguments; stops at an empty one or the end.
void takeArguments(QVRunParamData& set, const char* block, size_t size) {
    size_t at = 0;
    while (at < size) {
        const char* arg = block + at;
        size_t len = strnlen(arg, size - at);
        // An empty text ends the block, as a double NUL does in the data form.
        if (len == 0) break;
        const char* eq = static_cast<const char*>(memchr(arg, '=', len));
        // Only the text before the first '=' is the key, so "Mode=a=b" stores "a=b" under "Mode";
        // arguments without '=' or starting with it are ignored, and a repeated key keeps its last
        // value.
        if (eq && eq != arg) set.values[std::string(arg, eq)] = std::string(eq + 1, arg + len);
        // A last argument without a NUL still ends the loop, since at then passes size.
        at += len + 1;
    }
}

bool readOwnCommandLine(std::string& out) {
    FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    // Appending stops once 2 MiB are held; what was read is kept, and the read counts as
    // successful.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && out.size() < kMaxCommandLine)
        out.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Length of a data block: up to and including its empty text.
size_t blockLength(const char* data) {
    size_t at = 0;
    while (data[at] != '\0') at += std::strlen(data + at) + 1;
    return at;
}

struct CodeName {
    int code;
    const char* name;
};

constexpr CodeName kCodeNames[] = {
    {QVRP_SUCCESS, "SUCCESS"},
    {QVRP_COMMON_NOT_SUPPORT, "COMMON_NOT_SUPPORT"},
    {QVRP_API_INVALID_PARAM, "API_INVALID_PARAM"},
    {QVRP_API_CMDARG_GET_FAIL, "API_CMDARG_GET_FAIL"},
    {QVRP_MODULE_INVALID_PARAM, "MODULE_INVALID_PARAM"},
    {QVRP_MODULE_NOT_ENOUGH_MEM, "MODULE_NOT_ENOUGH_MEM"},
    {QVRP_MODULE_ALREADY_CREATED, "MODULE_ALREADY_CREATED"},
    {QVRP_MODULE_NOTFOUND_DATA, "MODULE_NOTFOUND_DATA"},
    {QVRP_MODULE_CMDARGKEY_NOTEXISTS, "MODULE_CMDARGKEY_NOTEXISTS"},
    {QVRP_MODULE_PARAMDATA_NOT_EXISTS, "MODULE_PARAMDATA_NOT_EXISTS"},
};

}  // namespace

QVRP_EXPORT int QVRunParamDLL_CreateData(QVRunParamHandle* handle) {
    if (!handle) return QVRP_MODULE_INVALID_PARAM;
    // The caller's handle must start out null; a non-null one is refused and left untouched.
    if (*handle) return QVRP_MODULE_ALREADY_CREATED;
    *handle = new (std::nothrow) QVRunParamData;
    return *handle ? QVRP_SUCCESS : QVRP_MODULE_NOT_ENOUGH_MEM;
}

QVRP_EXPORT int QVRunParamDLL_Load(QVRunParamHandle handle, const char* data, int flag) {
    if (!handle) return QVRP_MODULE_INVALID_PARAM;
    // A handle is loaded only once; a second Load reports QVRP_MODULE_ALREADY_CREATED.
    if (handle->loaded) return QVRP_MODULE_ALREADY_CREATED;
    try {
        if (flag == QVRP_FROM_THIS_PROCESS) {
            if (data) return QVRP_MODULE_INVALID_PARAM;
            std::string line;
            if (!readOwnCommandLine(line)) return QVRP_API_CMDARG_GET_FAIL;
            // The first argument is the program itself.
            size_t first = strnlen(line.data(), line.size());
            // /proc/self/cmdline holds NUL-ended arguments with the program first; everything
            // after its NUL is parsed, and nothing when there is no NUL.
            if (first < line.size()) takeArguments(*handle, line.data() + first + 1, line.size() - first - 1);
        } else if (flag == QVRP_FROM_DATA) {
            if (!data) return QVRP_MODULE_INVALID_PARAM;
            takeArguments(*handle, data, blockLength(data));
        } else {
            return QVRP_COMMON_NOT_SUPPORT;
        }
    } catch (const std::bad_alloc&) {
        // Partial values are dropped and loaded stays false, so Load may be called again.
        handle->values.clear();
        return QVRP_MODULE_NOT_ENOUGH_MEM;
    }
    handle->loaded = true;
    return QVRP_SUCCESS;
}

QVRP_EXPORT int QVRunParamDLL_ExistsParam(QVRunParamHandle handle, const char* key) {
    if (!handle || !key) return QVRP_MODULE_INVALID_PARAM;
    if (!handle->loaded) return QVRP_MODULE_NOTFOUND_DATA;
    return handle->values.count(key) ? QVRP_SUCCESS : QVRP_MODULE_CMDARGKEY_NOTEXISTS;
}

QVRP_EXPORT int QVRunParamDLL_GetParam(QVRunParamHandle handle, const char* key, const char** value) {
    if (!handle || !key || !value) return QVRP_MODULE_INVALID_PARAM;
    *value = nullptr;
    if (!handle->loaded) return QVRP_MODULE_NOTFOUND_DATA;
    // *value stays null on every failure after the argument checks; on success it points into the
    // handle's map and stays valid until QVRunParamDLL_DeleteData, since a loaded handle never
    // changes.
    auto it = handle->values.find(key);
    if (it == handle->values.end()) return QVRP_MODULE_PARAMDATA_NOT_EXISTS;
    *value = it->second.c_str();
    return QVRP_SUCCESS;
}

QVRP_EXPORT int QVRunParamDLL_DeleteData(QVRunParamHandle* handle) {
    if (!handle) return QVRP_MODULE_INVALID_PARAM;
    // Deleting a null handle is allowed, and the pointer is nulled, so a second call does nothing
    // and QVRunParamDLL_CreateData can reuse it.
    delete *handle;
    *handle = nullptr;
    return QVRP_SUCCESS;
}

QVRP_EXPORT int QVRunParamDLL_GetRetCodeString(int code, const char** name) {
    if (!name) return QVRP_MODULE_INVALID_PARAM;
    *name = nullptr;
    // A linear search over kCodeNames; an unknown code leaves the name null and returns
    // QVRP_MODULE_NOTFOUND_DATA.
    for (const CodeName& entry : kCodeNames) {
        if (entry.code == code) {
            *name = entry.name;
            return QVRP_SUCCESS;
        }
    }
    return QVRP_MODULE_NOTFOUND_DATA;
}
