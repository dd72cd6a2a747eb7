// The reservation offer of a new outgoing row: the partner's open
// reservations of the article, one line each, with the quantity to take
// over from each ("Felszabadít"), which cannot exceed the reserved one.
// "&Foglalások" shows instead every reservation row of the partner.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QTableWidget;
class QTreeWidget;
class TTopFile;
class TXButton;

class TCikkFoglalForm : public QDialog {
    Q_OBJECT
public:
    struct TLine {
        QString Voucher;  // voucher number
        int Row = 0;
        QString Date;
        double Reserved = 0;
        double Taken = 0;
    };

    explicit TCikkFoglalForm(QWidget* owner);

    QTableWidget* foglalgrid = nullptr;
    // "cikk", "bizonylat", "mennyiség": all the partner's reservation rows.
    QTreeWidget* XLV = nullptr;
    QLabel* Cikknev = nullptr;
    TXButton* BtnFelszabadit = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnFoglalasok = nullptr;

    void SetPartner(const QByteArray& code) { partner_ = code; }
    void SetArticleFile(TTopFile* ctorzs) { ctorzs_ = ctorzs; }
    void SetItemFile(TTopFile* biztet) { biztet_ = biztet; }
    // "&Foglalások": the list in place of the grid, or the grid back.
    void ToggleReservations();

    void SetLines(const std::vector<TLine>& lines);
    // The lines with the quantities to take over as typed, each at most the
    // reserved one.
    std::vector<TLine> Lines() const;

private:
    void LoadReservations();
    void ShowArticle();
    QByteArray partner_ = QByteArray(6, ' ');
    TTopFile* ctorzs_ = nullptr;
    TTopFile* biztet_ = nullptr;
};
