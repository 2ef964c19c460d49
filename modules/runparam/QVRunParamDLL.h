/* The launch-parameter module: the portal's launcher starts a game with its
 * parameters, and the game reads them back through this library.
 *
 * Built as QVRunParamDLL.so; games load it at run time from
 * "$QVENV_CommonPath/Module/" and find every entry point by name.
 *
 * How the launcher passes the parameters: as "Key=Value" arguments of the
 * game's command line (ServIP=127.0.0.1 ServPort=9000 AuthCookie=... ).
 * Arguments without '=' and arguments starting with '=' are ignored; keys are
 * compared exactly (case matters); when a key is given twice the last wins;
 * a value may be empty ("CpCookie=").
 *
 * Every function returns 0 on success or one of the codes below. */
#ifndef QVRUNPARAMDLL_H
#define QVRUNPARAMDLL_H

#ifdef __cplusplus
extern "C" {
#endif

/* A parameter set. Created by QVRunParamDLL_CreateData, released by
 * QVRunParamDLL_DeleteData; texts handed out stay valid until then. */
typedef struct QVRunParamData* QVRunParamHandle;

enum {
    QVRP_SUCCESS = 0,
    QVRP_COMMON_NOT_SUPPORT = 1002,
    QVRP_API_INVALID_PARAM = 3001,
    QVRP_API_CMDARG_GET_FAIL = 3201,
    QVRP_MODULE_INVALID_PARAM = 5001,
    QVRP_MODULE_NOT_ENOUGH_MEM = 5002,
    QVRP_MODULE_ALREADY_CREATED = 5003,
    QVRP_MODULE_NOTFOUND_DATA = 5004,
    QVRP_MODULE_CMDARGKEY_NOTEXISTS = 5006,
    QVRP_MODULE_PARAMDATA_NOT_EXISTS = 5105
};

/* Where QVRunParamDLL_Load takes the parameters from. */
enum {
    /* data: the arguments as one block of NUL-ended texts, ended by an empty
     * text (the layout of /proc/<pid>/cmdline). */
    QVRP_FROM_DATA = 0,
    /* data must be null: this process's own command line. */
    QVRP_FROM_THIS_PROCESS = 1
};

/* *handle receives a new, empty set. 5001 for a null pointer, 5003 when
 * *handle is not null (already created), 5002 when out of memory. */
int QVRunParamDLL_CreateData(QVRunParamHandle* handle);

/* Fills the set. 5001 for a null set or a flag/data combination above not
 * allowed, 5003 when the set was filled before, 3201 when this process's
 * command line cannot be read, 1002 for an unknown flag. */
int QVRunParamDLL_Load(QVRunParamHandle handle, const char* data, int flag);

/* 0 when the key exists; 5004 when the set was not loaded, 5006 when the key
 * is missing, 5001 for null arguments. */
int QVRunParamDLL_ExistsParam(QVRunParamHandle handle, const char* key);

/* On 0, *value addresses the key's NUL-ended value, owned by the set.
 * 5105 when the key is missing (then *value is set to null), 5004 when the
 * set was not loaded, 5001 for null arguments. */
int QVRunParamDLL_GetParam(QVRunParamHandle handle, const char* key, const char** value);

/* Releases the set and sets *handle to null; a null set is fine. */
int QVRunParamDLL_DeleteData(QVRunParamHandle* handle);

/* On 0, *name addresses a static text naming the code (for the codes above).
 * 5004 for an unknown code (then *name is null), 5001 for a null pointer. */
int QVRunParamDLL_GetRetCodeString(int code, const char** name);

#ifdef __cplusplus
}
#endif

#endif
