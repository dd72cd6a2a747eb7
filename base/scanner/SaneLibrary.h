// The entry points of the scanner access library, found at run time in the
// library of that name; a machine without the library has none. The
// scanner reaches devices only through this table, so another table (a
// test's devices) stands in for the library as a whole.
#pragma once

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QString>

struct TSaneApi {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*exit)();
    SANE_Status (*get_devices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*control_option)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                  SANE_Int* info);
    SANE_Status (*get_parameters)(SANE_Handle handle, SANE_Parameters* parameters);
    SANE_Status (*start)(SANE_Handle handle);
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
};

// The entry points of the named library (as QLibrary names it: "sane" is
// libsane.so), loaded once and kept for the program's run; none when the
// library or one of its entry points is missing.
const TSaneApi* LoadSaneApi(const QString& libraryName, int majorVersion);
// The system's scanner access library.
const TSaneApi* SystemSaneApi();
