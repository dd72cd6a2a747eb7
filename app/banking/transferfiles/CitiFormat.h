// CitiBank (mode 6): per transfer a block of tag lines, each followed by its
// value line, ended by the tag "-1".
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class CitiFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    // Refused without CitiBank's identifier of the ordering account: the
    // bank would take none of the orders.
    TransferRecord Header() override;
    TransferRecord Item(const TransferOrder& order) override;

    // The date format filled: with `utalfizhat` on "YY", "MM", "DD" take the
    // date's digits, off "EE", "HH", "NN" take "00"; the first occurrence of
    // each, a missing one puts its digits in front.
    static QString FilledDate(QString format, const QDate& date, bool valueDateOn);
};
