// The result of ELIS03: the unsettled delivery notes on the left, the chosen
// note's articles on the right ("Nyomtatás" writes the note list as a sheet).
#pragma once

#include "app/invoicing/deliverynotes/rules/UnsettledNotes.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class TTopMan;
class TXButton;

namespace deliverynotes {

class TSzlevLis : public QDialog {
    Q_OBJECT
public:
    TSzlevLis(QWidget* owner, uint8_t kind, std::vector<TUnsettledNote> notes);
    ~TSzlevLis() override;

    QTreeWidget* LvSzall = nullptr;   // "Szállítólevél", "Rész-számlák", "Ügyfélkód", "Teljesités"
    QTreeWidget* LvTetelek = nullptr; // "Cikk", "Menny.", "Mee."
    QLabel* PartnerNeve = nullptr;
    TXButton* BtnNyomtatas = nullptr;
    TXButton* BtnPardon = nullptr;

    uint8_t Kind() const { return kind_; }
    // Fills the article list of the note on the line.
    void ShowNote(int line);
    void Print();

private:
    void ListArticle(const QByteArray& code, double quantity);

    uint8_t kind_;
    std::vector<TUnsettledNote> notes_;
    std::unique_ptr<TTopMan> man_;
};

} // namespace deliverynotes
