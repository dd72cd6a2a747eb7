// The cost engine's company of 2007 with what the delivery-note listings
// read besides: customers that are customer-suppliers, warehouses, and the
// notes records of invoices.
#pragma once

#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/records/notes/NotePage.h"
#include "tests/app/costs/CostFixture.h"

#include <functional>

namespace deliverynotes::test {

using costtest::Day;
using costtest::TRef;

constexpr uint8_t kSupplierCustomer = 0x10;
constexpr uint8_t kWarehouse = 0x20;

class DeliveryNoteTest : public costtest::CostTest {
public:
    void SetUp() override
    {
        CostTest::SetUp();
        // The business year 2007 runs from January to December.
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        AddPartner("VEVO2", kSupplierCustomer);
        AddPartner("RAKT1", kWarehouse);
        AddArticle("CIKK2");
    }

    using TAdjust = std::function<void(schema::BIZFEJ_Record&)>;

    // A voucher of VEVO2 with one row per article, its header changed by
    // adjust before it is stored.
    schema::BIZFEJ_Record Voucher(uint8_t type, const char* number, Day day,
                                  std::initializer_list<std::pair<const char*, float>> rows, const TAdjust& adjust = {},
                                  TRef ref = {})
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        costtest::Put(header.bszam, 8, number);
        SetDate3(header.bdatum, day);
        SetDate4(header.tdatum, day);
        costtest::Put(header.ugyf, 6, "VEVO2");
        costtest::Put(header.hszam, 8, "");
        costtest::Put(header.kulso_rakt, 6, "");
        header.TelepKod = ' ';
        header.stat = 1;
        header.tetdb = uint8_t(rows.size());
        header.ertek = 0;
        for (const auto& row : rows)
            header.ertek += row.second * 100.0;
        if (ref.number) {
            header.htip = ref.type;
            costtest::Put(header.hszam, 8, ref.number);
            SetDate4(header.hdatum, ref.day);
        }
        if (adjust)
            adjust(header);
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 1;
        for (const auto& [article, quantity] : rows)
            AddRow(header, line++, article, 20, quantity, quantity * 100.0);
        return header;
    }

    // An outgoing delivery note.
    schema::BIZFEJ_Record Note(const char* number, Day day, std::initializer_list<std::pair<const char*, float>> rows,
                               const TAdjust& adjust = {})
    {
        return Voucher(12, number, day, rows, adjust);
    }

    // A customer invoice, referring to ref when given.
    schema::BIZFEJ_Record Invoice(const char* number, Day day, std::initializer_list<std::pair<const char*, float>> rows,
                                  TRef ref = {})
    {
        return Voucher(1, number, day, rows, {}, ref);
    }

    // The notes record of a voucher, with these lines.
    void NotesRecord(uint8_t type, const char* number, Day day, const QStringList& lines)
    {
        QByteArray fixed(16, '\0');
        fixed[4] = char(type);
        QByteArray padded = QByteArray(number).leftJustified(8, ' ');
        std::memcpy(fixed.data() + 5, padded.constData(), 8);
        fixed[13] = 7;
        fixed[14] = char(day.month);
        fixed[15] = char(day.day);
        notes::TNoteText text;
        for (const QString& line : lines)
            text.append({line, {}});
        notes::WriteNote(man_.Extend(), nullptr, fixed, 4, text, notes::kEditorLimit);
    }
};

} // namespace deliverynotes::test
