// The voucher header window in collector mode: the collector window gives it
// a prepared header (new or to change), a caption and the job number, and
// learns which voucher was saved. The fifteen voucher-identifier settings
// the window may change while it runs are restored afterwards, whatever
// happened in it.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/WINPAR.h"

#include <QString>

class QWidget;

struct TCollectorVoucherCall {
    schema::BIZFEJ_Record Header{};
    bool Modify = false;
    // Without a given parameter set the window takes the user's own.
    bool ParamSetGiven = false;
    schema::WINPAR_Record ParamSet{};
    // The collector kind's name: a new voucher's caption, in brackets after
    // the window's own one for a change; the parameter set's name follows.
    QString KindName;
    QString JobNumber;      // empty: the header's own
};

// Runs the window modally; true when a voucher was saved, with its key in
// saved (type, number, date).
bool RunCollectorVoucherWindow(QWidget* owner, const TCollectorVoucherCall& call, schema::BIZFEJ_Record& saved);
