// "Szállítói rendelés diszpozíció": the dispositions of one supplier-order
// line, how its ordered quantity is expected to arrive. "&Rendben" replaces
// the line's dispositions as a whole; "&Pardon" leaves them.
#pragma once

#include <QDialog>

#include <cstdint>

class QTableWidget;
class TSuperIO;
class TTopMan;
class TXButton;

namespace supplierorders {

class TfrmSzallRendDiszpo : public QDialog {
    Q_OBJECT
public:
    enum { ColId = 0, ColDate, ColQuantity, ColRemark, ColState, ColumnCount };

    TfrmSzallRendDiszpo(QWidget* owner, TTopMan& man);

    TSuperIO* IORendeles = nullptr;
    TSuperIO* IOCikk = nullptr;
    TSuperIO* IOSzallito = nullptr;
    TSuperIO* IORendelt = nullptr;
    TSuperIO* IODiszponalt = nullptr;
    TSuperIO* IOVarhato = nullptr;
    QTableWidget* DGrid = nullptr;
    TXButton* BtnUjSor = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Fills the window for the line; a missing line or supplier leaves it
    // empty (and its save refused).
    void LoadItem(const QByteArray& order, uint8_t line);
    // The totals of the rows as they stand.
    void Recount();
    void BtnRendbenClick();

protected:
    void done(int result) override;

private:
    void AddRow(const QString& id, const QString& date, const QString& quantity, const QString& remark,
                const QString& state);

    TTopMan& man_;
    QByteArray order_;
    uint8_t line_ = 0;
    QByteArray article_;
};

} // namespace supplierorders
