// The freight summary dialog: the delivery notes of a date range, the
// ones that travel together ticked, saved with the summary's name, driver
// and plate. The transport window of the orders calls NewSummary and
// ModifySummary, and ListVoucherItems for its own item lists.
#pragma once

#include "app/collectors/summaries/rules/FreightSummary.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TSuperIO;
class TTopMan;

namespace collectors {

class TfrmNewFuvar : public QDialog {
    Q_OBJECT
public:
    TfrmNewFuvar(QWidget* owner, TTopMan& man);
    ~TfrmNewFuvar() override;

    // A new summary: true on "&Rendben" with the new code.
    static bool NewSummary(QWidget* owner, TTopMan& man, int32_t& code);
    // The summary of the code with the notes of the dates: true on
    // "&Rendben". A missing summary raises "Nem található tasak [code]".
    static bool ModifySummary(QWidget* owner, TTopMan& man, int32_t code, const PackedDate& from,
                              const PackedDate& to);

    QLineEdit* ioName = nullptr;
    TSuperIO* ioVezeto = nullptr;
    QPushButton* btnPartner = nullptr;  // "...", also F6: the driver from the partner list
    QLabel* VezetoNev = nullptr;
    QLineEdit* ioRendszam = nullptr;
    QRadioButton* rbSzallitoVevo = nullptr;
    QRadioButton* rbRaktar = nullptr;
    QRadioButton* rbIdegenRaktar = nullptr;
    QCheckBox* cbKiszallitva = nullptr;
    QLineEdit* ioDatumTol = nullptr;
    QLineEdit* ioDatumIg = nullptr;
    TSuperIO* ioPartner = nullptr;  // its drop-down button opens the partner list
    QLabel* PartnerNev = nullptr;
    QPushButton* btnFrissites = nullptr;
    QCheckBox* cbColors = nullptr;
    QTreeWidget* lvBizfej = nullptr;
    QTreeWidget* lvBiztet = nullptr;
    QPushButton* btnRendben = nullptr;
    QPushButton* btnPardon = nullptr;

    // "&Frissítés": asks before ticks are lost, then refills.
    void btnFrissitesClick();
    // Fills the note list by the filter; notes of the summary being changed
    // come ticked.
    void FillNoteList();
    // "Mindent kiválaszt", "Kiválasztás törlése", "Inverz kiválasztás".
    enum class TTick { All, None, Invert };
    void SetTicks(TTick tick);
    // What "Következő találat" compares: a partner's name, its address, the
    // delivery address, or the whole row.
    enum class TSearchKind { Partner, Address, Delivery, Row };
    // Searches from the top for the text; an empty text does nothing.
    void StartSearch(TSearchKind kind, const QString& text);
    // "Következő találat" (F3).
    void FindNext();
    // Sorts by the column: the last sorted one reverses.
    void SortByColumn(int column);
    // The keys of the ticked notes.
    std::vector<TVoucherKey> TickedNotes() const;
    // The summary as the fields give it.
    TFreightSummary Summary() const;

protected:
    // Takes a choice made in a partner list meanwhile.

private:
    void BuildControls();
    void BuildMenu();
    void ReadSettings();
    void WriteSettings() const;
    void ApplyColours();
    void ShowItems();
    void AcceptClick();
    void AskSearch(TSearchKind kind, const QString& caption);
    TNoteFilter Filter() const;

    TTopMan& man_;
    int32_t code_ = -1;  // the summary being changed, -1 for a new one
    TSearchKind searchKind_ = TSearchKind::Row;
    QString searchText_;
    int lastHit_ = -1;
    std::vector<TFreightNote> notes_;  // by the rows' data index
};

// Fills the list view with the voucher's item rows: article code, name,
// quantity and unit; a missing article raises "Nem található cikk (code)".
void ListVoucherItems(int type, const QByteArray& number, QTreeWidget& listView, TTopMan& man, const uint8_t (&date3)[3]);

} // namespace collectors
