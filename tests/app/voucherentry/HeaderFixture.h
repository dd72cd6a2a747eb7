// Header-window tests: a window for a new voucher or on a stored one, the
// leaving of a field as the user leaves it (the focus moved on), and small
// records put straight into the demo company.
#pragma once

#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TBizfejFormInt.h"

class QWidget;

namespace entrytest {

using THeaderStored = schema::BIZFEJ_Record;

class HeaderTest : public EntryTest {
protected:
    // A window opened for one voucher, in new entry of the type.
    TBizfejForm* NewHeader(int type);
    // A window in browse on the stored voucher (the given one, else a plain
    // header window).
    TBizfejForm* OpenStored(const THeaderStored& header);
    TBizfejForm* OpenStored(const THeaderStored& header, TBizfejForm* form);
    // Types the text into the field (none for a choice) and moves the focus
    // to next; true when the field let the focus go.
    bool Leave(QWidget* field, const QString& text, QWidget* next);
    // A voucher of one row (P0001, 1 x 100) saved through the window.
    THeaderStored SaveVoucher(int type, const QString& number, const char* partner = kCustomer);
    THeaderStored Reread(const THeaderStored& header);
    // A storno of the voucher typed into a new header; true when the item
    // window opened with the reversed rows.
    bool StartStorno(const THeaderStored& reversed, const QString& number);
    void PutPartner(const char* code, const char* name, uint8_t kinds);
    void PutSite(const char* partner, uint8_t number, const char* name);
    void SetForeignId(const THeaderStored& header, const char* identifier);
    // Changes the stored header (and the status of its rows with rows).
    void ChangeStored(const THeaderStored& header, const std::function<void(THeaderStored&)>& change,
                      bool rows = false);
};

} // namespace entrytest
