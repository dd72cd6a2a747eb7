// Exceptions of the record-file layer.
#pragma once

#include "base/core/Exceptions.h"

// Raised by the record file and the filter compiler.
class TopFileException : public Exception {
public:
    using Exception::Exception;
};

// Raised by callers that abort their own transaction with a status text.
class ETranException : public Exception {
public:
    using Exception::Exception;
};
