// The statement window's documents: "Könyveletlen kivonatok" (Ctrl+K) picks
// a filed, unposted statement of the account and shows its document,
// "Kivonat megtekintés" (Ctrl+I) shows the document a posted statement was
// filed under, "Kipontozás tábla" (never visible) opens the matching table.
// After a posting the chosen item is marked with the statement's prefix.
#pragma once

#include "app/banking/statements/rules/StatementPosting.h"
#include "base/tables/TTopMan.h"

#include <QObject>

#include <cstdint>
#include <vector>

class QAction;
class TBPKivonat;

class TStatementDocuments : public QObject {
    Q_OBJECT
public:
    // Adds the items to the window's "Funkciók" menu.
    explicit TStatementDocuments(TBPKivonat* window);

    QAction* ActKivonatList = nullptr;
    QAction* ActKivonatShow = nullptr;
    QAction* ActKipontoz = nullptr;

    void KivonatListClick();
    void KivonatShowClick();
    void KipontozClick();
    // The statement was posted: the chosen item no longer counts as unposted.
    void StatementPosted(const banking::TStatementHeader& statement);
    // The position of the process item chosen last; 0 none.
    int32_t ChosenItem() const { return chosen_; }

private:
    // The item's note in a small window and its attached file.
    void ShowStatementDocument(const std::vector<uint8_t>& item);
    void AppendStatementNote(std::vector<uint8_t> item, class QPlainTextEdit& notes);

    TBPKivonat* window_;
    TTopMan man_;
    int32_t chosen_ = 0;
};
