// The program's answers to the automatic production's questions: its
// dialogs ("Anyagnorma", "Kitárolás", "Betárolás", "Charge" and the serial
// receipt), each shown only when it has something to settle.
#pragma once

#include "app/production/autoterm/TAutoTerm05.h"

class QWidget;

class TAutoTermDialogs : public TAutoTermChoices {
public:
    explicit TAutoTermDialogs(QWidget* owner) : owner_(owner) {}

    bool ChooseBom(TAutoTerm05& run, QByteArray& product, uint8_t& variant) override;
    bool ChooseIssueBoxes(TAutoTerm05& run, const QByteArray& store, bool components, TProductionList& list) override;
    bool ChoosePutAwayBoxes(TAutoTerm05& run, const QByteArray& store, bool components,
                            TProductionList& list) override;
    bool ChooseBatches(TAutoTerm05& run, const QByteArray& store, TProductionList& list) override;
    bool ReceiveSerials(TAutoTerm05& run, const QByteArray& store, std::vector<vouchers::TBatchEntry>& ids) override;

private:
    QWidget* owner_;
};
