// Portal modules with entry points missing, for the loaders' failure paths.
#define EXPORT extern "C" __attribute__((visibility("default")))

#if defined(FAKE_RUNPARAM_NO_QUERY)
// Creates and loads sets but cannot be asked for keys.
static int g_set;
EXPORT int QVRunParamDLL_CreateData(void** handle) {
    *handle = &g_set;
    return 0;
}
EXPORT int QVRunParamDLL_Load(void*, const char*, int) {
    return 0;
}
EXPORT int QVRunParamDLL_DeleteData(void** handle) {
    *handle = nullptr;
    return 0;
}
#elif defined(FAKE_RUNPARAM_NAMES_ONLY)
// Only names codes, one of them its own.
EXPORT int QVRunParamDLL_GetRetCodeString(int code, const char** name) {
    *name = code == 4242 ? "FAKE_OWN_CODE" : nullptr;
    return *name ? 0 : 5004;
}
#elif defined(FAKE_BADFILTER_NO_REPLACE)
EXPORT int InitBadChatMan(const char*) {
    return 1;
}
EXPORT int SetLevel(int) {
    return 1;
}
#endif
