// A web component that loads but whose initialisation fails.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int SSOWeb_SetSiteName(const char*) {
    return 0;
}
EXPORT int SSOWebNEW_Initialize(unsigned, const char*, const char*, const char*, int) {
    return 4;
}
EXPORT int SSOWebNEW_UnInitialize() {
    return 0;
}
