// The EDI message of a voucher: the lines the partner's mask (EDIUSE of the
// company, EDIMSK of the program folder, both only read) describes, field by
// field, evaluated against the voucher, its items, the partner, the article's
// supplier and customer records and the partner's extension fields. The
// lines from the mask's "LIN" line to its end repeat for every item.
#pragma once

#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TTopFile;
class TTopMan;

namespace exchange {

class TEdi {
public:
    // Opens the two mask files read-only; the voucher tables come from the
    // caller's table manager. A mask file that cannot be opened raises.
    explicit TEdi(TTopMan& tables);
    ~TEdi();
    TEdi(const TEdi&) = delete;
    TEdi& operator=(const TEdi&) = delete;

    // The message lines (Windows-1250) and the file's extension. False, with
    // no lines and an empty extension, when the partner has no mask for the
    // voucher type. An item the group needs that is not stored raises
    // EBorvikaException naming it: no message then.
    bool BuildMessage(const schema::BIZFEJ_Record& header, QList<QByteArray>& lines, QString& extension);

    // A number as the messages write it: fixed point with the decimals,
    // however wide.
    static QString FixedNumber(double value, int decimals);

private:
    class TMessage;

    TTopMan& tables_;
    std::unique_ptr<TTopFile> masks_;
    std::unique_ptr<TTopFile> uses_;
};

} // namespace exchange
