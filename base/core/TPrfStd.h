// The standard procedures: the one stateless object through which windows,
// lists, reports and workers convert record fields, format numbers and dates,
// show the standard message boxes, read the registry, start programs and write
// the error log. Each family of operations is its own class in its own file;
// TPrfStd joins them so that every caller reaches them as PrfStd().Name(...).
#pragma once

#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdCheckDigits.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdErrorLog.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"

class TPrfStd : public TPrfStdBasics,
                public TPrfStdDialogs,
                public TPrfStdErrorLog,
                public TPrfStdDates,
                public TPrfStdFields,
                public TPrfStdNumbers,
                public TPrfStdCheckDigits {
};

// The one standard-procedure object of the process.
TPrfStd& PrfStd();
