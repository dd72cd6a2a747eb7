// Orders and offers of the order manager's tests, written straight into the
// logged-in company's files: a partner and an article, vouchers of type 10
// with their rows and, for what was delivered, a note line linked to the
// row (BIZKAP kind 2).
#pragma once

#include "app/vouchers/VoucherImage.h"

#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>

#include <cstring>
#include <vector>

namespace ordermanagertest {

using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

// One row of a voucher to be written. The value may be left out, so {2, 0} is a row with 2 left,
// nothing delivered and no value.
struct TLine {
    float left;       // what the row still holds
    float delivered;  // on a linked note line, 0 for none
    double value = 0;
};

// Returns the header as inserted, from which the keys of the voucher and its rows can be built.
// number needs at least five characters, since the note numbers are cut from it, and lines at most
// 255 entries, as tetdb is one byte.
inline THeader Voucher(TTopMan& man, uint8_t btip, const char* number, uint8_t etip, uint8_t stat,
                const std::vector<TLine>& lines)
{
    THeader header = vouchers::ZeroHeader();
    header.btip = btip;
    SetText(header.bszam, number);
    const uint8_t date[3] = {7, 3, 1};
    std::memcpy(header.bdatum, date, 3);
    const uint8_t fulfilment[4] = {20, 7, 3, 20};
    std::memcpy(header.tdatum, fulfilment, 4);
    SetText(header.ugyf, "V00001");
    header.etip = etip;
    header.stat = stat;
    header.tetdb = uint8_t(lines.size());
    InsertRecord(man.Bizfej(), header);
    for (size_t n = 0; n < lines.size(); ++n) {
        auto row = Zero<TRow>();
        // Header and row records begin with the same key fields, so copying that many bytes ties
        // the row to its voucher.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(n + 1);
        SetText(row.ckod, "P0001");
        SetText(row.ugyf, "V00001");
        SetText(row.me, "db");
        row.menny = lines[n].left;
        row.ertek = lines[n].value;
        // Rows get status 1 whatever stat the header was given.
        row.stat = 1;
        row.etip = etip;
        InsertRecord(man.Biztet(), row);
        if (lines[n].delivered <= 0)
            continue;
        // The note line serving it, one note per row.
        THeader note = vouchers::ZeroHeader();
        note.btip = 12;
        // Built from the voucher's number after its fifth character and the row number: row 2 of
        // AJ000001 gives N0012. Vouchers with delivered rows need different endings, or their
        // notes would share a number.
        SetText(note.bszam, ("N" + QByteArray(number + 5) + QByteArray::number(int(n + 1))).constData());
        std::memcpy(note.bdatum, date, 3);
        note.stat = 1;
        note.tetdb = 1;
        InsertRecord(man.Bizfej(), note);
        auto noteRow = Zero<TRow>();
        std::memcpy(&noteRow, &note, vouchers::kVoucherKeyLength);
        noteRow.sor = 1;
        SetText(noteRow.ckod, "P0001");
        // Deliveries are stored negative: 1.5 delivered gives -1.5 on the note line.
        noteRow.menny = -lines[n].delivered;
        InsertRecord(man.Biztet(), noteRow);
        auto link = Zero<schema::BIZKAP_Record>();
        link.tipus = 2;
        std::memcpy(link.tetel, &row, vouchers::kRowKeyLength);
        vouchers::VoucherKeyOf(note, link.cel);
        link.celsor = 1;
        InsertRecord(man.Bizkap(), link);
    }
    return header;
}

// The codes must be the ones Voucher writes into its headers and rows, V00001 and P0001.
inline void AddPartnerAndArticle(TTopMan& man)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, "V00001");
    // The record holds text in code page 1250, so the accented name is converted first.
    SetText(partner.nev, ToCp1250(QStringLiteral("Alföldi Kft.")).constData());
    partner.kapcs = 16;
    partner.ervenyes = 1;
    InsertRecord(man.Ugyfel(), partner);
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "P0001");
    SetText(article.cnev, "Csavar");
    article.isz = 5;
    article.stat = 1;
    InsertRecord(man.Ctorzs(), article);
}

class OrderManagerTest : public DemoLoginTest {
protected:
    // Runs before the base fixture is destroyed, so the windows go while what it set up still
    // exists. They are found by class name, which spares this header the include of the window's
    // class.
    ~OrderManagerTest() override
    {
        // Deleting one window may take another with it; its QPointer then turns null, and deleting
        // null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("managers::TRM"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

} // namespace ordermanagertest
