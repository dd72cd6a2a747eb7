// "Értékesített tárgyieszközök listája": the disposal documents of the asset
// disposal window, from its browse table (each record the document number in
// four bytes, most significant first, then the document), in five columns
// by the list description "TAEErtBizonylat".
#pragma once

#include "base/memory/TImemFile.h"
#include "schema/records/BIZALL.h"

#include <QDialog>

#include <vector>

class TIlstd;
class TXButton;

namespace picklists {

constexpr int kDisposalRecordLength = 4 + int(sizeof(schema::BIZALL_Record));

// Refills the table with the documents, keyed by their whole number; the
// table holds as many as there are.
void FillDisposalTable(TImemFile& table, const std::vector<schema::BIZALL_Record>& documents);

class TErtEszk : public QDialog {
    Q_OBJECT
public:
    TErtEszk(QWidget* parent, TImemFile& documents);

    TIlstd* lista;
    TXButton* BtnRendben;
    TXButton* BtnKeres;
    TXButton* BtnPardon;

    // Shows the list; true with the chosen document.
    bool Choose(schema::BIZALL_Record& document);

private:
    uint8_t buffer_[kDisposalRecordLength] = {};
};

} // namespace picklists
