// "Köt&elezettségek": the partner's standing obligations in an editing grid
// with each row's attached files below it. The grid is read only until
// "&Módosít" or "&Uj"; "&Rendben" saves the whole grid, "&Pardon" shows the
// stored rows again. While it is edited the window keeps the partner (its
// partner list off, through OnEditing), so the rows never change owner.
//
// The window keeps the column widths and the default row in its settings
// record: it hands them in with SetLayout after reading the record and takes
// them back before writing it.
#pragma once

#include "app/managers/partnermanager/PartnerManagerSettings.h"
#include "app/managers/partnermanager/PartnerObligations.h"
#include "app/managers/partnermanager/PartnerPage.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class TCikkLista;
class TCustomSuperGrid;
class TFileContainer;
class TTopFile;
class TXButton;

namespace picklists {
class TCodePick;
}

class TPartnerObligationsPage : public TPartnerPage {
    Q_OBJECT
public:
    // obligations: the UGYKOT handle the grid is read and saved through; the
    // data module's when null.
    TPartnerObligationsPage(const TPartnerManagerContext& context, QWidget* parent, TTopFile* obligations = nullptr);
    ~TPartnerObligationsPage() override;

    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    // Told true when editing begins and false when the grid is read only
    // again: the window disables and enables its partner list.
    std::function<void(bool editing)> OnEditing;

    using TSettings = partnermanager::TPartnerManagerSettings;
    // The column widths (0: the column's own width) and the default row of
    // the window settings record.
    void SetLayout(const TSettings::TObligationWidths& columnWidths, const TSettings::TObligationDefaults& defaultRow);
    TSettings::TObligationWidths ColumnWidths() const;
    TSettings::TObligationDefaults DefaultRow() const;

    // Loads the partner's rows unless the grid holds them already; force
    // always loads ("&Pardon").
    void KotelLoad(bool force = false);
    void BtnUjKotelClick();
    void BtnModosKotelClick();
    void BtnTorolKotelClick();
    void BtnRendbenKotelClick();
    void BtnPardonKotelClick();
    void BtnLista1Click();
    void Alaprtelmezsbetlts1Click();
    void Alaprtelmezsrebellts1Click();

    TCustomSuperGrid* SgKotel = nullptr;
    TFileContainer* FileContainerK = nullptr;
    TXButton* BtnUjKotel = nullptr;
    TXButton* BtnModosKotel = nullptr;
    TXButton* BtnLista1 = nullptr;
    TXButton* BtnTorolKotel = nullptr;
    TXButton* BtnRendbenKotel = nullptr;
    TXButton* BtnPardonKotel = nullptr;
    QAction* Alaprtelmezsbetlts1 = nullptr;
    QAction* Alaprtelmezsrebellts1 = nullptr;

    partnermanager::TPartnerObligations& Obligations() { return *obligations_; }

private:
    void SgKotelReadOnly();
    void SgKotelModBegin();
    bool SgKotelNewBegin(int row);
    void SgKotelCellEnter(int col, int row);
    bool SgKotelCellExit(int col, int row);
    void SgKotelSelectCell();
    void ReadingExit(int row);
    std::vector<partnermanager::TObligationRow> GridRows() const;
    std::optional<int32_t> RowId(int row) const;
    void SetCells(int row, const partnermanager::TObligationCells& cells);
    void LoadFiles(int row);
    void FileContainerSave();
    // The pick of the column, made at its first use over the window.
    picklists::TCodePick* PickOf(int col);
    void TakeChoice(int col, const QByteArray& record);

    std::unique_ptr<partnermanager::TPartnerObligations> obligations_;
    schema::UGYFEL_Record partner_{};
    bool hasPartner_ = false;
    // The stored records the grid was loaded from; a row's object is its
    // index here + 1, 0 for a row not saved yet.
    std::vector<schema::UGYKOT_Record> loaded_;
    bool loading_ = false;
    QStringList defaultRow_;
    QString enteredText_;
    int filesRow_ = -1;
    std::array<QPointer<picklists::TCodePick>, 5> picks_;
    TCikkLista* articleList_ = nullptr;  // owned by the window
};
