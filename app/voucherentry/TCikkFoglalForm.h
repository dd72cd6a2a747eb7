// The reservation offer of a new outgoing row: the partner's open
// reservations of the article, one line each, with the quantity to take
// over from each ("Felszabadít"), which cannot exceed the reserved one.
// The least form: the grid and its two buttons ("&Foglalások", the list of
// all the partner's reservations, is not built).
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QTableWidget;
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
    QLabel* Cikknev = nullptr;
    TXButton* BtnFelszabadit = nullptr;
    TXButton* BtnPardon = nullptr;

    void SetLines(const std::vector<TLine>& lines);
    // The lines with the quantities to take over as typed, each at most the
    // reserved one.
    std::vector<TLine> Lines() const;
};
