/*
 * Copies documents into an in-memory table behind a sortable number key and lets the user pick one
 * from a list over that table. The table is filled by the free function and then given to the
 * dialog, whose Choose runs the list on a private buffer and copies the document out only after a
 * valid choice.
 */
#include "app/picklists/assets/TErtEszk.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/lists/TIlstd.h"

#include <QVBoxLayout>

#include <cstring>

namespace picklists {

void FillDisposalTable(TImemFile& table, const std::vector<schema::BIZALL_Record>& documents)
{
    table.Records = int32_t(documents.size()) + 1;
    // The length is narrowed to a byte, so four plus the document size may not exceed 255.
    table.RecordLength = uint8_t(kDisposalRecordLength);
    table.KeyPos = 1;
    table.KeyLength = 4;
    table.Loaded();
    uint8_t record[kDisposalRecordLength] = {};
    for (const schema::BIZALL_Record& document : documents) {
        const uint32_t number = uint32_t(document.bizszam);
        // Number 258 is stored as 0, 0, 1, 2, so comparing the bytes from the left gives the
        // numeric order.
        for (int n = 0; n < 4; ++n)
            record[n] = uint8_t(number >> (24 - 8 * n));
        std::memcpy(record + 4, &document, sizeof document);
        table.imem(imemInsert, record);
    }
}

TErtEszk::TErtEszk(QWidget* parent, TImemFile& documents) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErtEszk"));
    setWindowTitle(QStringLiteral("Értékesített tárgyieszközök listája"));
    auto* layout = new QVBoxLayout(this);
    lista = new TIlstd(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->RecLeir.Name = QStringLiteral("TAEErtBizonylat");
    lista->FixedRows = 1;
    // Only the address is kept, so the table must outlive the dialog.
    lista->ImemFile = &documents;
    lista->KeyType = 'b';
    lista->Modal = true;
    lista->AutoClose = true;
    lista->setMinimumSize(560, 300);
    layout->addWidget(lista);
    BtnRendben = new TBtnRendben(this);
    BtnKeres = new TBtnKeres(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnKeres, BtnPardon}));
    lista->ButtonRendben = BtnRendben;
    lista->ButtonKeres = BtnKeres;
    lista->ButtonPardon = BtnPardon;
    lista->Loaded();
    resize(600, 400);
}

bool TErtEszk::Choose(schema::BIZALL_Record& document)
{
    // Cleared first, so that a code left by an earlier showing cannot pass the test for 4 below.
    // On false the caller's document is left untouched.
    lista->ExitCode = 0;
    lista->CallingForm = parentWidget();
    lista->Execute(buffer_);
    if (lista->ExitCode != 4 || lista->ChosenPos < 0)
        return false;
    std::memcpy(&document, buffer_ + 4, sizeof document);
    return true;
}

} // namespace picklists
