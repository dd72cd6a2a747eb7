// "Projekt időráfordításai": the period asked by "Időszak megadása", then
// every version of the project's events in it as a sheet, with the total.
#pragma once

#include "tools/kova/controls/TXThread.h"

#include <QDate>
#include <QDialog>

class QLineEdit;

namespace kova::common {
class TKovaCom;
class TKovaListSheet;
}

namespace kova::times {

class TfrmInputDates : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputDates(QWidget* owner);
    ~TfrmInputDates() override;

    // The month before the day's, or the day's own, whole.
    void SetPreviousMonth(const QDate& today);
    void SetCurrentMonth(const QDate& today);
    QDate FromDate() const;
    QDate ToDate() const;

private:
    void SetMonth(const QDate& day);

    QLineEdit* edFrom_;
    QLineEdit* edTo_;
};

// True with the period on "&Rendben".
bool InputDates(QDate& from, QDate& to);

class TProjectTimeThread : public kova::TXThread {
    Q_OBJECT
public:
    TProjectTimeThread(kova::TfrmKovaThread* progress, kova::common::TKovaCom& com,
                       kova::common::TKovaListSheet& sheet, int projectId, const QDate& from, const QDate& to);

protected:
    void Work() override;

private:
    kova::common::TKovaCom& com_;
    kova::common::TKovaListSheet& sheet_;
    int projectId_;
    QDate from_;
    QDate to_;
};

void ShowProjectTimes(kova::common::TKovaCom& com, int projectId);

}  // namespace kova::times
