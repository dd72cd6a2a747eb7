// The quantities of the products whose bills of materials are exploded, one
// line per row of the referenced voucher; only the quantity is edited.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QTableWidget;
class TXButton;

class TTermIndit : public QDialog {
    Q_OBJECT
public:
#pragma pack(push, 1)
    struct TQuantityRow {
        char ckod[8];
        char cnev[40];
        uint8_t flag;
        float menny;
    };
#pragma pack(pop)
    static_assert(sizeof(TQuantityRow) == 53);

    explicit TTermIndit(QWidget* owner);

    QTableWidget* MenyGrid = nullptr;  // "Cikk", "Megnevezés", "Mennnyiség"
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void SetRows(const std::vector<TQuantityRow>& rows);
    // The rows with their quantities as typed (a text that is no number: 0).
    std::vector<TQuantityRow> Rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<TQuantityRow> rows_;
};

class TTopFile;
namespace schema { struct BIZTET_Record; }

// The dialog over the product rows (their article, its name and the row's
// quantity): the quantities typed after "&Rendben", the rows' own after
// "&Pardon", in row order.
std::vector<double> AskProductQuantities(QWidget* owner, const QString& caption, TTopFile& ctorzs,
                                         const std::vector<schema::BIZTET_Record>& rows);
