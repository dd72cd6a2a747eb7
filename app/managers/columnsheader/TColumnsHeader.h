// "Tétel fejléc": the columns of a voucher's item list, ticked to show and put
// in order by the user. A window creates one dialog with itself, shows it from
// its menu and, after a confirmed showing, rebuilds its item columns from the
// rows (kind and tick, in row order); it keeps the rows with its own settings
// and gives them back to a new dialog with RestoreRows.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class TXButton;
class TXListView;

class TColumnsHeader : public QDialog {
    Q_OBJECT
public:
    static constexpr int KindCount = 25;
    // One row of the dialog: a column kind (1 to 25) and whether it is shown.
    struct TRow {
        int Kind = 0;
        bool Shown = false;
        bool operator==(const TRow&) const = default;
    };

    explicit TColumnsHeader(QWidget* owner = nullptr);
    ~TColumnsHeader() override;

    TXListView* XListView;
    TXButton* BtnElore;
    TXButton* BtnHatra;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    // The kind's caption from the message table, without the default mark;
    // empty for a kind outside 1 to 25.
    QString Caption(int kind) const;
    bool ShownByDefault(int kind) const;

    QList<TRow> Rows() const;
    // Gives the rows a window saved: every kind exactly once, in the saved
    // order with the saved ticks. Anything else (a damaged or older setting)
    // leaves the rows as they stand and answers false.
    bool RestoreRows(const QList<TRow>& rows);

    // Moves the selected row one place up (-1) or down (1) with its tick;
    // nothing with no row selected or at the ends.
    void MoveSelected(int delta);

    // Shows the dialog modally; true when it was closed with "&Rendben".
    // Closed otherwise, the rows are as before the showing.
    bool Execute();
    bool Confirmed() const { return confirmed_; }

private:
    void SetRow(int row, int kind, bool shown);

    // The translated captions of kinds 1 to 25, cut to 30 characters; a
    // leading "*" marks a column shown by default.
    std::array<QString, KindCount> records_;
    bool confirmed_ = false;
};
